/*
 * Turns a typed chord symbol into the tones of a chord ready for voicing. The parser supplies the
 * root, an optional bass and the intervals; each interval then becomes a tone with its semitones,
 * role, written name and spelled note. Text the parser refuses yields nullopt and a message in
 * `problem`, which stays untouched on success.
 */
#include "music/model/chord_symbol_tones.h"

#include <algorithm>

#include "music/model/chord_qualities.h"

namespace {

// The number alone decides, so b3 and 3 are both the third. Sixths, ninths, elevenths and
// thirteenths fall to the default.
ToneRole RoleOf(const WrittenInterval& interval, bool suspended) {
  switch (interval.number) {
    case 1: return ToneRole::kRoot;
    case 3: return ToneRole::kThird;
    case 2:
    case 4: return suspended ? ToneRole::kSuspension : ToneRole::kExtension;
    case 5: return ToneRole::kFifth;
    case 7: return ToneRole::kSeventh;
    default: return ToneRole::kExtension;
  }
}

}  // namespace

std::optional<VoicedChord> VoicedChordOf(std::string_view typed, std::string& problem) {
  const std::optional<ChordSymbol> symbol = ParseChordSymbol(typed);
  if (!symbol) {
    const std::string text = WithAsciiAccidentals(typed);
    problem =
        text.empty() || text[0] < 'A' || text[0] > 'G'
            ? "a chord symbol starts with its root, a letter A to G (then # or b): C, F#m7, Bbmaj7"
            : "no chord Fretolux knows: write it as players do, such as C, Cm, C7, Cmaj7, Cm7b5, Cdim7, "
              "Csus4, C9, C13, C7#9, C6/9, C5, C/E";
    return std::nullopt;
  }
  VoicedChord chord;
  chord.symbol = WithAsciiAccidentals(typed);
  chord.root = PitchOf(symbol->root);
  if (symbol->bass) {
    chord.bass = PitchOf(*symbol->bass);
    chord.bassName = *symbol->bass;
  }
  const bool suspended = std::string_view(symbol->quality->name).find("suspended") != std::string_view::npos;
  // Read by the same index as the intervals, so sorting has to wait until each tone holds its
  // name.
  const std::vector<SpelledNote> names = ChordSymbolNotes(*symbol);
  for (std::size_t i = 0; i < symbol->intervals.size(); ++i) {
    const WrittenInterval& interval = symbol->intervals[i];
    chord.tones.push_back(
        {SemitonesOf(interval), RoleOf(interval, suspended), IntervalText(interval), names[i]});
  }
  // SemitonesOf folds compounds into the octave, so the ninth of C9 counts 2 and lands between
  // root and third: 0 4 7 10 2 becomes 0 2 4 7 10.
  std::stable_sort(chord.tones.begin(), chord.tones.end(),
                   [](const VoicedTone& a, const VoicedTone& b) { return a.semitones < b.semitones; });
  return chord;
}
