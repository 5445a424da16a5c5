/*
 * Drives the item and tuning list browsers with scripted keys and compares the screen, the
 * returned index and key, and the chosen record with what is expected. A script that ends in Enter
 * or Esc lets the browser return; one that runs out throws ScriptEnded out of it, which freezes
 * the screen in mid-browse for inspection. Both lists go through the same cases, since their boxes
 * differ in title and status label but scroll alike.
 */
#include "select/browsers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/console/console.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

std::string EntryName(int entry) { return "N" + std::to_string(entry); }

enum class Kind { Items, Tunings };

// Both lists are filled to capacity, so a test picks the length it needs through the count it
// passes. The names N1, N2 and so on tell from the screen which entry a row shows. The remainder
// keeps the codes within 1 to 12: entry 11 gets 12 and entry 12 gets 1.
struct BrowsersTest : ::testing::Test, HeadlessScreen {
  std::unique_ptr<ItemList> items = std::make_unique<ItemList>();
  std::unique_ptr<TuningList> tunings = std::make_unique<TuningList>();

  BrowsersTest() {
    for (int entry = 1; entry <= LIST_CAPACITY; ++entry) {
      (*items)[entry].name = MakeName(EntryName(entry));
      (*items)[entry].count = 1;
      (*items)[entry].intervals[1] = static_cast<IntervalCode>(entry % 12 + 1);
      (*tunings)[entry].name = MakeName(EntryName(entry));
      (*tunings)[entry].notes[1] = static_cast<NoteIndex>(entry % 12 + 1);
    }
  }

  // Starts afresh and browses with the given keys; false when the keys ran out
  // before Enter or Esc, leaving the screen as the user sees it while browsing.
  bool Browse(Kind kind, int count, const std::string& keys, std::int16_t& index, KeyCode& key) {
    // The restart gives each call a new console and key script, so nothing drawn by an earlier
    // call can satisfy a later check.
    Restart(keys);
    try {
      if (kind == Kind::Items)
        BrowseItems(index, *items, static_cast<std::int16_t>(count), key);
      else
        BrowseTunings(*tunings, static_cast<std::int16_t>(count), index, key);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // For tests that look at the screen alone; the index and key are dropped.
  bool Browse(Kind kind, int count, const std::string& keys) {
    std::int16_t index = 0;
    KeyCode key = 0;
    return Browse(kind, count, keys, index, key);
  }
};

// The 24 cells of columns 57 to 80: pointer, left edge, the name right-aligned in 20 cells, right
// edge and a blank. N7, for example, gets 18 blanks before it.
std::string NameRow(int entry, bool pointer) {
  const std::string name = EntryName(entry);
  return std::string(pointer ? "►" : " ") + "║" + Blanks(20 - static_cast<int>(name.size())) + name + "║ ";
}

TEST_F(BrowsersTest, BoxHeightTitleAndArrowFollowTheCount) {
  struct Case {
    Kind kind;
    int count;
    int bottomRow;
    std::string topRow;  // columns 57..80
  };
  // The bottom edge stands on row min(count, 15) + 2, so 14 entries give row 16 and both 15 and 16
  // give row 17. The arrow appears from 16 entries on, when some no longer fit.
  const Case cases[] = {
      {Kind::Items, 1, 3, " ╔══════Item══════════╗ "},     {Kind::Items, 14, 16, " ╔══════Item══════════╗ "},
      {Kind::Items, 15, 17, " ╔══════Item══════════╗ "},   {Kind::Items, 16, 17, " ╔══════Item══════↓═══╗ "},
      {Kind::Items, 30, 17, " ╔══════Item══════↓═══╗ "},   {Kind::Tunings, 1, 3, " ╔══════Tuning════════╗ "},
      {Kind::Tunings, 16, 17, " ╔══════Tuning════↓═══╗ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // With no keys at all the browser draws its first picture and stops at its first read.
    EXPECT_FALSE(Browse(c.kind, c.count, ""));
    EXPECT_EQ(ShownRow(1, 57, 80), c.topRow);
    for (int row = 2; row < c.bottomRow; ++row) EXPECT_EQ(ShownRow(row, 57, 80), NameRow(row - 1, row == 2));
    EXPECT_EQ(ShownRow(c.bottomRow, 57, 80), " ╚════════════════════╝ ");
    EXPECT_EQ(ShownRow(c.bottomRow + 1, 57, 80), Blanks(24));
  }
}

TEST_F(BrowsersTest, PointerScrollingAndReturnedIndex) {
  struct Case {
    int count;
    std::string keys;
    int index;
    int pointerRow;
    int firstShown;
  };
  // In each case index = firstShown + pointerRow - 2. With 30 entries, 14 of 19 presses of Down
  // bring the pointer to row 16 and the other 5 scroll, so entry 6 is on top and 6 + 16 - 2 = 20
  // is selected. Going up, the list scrolls back first while the pointer stays on row 16; the
  // sixth Up is the first to move it.
  const Case cases[] = {
      {1, Up(1) + Down(1), 1, 2, 1},
      {15, Down(15), 15, 16, 1},
      {16, Down(15), 16, 16, 2},
      {16, Down(20), 16, 16, 2},
      {30, Down(19), 20, 16, 6},
      {30, Down(19) + Up(5), 15, 16, 1},
      {30, Down(19) + Up(6), 14, 15, 1},
      {30, Down(3) + Up(5), 1, 2, 1},
      {5, "PPH", 2, 3, 1},          // a typed capital acts as the cursor key
      {5, "pphhx" + kF1, 1, 2, 1},  // lower case and F1 do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " entries, index " << c.index);
    for (Kind kind : {Kind::Items, Kind::Tunings}) {
      EXPECT_FALSE(Browse(kind, c.count, c.keys));
      // Reading the whole column also catches a pointer left behind on an earlier row.
      for (int row = 1; row <= 17; ++row)
        EXPECT_EQ(ShownRow(row, 57, 57), row == c.pointerRow ? "►" : " ") << "pointer column, row " << row;
      const int shown = std::min(c.count, 15);
      // Without a pointer the first cell is a one-byte blank, so substr(1) drops exactly column
      // 57; the pointer glyph takes several bytes in UTF-8.
      for (int row = 2; row <= shown + 1; ++row)
        EXPECT_EQ(ShownRow(row, 58, 80), NameRow(c.firstShown + row - 2, false).substr(1)) << "row " << row;
      const std::string label = kind == Kind::Items ? "Selected item - " : "Selected Tuning - ";
      const std::string status = label + EntryName(c.index);
      EXPECT_EQ(ShownRow(1, 5, 4 + static_cast<int>(status.size()) + 1), status + " ");

      // Esc reports the index just as Enter does, so a caller has to look at the key to tell a
      // choice from a cancel.
      for (const std::string& ending : {kEnter, kEsc}) {
        std::int16_t index = 0;
        KeyCode key = 0;
        EXPECT_TRUE(Browse(kind, c.count, c.keys + ending, index, key));
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(key, static_cast<KeyCode>(ending[0]));
      }
    }
  }
}

TEST_F(BrowsersTest, StatusLineFollowsThePointerWithoutRemnants) {
  for (Kind kind : {Kind::Items, Kind::Tunings}) {
    (*items)[1].name = MakeName("Harmonic minor");
    (*items)[2].name = MakeName("Blues");
    (*tunings)[1].name = MakeName("Open G slide tuning");
    (*tunings)[2].name = MakeName("DADGAD");
    const bool isItems = kind == Kind::Items;
    const std::string label = isItems ? "Selected item - " : "Selected Tuning - ";
    const std::string first = isItems ? "Harmonic minor" : "Open G slide tuning";
    const std::string second = isItems ? "Blues" : "DADGAD";
    // The 4 blanks and the 52 cells after them make up columns 1 to 56, all that lies left of the
    // pointer column. Moving from "Harmonic minor" to "Blues" would leave 9 old letters if the
    // rest were not blanked.
    const auto statusRow = [&](const std::string& name) {
      return Blanks(4) + label + name + Blanks(52 - static_cast<int>(label.size() + name.size()));
    };
    Browse(kind, 3, "");
    EXPECT_EQ(ShownRow(1, 1, 56), statusRow(first));
    Browse(kind, 3, Down(1));
    EXPECT_EQ(ShownRow(1, 1, 56), statusRow(second));
    Browse(kind, 3, Down(1) + Up(1));
    EXPECT_EQ(ShownRow(1, 1, 56), statusRow(first));
  }
}

TEST_F(BrowsersTest, ReturnClearsTheBoxThePointerColumnAndTheStatusLine) {
  struct Case {
    Kind kind;
    int count;
    int bottomRow;
    std::string firstRow;
  };
  const std::string x = "x";
  // What the browser wrote on row 1 is gone; what it never touched stays.
  const Case cases[] = {
      {Kind::Items, 1, 3, "xxxx" + Blanks(37) + Repeat(x, 15) + Blanks(23) + "x"},
      {Kind::Items, 16, 17, "xxxx" + Blanks(37) + Repeat(x, 15) + Blanks(23) + "x"},
      {Kind::Tunings, 1, 3, "xxxx" + Blanks(33) + Repeat(x, 19) + Blanks(23) + "x"},
      {Kind::Tunings, 16, 17, "xxxx" + Blanks(33) + Repeat(x, 19) + Blanks(23) + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Browse is not used here because its restart would come after the fill and wipe the x's. One
    // Down more than the list needs leaves the pointer on the last entry.
    Restart(Down(c.count) + kEnter);
    FillScreen('x');
    std::int16_t index = 0;
    KeyCode key = 0;
    if (c.kind == Kind::Items)
      BrowseItems(index, *items, static_cast<std::int16_t>(c.count), key);
    else
      BrowseTunings(*tunings, static_cast<std::int16_t>(c.count), index, key);
    EXPECT_EQ(ShownRow(1), c.firstRow);
    // The 23 blanks are columns 57 to 79, the pointer column and the 22 cells of the box; column
    // 80 keeps its x.
    for (int row = 2; row <= c.bottomRow; ++row) EXPECT_EQ(ShownRow(row), Repeat(x, 56) + Blanks(23) + "x");
    EXPECT_EQ(ShownRow(c.bottomRow + 1), Repeat(x, 80));
  }
}

TEST_F(BrowsersTest, NamesEndAtColumn78AndAreClampedTo20Characters) {
  (*items)[1].name = MakeName("Blues");
  (*items)[2].name = MakeName("ABCDEFGHIJKLMNOPQRST");
  (*items)[2].name.length = 255;  // a length byte from a damaged file
  (*items)[3].name = MakeName(std::string("\x01\x07\r\n", 4));
  // Down selects the entry with the length of 255, so the clamp is checked both in the box and on
  // the status line.
  Browse(Kind::Items, 3, Down(1));
  EXPECT_EQ(ShownRow(2, 58, 79), "║" + Blanks(15) + "Blues║");
  EXPECT_EQ(ShownRow(3, 57, 79), "►║ABCDEFGHIJKLMNOPQRST║");
  EXPECT_EQ(ShownRow(1, 5, 41), "Selected item - ABCDEFGHIJKLMNOPQRST ");
  // Control bytes are shown as their glyphs and move nothing.
  EXPECT_EQ(RowText(4, 58, 79), "\xBA" + Blanks(16) + std::string("\x01\x07\r\n", 4) + "\xBA");
  EXPECT_EQ(ShownRow(5, 58, 79), "╚════════════════════╝");
}

TEST_F(BrowsersTest, EmptyListDrawsNothingReadsNothingAndLeavesIndexAndKey) {
  for (Kind kind : {Kind::Items, Kind::Tunings}) {
    for (int count : {0, -1, -32768}) {
      // Neither value is one the browser would return for these lists, so an overwritten index or
      // key shows up.
      std::int16_t index = 42;
      KeyCode key = 'z';
      // The call returns normally and the Enter stays in the script, which shows that no key was
      // read.
      EXPECT_TRUE(Browse(kind, count, kEnter, index, key));
      EXPECT_EQ(index, 42);
      EXPECT_EQ(key, 'z');
      EXPECT_EQ(script->KeysLeft(), 1u);
      for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(row), Blanks(80));
    }
  }
}

TEST_F(BrowsersTest, CountBeyondTheListStopsAtTheLastSlot) {
  for (Kind kind : {Kind::Items, Kind::Tunings}) {
    std::int16_t index = 0;
    KeyCode key = 0;
    // Both the count and the number of presses exceed the 99 slots, so only the browser's own
    // limit can stop the pointer.
    EXPECT_TRUE(Browse(kind, 120, Down(130) + kEnter, index, key));
    EXPECT_EQ(index, LIST_CAPACITY);
    EXPECT_FALSE(Browse(kind, 120, Down(130)));
    // The last 15 entries are on show, and 99 - 15 + 1 = 85 is the topmost.
    EXPECT_EQ(ShownRow(2, 59, 78), Blanks(17) + "N85");
    EXPECT_EQ(ShownRow(16, 57, 78), "►║" + Blanks(17) + "N99");
  }
}

TEST_F(BrowsersTest, ChooseItemCopiesTheWholeRecordOnEnterOnly) {
  (*items)[2].intervals[12] = 7;
  (*items)[2].count = 12;
  struct Case {
    int count;
    std::string keys;
    int expectedEntry;  // 0: the current item stays
  };
  // Down followed by Esc leaves the pointer on entry 2, yet the current item must stay as it was.
  const Case cases[] = {{3, Down(1) + kEnter, 2}, {3, Down(1) + kEsc, 0}, {0, kEnter, 0}, {-1, kEnter, 0}};
  for (const Case& c : cases) {
    Restart(c.keys);
    ItemRecord current{};
    current.name = MakeName("Current");
    current.count = 2;
    const ItemRecord before = current;
    ChooseItem(current, *items, static_cast<std::int16_t>(c.count));
    const ItemRecord& expected = c.expectedEntry == 0 ? before : (*items)[c.expectedEntry];
    EXPECT_EQ(NameText(current.name), NameText(expected.name));
    EXPECT_EQ(current.count, expected.count);
    EXPECT_EQ(current.intervals, expected.intervals);
    // A browser that ran has used up its keys; for an empty or negative count the single Enter is
    // still there.
    EXPECT_EQ(script->KeysLeft(), c.count > 0 ? 0u : 1u);
  }
}

TEST_F(BrowsersTest, ChooseTuningCopiesTheWholeRecordOnEnterOnly) {
  (*tunings)[2].notes = OneBasedArray<NoteIndex, 6>{{3, 12, 8, 3, 10, 3}};
  struct Case {
    int count;
    std::string keys;
    int expectedEntry;
  };
  // Entry 2 has six notes of its own, so copying the name alone, or just the first note, would
  // fail the comparison.
  const Case cases[] = {{3, Down(1) + kEnter, 2}, {3, Down(1) + kEsc, 0}, {0, kEnter, 0}};
  for (const Case& c : cases) {
    Restart(c.keys);
    TuningRecord current{};
    current.name = MakeName("Current");
    const TuningRecord before = current;
    ChooseTuning(*tunings, static_cast<std::int16_t>(c.count), current);
    const TuningRecord& expected = c.expectedEntry == 0 ? before : (*tunings)[c.expectedEntry];
    EXPECT_EQ(NameText(current.name), NameText(expected.name));
    EXPECT_EQ(current.notes, expected.notes);
  }
}

}  // namespace
