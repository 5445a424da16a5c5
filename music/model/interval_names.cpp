#include "music/model/interval_names.h"

#include <array>
#include <cstdlib>

namespace {

constexpr char kLetters[] = "CDEFGAB";
constexpr std::array<const char*, 7> kNumbers = {"unison", "second", "third",  "fourth",
                                                 "fifth",  "sixth",  "seventh"};
// Semitones of the perfect or major interval of each number.
constexpr int kMajorSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
// The degree (0 = unison) each distance in semitones is named as.
constexpr int kPlainDegree[12] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};

int LetterIndex(char letter) {
  for (int i = 0; i < 7; ++i)
    if (kLetters[i] == letter) return i;
  return 0;
}

}  // namespace

std::string IntervalName(const SpelledNote& lower, const SpelledNote& upper) {
  const int number = (LetterIndex(upper.letter) - LetterIndex(lower.letter) + 7) % 7;
  const int semitones = ((PitchOf(upper) - PitchOf(lower)) % 12 + 12) % 12;
  // The difference from the perfect or major interval, brought into -6..5
  // so a B# above C reads as an augmented seventh, not a unison.
  const int difference = ((semitones - kMajorSemitones[number] + 6) % 12 + 12) % 12 - 6;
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
  const int semitones = ((UsableNote(upper) - PitchOf(lower)) % 12 + 12) % 12;
  const SpelledKey key{PitchOf(lower), lower};
  const SpelledNote plain = SpellDegree(key, kPlainDegree[semitones] + 1, UsableNote(upper));
  if (semitones != 6) return plain;
  // The tritone is the augmented fourth, or the diminished fifth where that
  // is the plainer note (F# C, not F# B#).
  const SpelledNote fifth = SpellDegree(key, 5, UsableNote(upper));
  return std::abs(fifth.accidental) < std::abs(plain.accidental) ? fifth : plain;
}
