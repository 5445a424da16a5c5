/*
 * Looks up an open string's name by pitch alone, with no key or item involved, so equal pitches
 * get equal names.
 */
#include "music/model/string_names.h"

#include <array>

namespace {

// Sharps where players say them (C#, F#), flats elsewhere (Eb, Ab, Bb).
constexpr std::array<SpelledNote, 12> kStringNames{{{'C', 0},
                                                    {'C', 1},
                                                    {'D', 0},
                                                    {'E', -1},
                                                    {'E', 0},
                                                    {'F', 0},
                                                    {'F', 1},
                                                    {'G', 0},
                                                    {'A', -1},
                                                    {'A', 0},
                                                    {'B', -1},
                                                    {'B', 0}}};

}  // namespace

// Notes count from 1 and the table from 0, hence the subtraction: note 4 reads entry 3, Eb. The
// table's order must therefore stay chromatic from C.
SpelledNote StringName(NoteIndex note) {
  return kStringNames[static_cast<std::size_t>(UsableNote(note) - 1)];
}
