#include "music/model/interval_names.h"

#include <array>
#include <cstdlib>

#include "music/model/pitch_class.h"

namespace {

constexpr std::array<const char*, 7> kNumbers = {"unison", "second", "third",  "fourth",
                                                 "fifth",  "sixth",  "seventh"};
}  // namespace

std::string IntervalName(const SpelledNote& lower, const SpelledNote& upper) {
  const int number = (LetterIndex(upper.letter) - LetterIndex(lower.letter) + 7) % 7;
  const int semitones = SemitonesAbove(PitchOf(lower), PitchOf(upper));
  // The difference from the perfect or major interval (the major scale's,
  // the letters' own distances), brought into -6..5 so a B# above C reads as
  // an augmented seventh, not a unison.
  const int difference = PitchClassOf(semitones - LETTER_SEMITONES[static_cast<std::size_t>(number)] + 6) - 6;
  const bool perfectKind = number == 0 || number == 3 || number == 4;
  std::string quality;
  if (perfectKind) {
    quality = difference == 0    ? "perfect"
              : difference == 1  ? "augmented"
              : difference == -1 ? "diminished"
              : difference > 0   ? "doubly augmented"
                                 : "doubly diminished";
  } else {
    quality = difference == 0    ? "major"
              : difference == -1 ? "minor"
              : difference == 1  ? "augmented"
              : difference == -2 ? "diminished"
              : difference > 0   ? "doubly augmented"
                                 : "doubly diminished";
  }
  return quality + " " + kNumbers[static_cast<std::size_t>(number)];
}

SpelledNote PlainIntervalNote(const SpelledNote& lower, NoteIndex upper) {
  const auto semitones = static_cast<std::size_t>(SemitonesAbove(PitchOf(lower), upper));
  const SpelledKey key{PitchOf(lower), lower};
  const SpelledNote plain = SpellDegree(key, LetterDegree(INTERVALS[semitones].plain), UsableNote(upper));
  // A distance of two names (the tritone, the minor third and sixth) takes
  // the other where its note is plainer (F# C, not F# B#).
  const SpelledNote other = SpellDegree(key, LetterDegree(INTERVALS[semitones].other), UsableNote(upper));
  return std::abs(other.accidental) < std::abs(plain.accidental) ? other : plain;
}
