#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "music/model/spelling.h"

// How the root of a chord, or the key of a scale that fits, is spelled.

// A note as the user gave it: its pitch, and its spelling where one was
// typed (a fret shape gives none).
struct GivenNote {
  NoteIndex pitch = 1;
  std::optional<SpelledNote> typed;
};

// The name a root or key takes where nothing else decides: the major or
// minor key (by `minorThird`) of that pitch with the fewer sharps or flats
// in its signature, so Db, F#, Ab, Bb major and C#, Eb, G#, Bb minor.
SpelledNote PlainRootName(NoteIndex pitch, bool minorThird);

// The notes a chord or an item has on a root, as that root spells them.
using SpellOnRoot = std::function<std::vector<SpelledNote>(const SpelledKey&)>;

// The root on `pitch`: the spelling the user typed for it where that spells
// every note without a double sharp or flat; else, of its sharp and flat
// names, the one that keeps more of the typed notes as they were typed;
// else PlainRootName.
SpelledKey ChooseRootSpelling(NoteIndex pitch, bool minorThird, const std::vector<GivenNote>& notes,
                              const SpellOnRoot& spell);
