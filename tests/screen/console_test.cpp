/*
 * Drives the console's free functions against a headless device and checks the cells, cursor,
 * tones and presents that result. Cells are read back by column and row of the whole screen,
 * counted from 1, even while a window is set. MoveCursor instead counts from the window's corner,
 * while the console's cursor fields hold screen positions.
 */
#include "screen/console/console.h"

#include <gtest/gtest.h>

#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

struct ConsoleTest : ::testing::Test, HeadlessScreen {};

TEST_F(ConsoleTest, StartsBlankLightGreyOnBlackWithWholeScreenWindow) {
  const Console& console = TheConsole();
  EXPECT_EQ(console.windowLeft, 1);
  EXPECT_EQ(console.windowBottom, 25);
  EXPECT_EQ(ScreenText(), Blanks(80 * 25));
  EXPECT_EQ(CellAt(console, 80, 25).attribute, 0x07);
}

// 15 keeps only 7 of its bits, and 7 * 16 + 0 is 0x70; a fourth bit would have given 0xF0.
TEST_F(ConsoleTest, BackgroundKeepsOnlyItsLowThreeBits) {
  SetBackground(15);
  SetTextColour(0);
  ClearWindow();
  EXPECT_EQ(CellAt(TheConsole(), 40, 12).attribute, 0x70);
}

// Widths 5 and 2 pad on the left; width 0 or none adds nothing, so x and -12 follow directly.
TEST_F(ConsoleTest, WidthRightJustifiesTextCharAndInteger) {
  WriteText("ab", 5);
  WriteInteger(7, 2);
  WriteChar('x', 0);
  WriteInteger(-12);
  EXPECT_EQ(RowText(1, 1, 12), "   ab 7x-12 ");
}

// The rows are read one column beyond each side of the window, so text that spilled out would
// show.
TEST_F(ConsoleTest, WritingPastTheRightEdgeWrapsInsideTheWindow) {
  SetWindow(10, 5, 13, 6);
  WriteText("abcdef");
  EXPECT_EQ(RowText(5, 9, 14), " abcd ");
  EXPECT_EQ(RowText(6, 9, 14), " ef   ");
}

// The 20th character itself causes the scroll, not the next write, so the full row is already
// gone.
TEST_F(ConsoleTest, WritingTheWindowsLastCellScrollsAtOnce) {
  SetWindow(1, 22, 20, 22);
  WriteText("12345678901234567890");
  EXPECT_EQ(RowText(22, 1, 20), std::string(20, ' '));
  EXPECT_EQ(TheConsole().cursorColumn, 1);
  WriteText("x");
  EXPECT_EQ(RowText(22, 1, 2), "x ");
}

TEST_F(ConsoleTest, LastCellOfTheScreenScrollsTheWholeScreen) {
  WriteText("top");
  MoveCursor(80, 25);
  WriteChar('z');
  EXPECT_EQ(RowText(1, 1, 3), "   ");
  EXPECT_EQ(RowText(24, 80, 80), "z");
  EXPECT_EQ(RowText(25), std::string(80, ' '));
}

// The second line end scrolls: a is lost, b moves up to row 2 and the cursor stays in row 3.
TEST_F(ConsoleTest, LineEndGoesToTheWindowsNextRowAndScrollsAtTheBottom) {
  SetWindow(5, 2, 10, 3);
  WriteText("a");
  WriteLineEnd();
  WriteText("b");
  WriteLineEnd();
  EXPECT_EQ(RowText(2, 5, 5), "b");
  EXPECT_EQ(TheConsole().cursorRow, 3);
  EXPECT_EQ(TheConsole().cursorColumn, 5);
}

TEST_F(ConsoleTest, InvalidWindowsAndCursorPositionsAreIgnored) {
  SetWindow(10, 10, 20, 12);
  for (auto [l, t, r, b] :
       {std::array{0, 1, 5, 5}, {5, 5, 4, 5}, {5, 5, 5, 4}, {1, 1, 81, 25}, {1, 1, 80, 26}}) {
    SetWindow(l, t, r, b);
    EXPECT_EQ(TheConsole().windowLeft, 10);
    EXPECT_EQ(TheConsole().windowBottom, 12);
  }
  // In the window at 10,10 this is column 10 + 3 - 1 = 12 and row 10 + 2 - 1 = 11; the two moves
  // after it must not change that.
  MoveCursor(3, 2);
  MoveCursor(12, 1);  // outside the 11-wide window
  MoveCursor(1, 4);
  EXPECT_EQ(TheConsole().cursorColumn, 12);
  EXPECT_EQ(TheConsole().cursorRow, 11);
}

TEST_F(ConsoleTest, EveryByteIsStoredAsItsGlyph) {
  // The length is given because the text holds a NUL, where a plain C string would end.
  WriteText(std::string("\x04\x1b[\x07\x00\xff", 6));
  EXPECT_EQ(RowText(1, 1, 6), std::string("\x04\x1b[\x07\x00\xff", 6));
}

// 19 is the lowest pitch that sounds, and its duration is the wait between on and off.
TEST_F(ConsoleTest, ToneAtEighteenHertzOrLessIsIgnored) {
  ToneOn(18);
  WaitMilliseconds(50);
  ToneOff();
  ToneOn(19);
  WaitMilliseconds(20);
  ToneOff();
  ASSERT_EQ(device.Tones().size(), 1u);
  EXPECT_EQ(device.Tones()[0].hertz, 19);
  EXPECT_EQ(device.Tones()[0].durationMs, 20);
}

TEST_F(ConsoleTest, BreakAtAKeyReadEndsWithCaretCAndStatus255) {
  device.AddBreak();
  try {
    ReadKeyCode();
    FAIL() << "break did not end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 255);
    EXPECT_EQ(exit.farewell, "^C\n");
  }
  EXPECT_EQ(RowText(1, 1, 3), "^C ");
}

TEST_F(ConsoleTest, TheGridIsPresentedBeforeEveryReadAndWait) {
  device.AddKeys("a");
  ReadKeyCode();
  WaitMilliseconds(1);
  EXPECT_EQ(device.PresentCount(), 2);
}

}  // namespace
