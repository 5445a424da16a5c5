#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "music/model/chord_names.h"
#include "music/model/pitch_class.h"

// Every common chord type on every root with every one of its notes in the
// bass, named as a harmony book names it: the chord over its bass as a
// slash chord (Cmaj7/E, C9/G, C13/A), or plain with its root in the bass.
// The types and their formulas are the chord-symbol tables of jazz and pop
// harmony books; the hidden ambiguities (the same notes are another common
// chord) follow the rule the man page gives, written out below.

namespace {

struct ChordType {
  const char* symbol;
  const char* formula;
};

const ChordType kTypes[] = {
    {"", "1 3 5"},
    {"m", "1 b3 5"},
    {"dim", "1 b3 b5"},
    {"aug", "1 3 #5"},
    {"sus2", "1 2 5"},
    {"sus4", "1 4 5"},
    {"6", "1 3 5 6"},
    {"m6", "1 b3 5 6"},
    {"7", "1 3 5 b7"},
    {"m7", "1 b3 5 b7"},
    {"maj7", "1 3 5 7"},
    {"m7b5", "1 b3 b5 b7"},
    {"dim7", "1 b3 b5 bb7"},
    {"m(maj7)", "1 b3 5 7"},
    {"7sus4", "1 4 5 b7"},
    {"7#5", "1 3 #5 b7"},
    {"7b5", "1 3 b5 b7"},
    {"add9", "1 3 5 9"},
    {"m(add9)", "1 b3 5 9"},
    {"6/9", "1 3 5 6 9"},
    {"9", "1 3 5 b7 9"},
    {"m9", "1 b3 5 b7 9"},
    {"maj9", "1 3 5 7 9"},
    {"7b9", "1 3 5 b7 b9"},
    {"7#9", "1 3 5 b7 #9"},
    {"maj7#11", "1 3 5 7 #11"},
    {"9#11", "1 3 5 b7 9 #11"},
    {"m11", "1 b3 5 b7 9 11"},
    {"13", "1 3 5 b7 9 13"},
    {"maj13", "1 3 5 7 9 13"},
    {"13#11", "1 3 5 b7 9 #11 13"},
};
// Readings of the same notes on another root, only as the other chord.
const ChordType kOtherTypes[] = {{"9sus4", "1 4 5 b7 9"}, {"13sus4", "1 4 5 b7 9 13"}};

// Six and seven different notes are most of a scale: over another of its
// notes such a chord is as much that note's chord (Cmaj13 is Am11 over C,
// C13#11 is Gm(maj13) over G), and books name it only over its root.
bool OnlyOverItsRoot(const std::string& symbol) { return symbol == "maj13" || symbol == "13#11"; }

std::vector<WrittenInterval> Formula(const char* text) {
  std::vector<WrittenInterval> intervals;
  std::istringstream in(text);
  for (std::string word; in >> word;) intervals.push_back(*ParseInterval(word));
  return intervals;
}

// Where the same notes are also another common chord, that chord is the
// name: on the bass where it stands there with its root (C6 with A in the
// bass is Am7, Cm7 with Eb in the bass Eb6, Csus2 over G Gsus4); over another
// bass the seventh chord before the sixth and sus4 before sus2 (C6/E is
// Am7/E, Csus2/D Gsus4/D). The symmetric chords are named on their bass.
struct SameNotes {
  const char* symbol;
  const char* other;
  int semitones;  // the other chord's root above this one's
};
const SameNotes kSameNotes[] = {
    {"6", "m7", 9},      {"m6", "m7b5", 9},   {"m7", "6", 3},      {"m7b5", "m6", 3},    {"sus2", "sus4", 7},
    {"sus4", "sus2", 5}, {"dim7", "dim7", 3}, {"dim7", "dim7", 6}, {"dim7", "dim7", 9},  {"aug", "aug", 4},
    {"aug", "aug", 8},   {"7b5", "7b5", 6},   {"6/9", "9sus4", 2}, {"m11", "13sus4", 5}, {"m11", "maj13", 3},
};
// Of two readings over another bass, the one named (the seventh chord
// before the sixth, sus4 before sus2, m7b5 before m6); C7b5 and F#7b5 are
// the same four notes, and over E or Bb either name is the book's.
bool OtherNamedOverAnotherBass(const std::string& symbol) {
  return symbol == "6" || symbol == "m6" || symbol == "sus2";
}
bool EitherOverAnotherBass(const std::string& symbol) { return symbol == "7b5"; }

const char* FormulaOf(const std::string& symbol) {
  for (const ChordType& type : kTypes)
    if (symbol == type.symbol) return type.formula;
  for (const ChordType& type : kOtherTypes)
    if (symbol == type.symbol) return type.formula;
  return "";
}

// The interval `semitones` above the root stands at in a formula.
WrittenInterval IntervalAt(const char* formula, int semitones) {
  for (const WrittenInterval& interval : Formula(formula))
    if (SemitonesOf(interval) == PitchClassOf(semitones)) return interval;
  ADD_FAILURE() << semitones << " is in no interval of " << formula;
  return {};
}

bool MinorThird(const char* formula) {
  for (const WrittenInterval& i : Formula(formula))
    if (i.number == 3 && i.alteration == -1) return true;
  return false;
}

// Roots as key signatures name them: major, or minor for a minor third.
std::string RootName(int pitchClass, bool minor) {
  const char* major[] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  const char* minors[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
  return minor ? minors[pitchClass] : major[pitchClass];
}

// The bass after the slash: the chord's note on the letter its degree counts
// up to; a double sharp or flat, or a sharp or flat on a white key (B#, Fb),
// is read by its plain name, flats in the flat keys and F, else sharps.
std::string BassName(const std::string& root, const WrittenInterval& interval) {
  const SpelledNote rootNote = *ParseNoteName(root);
  const char letter = LETTERS[(LetterIndex(rootNote.letter) + LetterDegree(interval) - 1) % 7];
  const int pitch = PitchClassOf(PitchOf(rootNote) - 1 + SemitonesOf(interval));
  const int accidental =
      PitchClassOf(pitch - LETTER_SEMITONES[static_cast<std::size_t>(LetterIndex(letter))] + 6) - 6;
  const bool whiteKey =
      std::string("CDEFGAB").find(letter) != std::string::npos &&
      (pitch == 0 || pitch == 2 || pitch == 4 || pitch == 5 || pitch == 7 || pitch == 9 || pitch == 11);
  if (std::abs(accidental) < 2 && !(accidental != 0 && whiteKey))
    return std::string(1, letter) + (accidental > 0 ? "#" : accidental < 0 ? "b" : "");
  const bool flats = rootNote.accidental < 0 || root == "F";
  const char* sharpNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  const char* flatNames[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  return flats ? flatNames[pitch] : sharpNames[pitch];
}

TEST(ChordInversions, EveryCommonChordOverEachOfItsNotesIsNamedAsBooksName) {
  int cases = 0;
  std::vector<std::string> wrong;
  for (const ChordType& type : kTypes) {
    const std::vector<WrittenInterval> formula = Formula(type.formula);
    const bool minor = MinorThird(type.formula);
    for (int root = 0; root < 12; ++root) {
      const std::string rootName = RootName(root, minor);
      for (std::size_t bass = 0; bass < formula.size(); ++bass) {
        std::vector<GivenNote> notes;
        for (std::size_t k = 0; k < formula.size(); ++k) {
          const WrittenInterval& interval = formula[(bass + k) % formula.size()];
          notes.push_back({NoteOfPitchClass(root + SemitonesOf(interval)), std::nullopt});
        }
        const int bassSemitones = SemitonesOf(formula[bass]);
        std::string expected = rootName + type.symbol;
        if (bass > 0) expected += "/" + BassName(rootName, formula[bass]);
        if (bass > 0 && OnlyOverItsRoot(type.symbol)) continue;
        std::string either = expected;
        for (const SameNotes& same : kSameNotes) {
          if (same.symbol != std::string(type.symbol)) continue;
          const char* otherFormula = FormulaOf(same.other);
          const std::string otherRoot =
              RootName(PitchClassOf(root + same.semitones), MinorThird(otherFormula));
          const std::string overBass =
              otherRoot + same.other + "/" +
              BassName(otherRoot, IntervalAt(otherFormula, bassSemitones - same.semitones));
          if (same.semitones == bassSemitones) {
            expected = either = otherRoot + same.other;
          } else if (bass > 0 && OtherNamedOverAnotherBass(type.symbol)) {
            expected = either = overBass;
          } else if (bass > 0 && EitherOverAnotherBass(type.symbol)) {
            either = overBass;
          }
        }
        ++cases;
        const std::vector<ChordName> chords = NameChords(notes, true);
        const std::string first = chords.empty() ? "(none)" : chords[0].name;
        if (first != expected && first != either) wrong.push_back(expected + " read as " + first);
      }
    }
  }
  std::string list;
  for (const std::string& w : wrong) list += "  " + w + "\n";
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << cases << " named otherwise:\n" << list;
}

}  // namespace
