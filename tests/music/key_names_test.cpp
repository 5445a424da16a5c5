#include "music/model/key_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/library_directory.h"

namespace {

// Keys as musicians write them: a key whose name would need a double sharp or
// double flat in the item is written by its other name.
struct KeyNamesCase {
  const char* item;
  std::vector<IntervalCode> codes;
  bool flats;
  const char* names;  // C to B
};

const KeyNamesCase kCases[] = {
    // D# major has F## and C##, G# major F##, A# major C## and F##.
    {"major", {1, 3, 5, 6, 8, 10, 12}, false, "C C# D Eb E F F# G Ab A Bb B"},
    {"major", {1, 3, 5, 6, 8, 10, 12}, true, "C Db D Eb E F Gb G Ab A Bb B"},
    // Db minor has Fb and Bbb, Gb minor Bbb and Ebb; Ab minor has single flats only.
    {"natural minor", {1, 3, 4, 6, 8, 9, 11}, true, "C C# D Eb E F F# G Ab A Bb B"},
    {"natural minor", {1, 3, 4, 6, 8, 9, 11}, false, "C C# D D# E F F# G G# A A# B"},
};

TEST(KeyNames, AKeyIsWrittenWithoutDoubleAccidentals) {
  for (const KeyNamesCase& c : kCases) {
    const ItemRecord item = MakeItem(c.item, c.codes);
    std::string names;
    for (int note = 1; note <= 12; ++note) {
      if (note > 1) names += " ";
      names +=
          SpelledNoteText(KeyNameFor(static_cast<NoteIndex>(note), c.flats, item, ItemKind::kScale).name);
    }
    EXPECT_EQ(names, c.names) << c.item << (c.flats ? " from flats" : " from sharps");
  }
}

}  // namespace

namespace {

// One rule for every command, by the caller's preference: the major and
// natural minor keys as a key-signature chart names them, and typed names
// kept unless they need a double sharp or flat.
TEST(KeyNames, EachPreferenceNamesTheTwelveKeysAsTheChartsDo) {
  const ItemRecord major = MakeItem("major", {1, 3, 5, 6, 8, 10, 12});
  const ItemRecord minor = MakeItem("natural minor", {1, 3, 4, 6, 8, 9, 11});
  const struct {
    KeyPreference preference;
    bool minor;
    const char* names;  // C to B
  } cases[] = {
      // The signatures of fewer accidentals; F# major (six sharps) and Eb
      // minor (six flats) as players write them more often.
      {KeyPreference::kFewestAccidentals, false, "C Db D Eb E F F# G Ab A Bb B"},
      {KeyPreference::kFewestAccidentals, true, "C C# D Eb E F F# G G# A Bb B"},
      {KeyPreference::kSharps, true, "C C# D D# E F F# G G# A A# B"},
      {KeyPreference::kFlats, false, "C Db D Eb E F Gb G Ab A Bb B"},
      // Nothing typed: as typed is the fewest accidentals.
      {KeyPreference::kAsTyped, false, "C Db D Eb E F F# G Ab A Bb B"},
  };
  for (const auto& c : cases) {
    const ItemRecord& item = c.minor ? minor : major;
    std::string names;
    for (int note = 1; note <= 12; ++note)
      names += (note > 1 ? " " : "") +
               SpelledNoteText(NameKey(static_cast<NoteIndex>(note), KeyNaming{c.preference, c.minor, {}},
                                       SpellingOf(item, ItemKind::kScale))
                                   .name);
    EXPECT_EQ(names, c.names) << static_cast<int>(c.preference) << (c.minor ? " minor" : " major");
  }
  const struct {
    const char* typed;
    bool minor;
    const char* name;
  } typed[] = {
      {"C#", false, "C#"},
      {"Gb", false, "Gb"},
      {"D#", true, "D#"},
      {"Ab", true, "Ab"},
      // D# major needs F## and C##, Gb minor Bbb and Ebb, B# major is all doubles.
      {"D#", false, "Eb"},
      {"Gb", true, "F#"},
      {"B#", false, "C"},
      {"Fb", false, "E"},
  };
  for (const auto& t : typed) {
    const SpelledNote name = *ParseNoteName(t.typed);
    const SpelledKey key =
        NameKey(PitchOf(name), KeyNaming{KeyPreference::kAsTyped, t.minor, {{PitchOf(name), name}}},
                SpellingOf(t.minor ? minor : major, ItemKind::kScale));
    EXPECT_EQ(SpelledNoteText(key.name), t.name) << t.typed << (t.minor ? " minor" : " major");
  }
}

}  // namespace
