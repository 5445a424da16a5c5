/*
 * Turns what a player typed into the library's name for a scale or chord, or gives none.
 * AliasedItemName goes through two tables in turn: chord symbols, compared exactly, then words,
 * compared after Folded has evened out case, hyphens and blanks on both sides. Trying the exact
 * table first keeps m7 and M7 apart, while Aeolian and aeolian still meet in the second. No
 * library is looked at here, so the result is a name for the caller to look up.
 */
#include "commands/print/item_aliases.h"

#include <array>

#include "base/ascii_case.h"
#include "music/model/spelling.h"

namespace {

// One row of either table: typed is compared with the input and name is handed back unchanged.
// Both view string literals, which last as long as the program.
struct Alias {
  std::string_view typed;
  std::string_view name;
};

// Rows are folded during the lookup, so one row covers its case and hyphen variants: Whole-tone
// also takes WHOLE TONE. Joined words are not split, which is why Super Locrian and Superlocrian
// each need a row.
constexpr std::array kWordAliases{
    Alias{"Ionian", "Major"},
    Alias{"Major scale", "Major"},
    Alias{"Aeolian", "Minor (Aeolian)"},
    Alias{"Natural minor", "Minor (Aeolian)"},
    Alias{"Jazz minor", "Melodic minor"},
    Alias{"Pentatonic major", "Major pentatonic"},
    Alias{"Pentatonic minor", "Minor pentatonic"},
    Alias{"Altered", "Altered (Super Loc.)"},
    Alias{"Super Locrian", "Altered (Super Loc.)"},
    Alias{"Superlocrian", "Altered (Super Loc.)"},
    Alias{"Altered scale", "Altered (Super Loc.)"},
    Alias{"Spanish Phrygian", "Phrygian dominant"},
    Alias{"Phrygian major", "Phrygian dominant"},
    Alias{"Freygish", "Phrygian dominant"},
    Alias{"Acoustic", "Lydian dominant"},
    Alias{"Overtone", "Lydian dominant"},
    Alias{"Lydian b7", "Lydian dominant"},
    Alias{"Aeolian dominant", "Mixolydian b6"},
    Alias{"Hindu", "Mixolydian b6"},
    Alias{"Half-diminished", "Locrian #2"},
    Alias{"Aeolian b5", "Locrian #2"},
    Alias{"Phrygian #6", "Dorian b2"},
    Alias{"Whole-half diminished", "Diminished W-H"},
    Alias{"Half-whole diminished", "Diminished H-W"},
    Alias{"Whole-half", "Diminished W-H"},
    Alias{"Half-whole", "Diminished H-W"},
    Alias{"Octatonic", "Diminished H-W"},
    Alias{"Whole-tone", "Whole tone"},
    // "The blues scale" is the minor one in every method book.
    Alias{"Blues", "Minor blues"},
    Alias{"Blues scale", "Minor blues"},
    Alias{"Mixolydian b13", "Mixolydian b6"},
    Alias{"Locrian natural 2", "Locrian #2"},
    Alias{"Locrian nat 2", "Locrian #2"},
    Alias{"Locrian \u266E2", "Locrian #2"},
    Alias{"Locrian 2", "Locrian #2"},
    Alias{"Dominant bebop", "Bebop dominant"},
    Alias{"Major bebop", "Bebop major"},
    Alias{"Dorian bebop", "Bebop dorian"},
    Alias{"Melodic minor bebop", "Bebop melodic minor"},
    Alias{"Harmonic minor bebop", "Bebop harmonic minor"},
    Alias{"Ukrainian dorian", "Dorian #4"},
    Alias{"Romanian minor", "Dorian #4"},
    Alias{"Dominant diminished", "Diminished H-W"},
    Alias{"Byzantine", "Double harmonic"},
    Alias{"Double harmonic major", "Double harmonic"},
    Alias{"Gypsy minor", "Hungarian minor"},
    Alias{"Minor seventh", "Minor 7th"},
    Alias{"Major seventh", "Major 7th"},
    Alias{"Dominant seventh", "Dominant 7th"},
    Alias{"Half-diminished 7th", "Half-dim 7th (m7b5)"},
    Alias{"Half-diminished seventh", "Half-dim 7th (m7b5)"},
    Alias{"Diminished seventh", "Diminished 7th"},
};

constexpr std::array kChordSymbols{
    Alias{"M", "Major triad"},
    Alias{"maj", "Major triad"},
    Alias{"m", "Minor triad"},
    Alias{"min", "Minor triad"},
    Alias{"dim", "Diminished triad"},
    Alias{"\u00B0", "Diminished triad"},
    Alias{"aug", "Augmented triad"},
    Alias{"+", "Augmented triad"},
    Alias{"6", "Major 6th"},
    Alias{"m6", "Minor 6th"},
    Alias{"maj7", "Major 7th"},
    Alias{"M7", "Major 7th"},
    Alias{"\u03947", "Major 7th"},
    Alias{"7", "Dominant 7th"},
    Alias{"dom7", "Dominant 7th"},
    Alias{"m7", "Minor 7th"},
    Alias{"min7", "Minor 7th"},
    Alias{"m7b5", "Half-dim 7th (m7b5)"},
    Alias{"\u00F8", "Half-dim 7th (m7b5)"},
    Alias{"\u00F87", "Half-dim 7th (m7b5)"},
    Alias{"dim7", "Diminished 7th"},
    Alias{"\u00B07", "Diminished 7th"},
    Alias{"mMaj7", "Minor major 7th"},
    Alias{"mM7", "Minor major 7th"},
    Alias{"m(maj7)", "Minor major 7th"},
    Alias{"maj7#5", "Augmented major 7th"},
    Alias{"+maj7", "Augmented major 7th"},
    Alias{"7#5", "Augmented 7th"},
    Alias{"aug7", "Augmented 7th"},
    Alias{"+7", "Augmented 7th"},
    Alias{"dimMaj7", "Diminished major 7th"},
    Alias{"6/9", "Major 6/9"},
    Alias{"69", "Major 6/9"},
    Alias{"m6/9", "Minor 6/9"},
    Alias{"add9", "Major add 9"},
    Alias{"madd9", "Minor add 9"},
    Alias{"add11", "Major add 11"},
    Alias{"madd11", "Minor add 11"},
    Alias{"maj9", "Major 9th"},
    Alias{"9", "Dominant 9th"},
    Alias{"m9", "Minor 9th"},
    Alias{"mMaj9", "Minor major 9th"},
    Alias{"m9b5", "Minor 9th b5"},
    Alias{"m7b9", "Minor 7th b9"},
    Alias{"maj7#11", "Major 7th #11"},
    Alias{"maj9#11", "Major 9th #11"},
    Alias{"m7add11", "Minor 7th add 11"},
    Alias{"m11", "Minor 11th"},
    Alias{"11", "Dominant 11th"},
    Alias{"13", "Dominant 13th"},
    Alias{"maj13", "Major 13th"},
    Alias{"m13", "Minor 13th"},
    Alias{"7b5", "Dominant 7th b5"},
    Alias{"7b9", "Dominant 7th b9"},
    Alias{"7#9", "Dominant 7th #9"},
    Alias{"7#5b9", "Dominant 7th #5 b9"},
    Alias{"7#5#9", "Dominant 7th #5 #9"},
    Alias{"7#11", "Dominant 7th #11"},
    Alias{"7b13", "Dominant 7th b13"},
    Alias{"9b5", "Dominant 9th b5"},
    Alias{"9#5", "Dominant 9th #5"},
    Alias{"9#11", "Dominant 9th #11"},
    Alias{"13b9", "Dominant 13th b9"},
    Alias{"13#11", "Dominant 13th #11"},
    Alias{"sus2", "Sus2"},
    Alias{"sus4", "Sus4"},
    Alias{"sus", "Sus4"},
    Alias{"7sus4", "Dominant 7th sus4"},
    Alias{"7sus", "Dominant 7th sus4"},
    Alias{"7sus4b9", "Dominant 7th sus4 b9"},
    Alias{"9sus4", "Dominant 9th sus4"},
    Alias{"13sus4", "Dominant 13th sus4"},
    Alias{"5", "Power chord"},
    // The scale players play over an altered dominant.
    Alias{"7alt", "Altered (Super Loc.)"},
    Alias{"alt", "Altered (Super Loc.)"},
};

// Words as players type them: either case, a hyphen or a run of blanks
// alike ("whole-tone", "Whole  tone").
std::string Folded(std::string_view text) {
  // For example, " Whole -  Tone " becomes "whole tone": the leading blank is dropped, the blanks
  // and hyphen in the middle shrink to one blank, and the last blank is trimmed after the loop.
  std::string out;
  for (char c : AsciiLowered(text)) {
    // A hyphen becomes a blank before the run test below, so a hyphen with blanks around it counts
    // as a single gap.
    const char blank = c == '-' || c == '\t' ? ' ' : c;
    // The test on empty output drops leading blanks and also guards back(), which must not be
    // called on an empty string.
    if (blank == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += blank;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // Text of blanks and hyphens alone comes out empty, which no row folds to.
  return out;
}

}  // namespace

std::optional<std::string> AliasedItemName(std::string_view typed) {
  // Only accidentals are rewritten here; case is left alone because it tells a minor symbol from a
  // major one.
  const std::string symbol = WithAsciiAccidentals(typed);
  for (const Alias& alias : kChordSymbols)
    if (alias.typed == symbol) return std::string(alias.name);
  // Reached only when no symbol matched. The input is folded once, and each row is folded in the
  // loop by the same function, so the table can keep readable spellings.
  const std::string folded = Folded(typed);
  for (const Alias& alias : kWordAliases)
    if (Folded(alias.typed) == folded) return std::string(alias.name);
  // A library name that has no row of its own, such as Major, also ends here, so none does not
  // mean that the item is unknown.
  return std::nullopt;
}
