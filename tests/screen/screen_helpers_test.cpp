/*
 * Draws on a headless console with the screen helpers and reads the cells back as text. Most tests
 * first fill the screen with one character, so a cell that was wrongly touched or wrongly left
 * alone shows up beside the expected ones. Window, colours and cursor belong to the one console
 * the helpers share, so several tests also check what a helper leaves behind. Wrapping words is
 * tested alone, as it needs no screen.
 */
#include "screen/console/screen_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console/console.h"
#include "tests/support/test_support.h"

namespace {

struct ScreenHelpersTest : ::testing::Test, HeadlessScreen {};

// Dots in the expected rows are the untouched background; the blanks within a frame show that
// drawing it also clears its inside.
TEST_F(ScreenHelpersTest, FramesOfEveryShape) {
  struct Case {
    int left, top, width, height;
    std::vector<std::string> rows;  // from the top row, columns left-1 .. left+width
  };
  const Case cases[] = {
      {3, 2, 5, 4, {".╔═══╗.", ".║   ║.", ".║   ║.", ".╚═══╝."}},
      {3, 2, 1, 3, {".╗.", ".║.", ".╝."}},  // right corners overwrite the left ones
      {3, 2, 5, 1, {".╚═══╝."}},            // the bottom edge overwrites the top
      {3, 2, 2, 2, {".╔╗.", ".╚╝."}},
      {3, 2, 1, 1, {".╝."}},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh console full of dots, so no stroke of the frame before it
    // remains.
    StartConsole(device);
    FillScreen('.');
    DrawFrame(static_cast<std::int16_t>(c.left), static_cast<std::int16_t>(c.top),
              static_cast<std::int16_t>(c.width), static_cast<std::int16_t>(c.height));
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(ShownRow(c.top + static_cast<int>(i), c.left - 1, c.left + c.width), c.rows[i])
          << "frame " << c.width << "x" << c.height << " row " << i;
    // The row above the frame must still be all dots, over its width and one column on either
    // side.
    EXPECT_EQ(ShownRow(c.top - 1, c.left - 1, c.left + c.width),
              std::string(static_cast<std::size_t>(c.width + 2), '.'));
  }
}

TEST_F(ScreenHelpersTest, MainMenuBoxLeavesColumn80Untouched) {
  FillScreen('.');
  DrawFrame(1, 19, 79, 7);
  EXPECT_EQ(
      ShownRow(19), "╔" + [] {
        // The stroke takes several bytes in UTF-8, so the string constructor that repeats one char
        // cannot build the row. 77 is the width of 79 less two corners.
        std::string s;
        for (int i = 0; i < 77; ++i) s += "═";
        return s;
      }() + "╗.");
  EXPECT_EQ(ShownRow(22), "║" + std::string(77, ' ') + "║.");
  EXPECT_EQ(ShownRow(25, 1, 1), "╚");
  EXPECT_EQ(ShownRow(25, 79, 80), "╝ ");  // the fill skipped the last cell
  // The cursor stands after the last stroke, the bottom edge's last "═".
  EXPECT_EQ(TheConsole().cursorColumn, 79);
  EXPECT_EQ(TheConsole().cursorRow, 25);
  EXPECT_EQ(TheConsole().windowRight, 80);
}

TEST_F(ScreenHelpersTest, ClearAreaBlanksInCurrentColoursAndResetsWindowAndCursor) {
  FillScreen('x');
  // The area cleared below lies outside this window, which shows that ClearArea counts from the
  // screen's corner, not the window's.
  SetWindow(10, 10, 20, 12);
  SetBackground(15);
  SetTextColour(0);
  ClearArea(2, 3, 4, 2);
  EXPECT_EQ(RowText(3, 1, 7), "x    xx");
  EXPECT_EQ(RowText(4, 1, 7), "x    xx");
  EXPECT_EQ(RowText(5, 1, 7), "xxxxxxx");
  // Background 15 arrives as 7 in the upper four bits, with text colour 0 in the lower four.
  EXPECT_EQ(CellAt(TheConsole(), 2, 3).attribute, 0x70);
  EXPECT_EQ(TheConsole().cursorColumn, 1);
  EXPECT_EQ(TheConsole().cursorRow, 1);
  EXPECT_EQ(TheConsole().windowLeft, 1);
  EXPECT_EQ(TheConsole().windowBottom, 25);
}

TEST_F(ScreenHelpersTest, WriteAtPositionsRelativeToANarrowWindowAndIgnoresOutsidePositions) {
  OpenInputLine(16, 22);
  // The window starts at screen column 16, so its column 3 is screen column 18.
  WriteAt(3, 1, "ab");
  EXPECT_EQ(RowText(22, 18, 19), "ab");
  // After "ab" the cursor stands at screen column 20, and the refused position leaves it there.
  WriteAt(21, 1, "c");  // outside the 20-cell window: written at the cursor
  EXPECT_EQ(RowText(22, 20, 20), "c");
  ResetWindow();
  EXPECT_EQ(TheConsole().cursorColumn, 1);
  EXPECT_EQ(TheConsole().windowRight, 80);
}

TEST_F(ScreenHelpersTest, AFieldCutsALongerTextAndClearsWhatAShorterOneLeaves) {
  FillScreen('x');
  WriteInField(3, 5, 6, "abcdefghij");
  EXPECT_EQ(RowText(5, 1, 10), "xxabcdefxx");
  // The second text is padded with four blanks to the field's six cells, so nothing of "abcdef"
  // shows through.
  WriteInField(3, 5, 6, "ab");
  EXPECT_EQ(RowText(5, 1, 10), "xxab    xx");
}

TEST(WrapWords, BreaksAtSpacesAndCutsWordsLongerThanALine) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // A line may fill the width exactly: 13 characters fit in 13 but break at 12. Runs of spaces
  // shrink to one, a word too long starts on a new line, and its last piece can share a line with
  // the next word.
  const Case cases[] = {
      {"", 10, {}},
      {"one two three", 13, {"one two three"}},
      {"one two three", 12, {"one two", "three"}},
      {"one  two   three ", 7, {"one two", "three"}},
      {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
      {"a abcdefgh", 4, {"a", "abcd", "efgh"}},
      {"anything", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(ScreenHelpersTest, WrappedTextFillsTheLowestRowsAndWritesOverEveryRowOfItsArea) {
  FillScreen('x');
  const ScreenArea area{2, 3, 8, 3};
  // At width 8 this makes five lines for three rows: the first three are shown, "five six" and
  // "seven" are dropped.
  WriteWrapped(area, "one two three four five six seven");
  EXPECT_EQ(RowText(3, 1, 10), "xone two x");
  EXPECT_EQ(RowText(4, 1, 10), "xthree   x");
  EXPECT_EQ(RowText(5, 1, 10), "xfour    x");
  // A single line goes to the bottom row, and the two rows above it are blanked.
  WriteWrapped(area, "one two");
  EXPECT_EQ(RowText(3, 1, 10), "x        x");
  EXPECT_EQ(RowText(4, 1, 10), "x        x");
  EXPECT_EQ(RowText(5, 1, 10), "xone two x");
  EXPECT_EQ(RowText(6, 1, 10), "xxxxxxxxxx");
}

}  // namespace
