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
