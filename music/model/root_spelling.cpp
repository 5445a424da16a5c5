/*
 * Picks the letter name for a root from the notes the user typed. A typed name for the root itself
 * is tried first through the caller's `spell`; failing that, the sharp and flat names compete on
 * how many typed notes each reproduces, with the plain name winning ties.
 */
#include "music/model/root_spelling.h"

#include <cstdlib>

namespace {

// Index 0 = C. Of two enharmonic keys the one with fewer accidentals; the
// tie of six (F# and Gb major, D# and Eb minor) goes to the one players
// write more often.
constexpr const char* kMajorRoots[12] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr const char* kMinorRoots[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};

bool Same(const SpelledNote& a, const SpelledNote& b) {
  return a.letter == b.letter && a.accidental == b.accidental;
}

bool HasDouble(const std::vector<SpelledNote>& spelled) {
  for (const SpelledNote& note : spelled)
    if (std::abs(note.accidental) >= 2) return true;
  return false;
}

// Counts each typed note at most once, by letter and accidental rather than pitch: a typed Eb is
// not kept by a spelling that holds D#.
int KeptAsTyped(const std::vector<SpelledNote>& spelled, const std::vector<GivenNote>& notes) {
  int kept = 0;
  for (const GivenNote& note : notes) {
    if (!note.typed) continue;
    for (const SpelledNote& name : spelled)
      if (Same(name, *note.typed)) {
        ++kept;
        break;
      }
  }
  return kept;
}

}  // namespace

SpelledNote PlainRootName(NoteIndex pitch, bool minorThird) {
  const auto index = static_cast<std::size_t>(UsableNote(pitch) - 1);
  return *ParseNoteName(minorThird ? kMinorRoots[index] : kMajorRoots[index]);
}

SpelledKey ChooseRootSpelling(NoteIndex pitch, bool minorThird, const std::vector<GivenNote>& notes,
                              const SpellOnRoot& spell) {
  const NoteIndex note = UsableNote(pitch);
  for (const GivenNote& given : notes)
    if (given.typed && PitchOf(*given.typed) == note) {
      const SpelledKey typed{note, *given.typed};
      if (!HasDouble(spell(typed))) return typed;
      // Only the first typed note at this pitch gets a trial.
      break;
    }
  const SpelledKey plain{note, PlainRootName(note, minorThird)};
  const SpelledKey sharp{note, SpellOnKeySide(note, SpelledKey{1, SpelledNote{'C', 0}})};
  const SpelledKey flat{note, SpellOnKeySide(note, SpelledKey{6, SpelledNote{'F', 0}})};
  // The rival is whichever side the plain name is not on: plain Db meets C#, plain F# meets Gb.
  // For a natural all names agree, so the choice changes nothing.
  const SpelledKey& other = Same(plain.name, sharp.name) ? flat : sharp;
  return KeptAsTyped(spell(other), notes) > KeptAsTyped(spell(plain), notes) ? other : plain;
}
