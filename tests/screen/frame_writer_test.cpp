/*
 * Checks the exact bytes a frame writer sends to bring a terminal from what it last showed to the
 * console's present cells. The tests draw with the console functions, and Frame() renders and
 * returns that one frame's output. The writer remembers what it has shown, so a Frame() whose
 * result is dropped still matters: it sets the state the next one is measured against. Drawing
 * calls take column then row from 1, the expected moves row then column from 0.
 */
#include "screen/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"
#include "tests/support/test_support.h"

namespace {

// Readable stand-ins for the terminal's strings: {row,column} and {column}
// are moves (0-based), {Pxx} a pen from a reset, {Fn} {Bn} colour changes.
std::string Move(int row, int column) {
  return "{" + std::to_string(row) + "," + std::to_string(column) + "}";
}
std::string Column(int column) { return "{" + std::to_string(column) + "}"; }

TerminalCodes Codes() {
  TerminalCodes codes;
  codes.moveTo = Move;
  codes.moveToColumn = Column;
  codes.clearScreen = "{clear}";
  codes.clearToLineEnd = "{el}";
  codes.eraseKeepsColours = true;
  // A pen's index is the cell attribute, background * 16 + foreground, so {P70} is black on light
  // grey. Three background bits make 128 of them.
  for (int a = 0; a < 128; ++a) {
    char pen[8];
    std::snprintf(pen, sizeof pen, "{P%02X}", a);
    codes.pens[static_cast<std::size_t>(a)] = pen;
  }
  for (int c = 0; c < 16; ++c)
    codes.foregrounds[static_cast<std::size_t>(c)] = "{F" + std::to_string(c) + "}";
  for (int c = 0; c < 8; ++c) codes.backgrounds[static_cast<std::size_t>(c)] = "{B" + std::to_string(c) + "}";
  for (int b = 0; b < 256; ++b)
    codes.glyphs[static_cast<std::size_t>(b)] = std::string(1, static_cast<char>(b));
  codes.glyphs[0xCD] = "\xE2\x95\x90";  // ═, three bytes
  return codes;
}

struct FrameWriterTest : ::testing::Test, HeadlessScreen {
  TerminalCodes codes = Codes();
  // Tests change codes after this line and expect the output to follow, so the writer has to read
  // the fixture's own table. It is built from codes, which must therefore be declared first.
  FrameWriter frames{codes};

  // Black on light grey everywhere, as the program starts.
  void InverseScreen() {
    SetBackground(7);
    SetTextColour(0);
    ClearWindow();
  }
  std::string Frame() {
    std::string out;
    frames.Render(TheConsole(), out);
    return out;
  }
};

// The console's cursor ends up right after ab, where the terminal's is too, so no closing move is
// sent.
TEST_F(FrameWriterTest, FirstFrameClearsInTheConsoleColoursAndPaintsOnlyWhatIsNotBlank) {
  InverseScreen();
  WriteAt(3, 2, "ab");
  EXPECT_EQ(Frame(), "{P70}{clear}" + Move(1, 2) + "ab");
}

TEST_F(FrameWriterTest, AnUnchangedConsoleCostsNothingAndAChangedCellItsMoveAndGlyph) {
  InverseScreen();
  Frame();
  EXPECT_EQ(Frame(), "");
  WriteAt(40, 12, "x");
  EXPECT_EQ(Frame(), Move(11, 39) + "x");
  WriteAt(40, 12, "x");  // the same again: nothing changed
  MoveCursor(40, 12);
  EXPECT_EQ(Frame(), Column(39));  // only the cursor moved, along its row
}

// c has the colours of ab, so it costs only a move. From 0x74 to 0x07 both halves change, so both
// codes are sent.
TEST_F(FrameWriterTest, ColoursAreSentOnlyWhereTheyChange) {
  InverseScreen();
  Frame();
  SetTextColour(4);
  WriteAt(1, 5, "ab");
  WriteAt(1, 6, "c");
  EXPECT_EQ(Frame(), Move(4, 0) + "{F4}ab" + Move(5, 0) + "c");
  SetBackground(0);
  SetTextColour(7);
  WriteAt(1, 7, "d");
  EXPECT_EQ(Frame(), Move(6, 0) + "{F7}{B0}d");
}

// From 0x7F to 0x70 only the foreground differs, but {F0} would leave the flagged attribute on, so
// the whole pen is sent.
TEST_F(FrameWriterTest, AnAttributeOnlyAResetTurnsOffSendsTheWholePen) {
  codes.penFlags[0x7F] = 1;  // as bold stands for bright white without sixteen colours
  InverseScreen();
  Frame();
  SetTextColour(15);
  WriteAt(1, 1, "a");
  SetTextColour(0);
  WriteAt(3, 1, "b");
  EXPECT_EQ(Frame(), "{P7F}a" + Column(2) + "{P70}b");
}

// The move {11} would take four bytes against one for b. The four cells before Z cost as much as
// {16}, and on that tie the move is taken.
TEST_F(FrameWriterTest, CellsAlreadyShownAreWrittenAgainWhenThatIsShorterThanAMove) {
  InverseScreen();
  WriteAt(10, 3, "abcdefgh");
  Frame();
  WriteAt(10, 3, "Xb");
  WriteAt(12, 3, "Y");
  WriteAt(17, 3, "Z");
  // One cell between X and Y: rewriting b beats a move; four between Y and Z do not.
  EXPECT_EQ(Frame(), Column(9) + "XbY" + Column(16) + "Z");
}

// ClearArea leaves the console's cursor at the top left, which is why the frame ends with a move
// there.
TEST_F(FrameWriterTest, AClearedRowEndIsOneErase) {
  InverseScreen();
  WriteAt(5, 8, "a long line of text here");
  WriteAt(1, 9, "\xCD\xCD");
  Frame();
  ClearArea(9, 8, 72, 1);
  ClearArea(2, 9, 1, 1);
  // Row 8 loses twenty cells: an erase. Row 9 loses one ═: a blank is shorter.
  EXPECT_EQ(Frame(), Move(7, 8) + "{el}" + Move(8, 1) + " " + Move(0, 0));
}

// A terminal may hold its cursor at the right edge after the last column, so the next position is
// not assumed. The closing MoveCursor adds nothing, as the cursor already stands after b.
TEST_F(FrameWriterTest, AfterTheLastColumnTheNextCellIsReachedByAnAbsoluteMove) {
  InverseScreen();
  Frame();
  WriteAt(80, 4, "a");
  WriteAt(1, 5, "b");
  MoveCursor(2, 5);
  EXPECT_EQ(Frame(), Move(3, 79) + "a" + Move(4, 0) + "b");
}

TEST_F(FrameWriterTest, ATerminalThatScrollsAtItsLastCellNeverGetsThatCell) {
  codes.lastCellScrolls = true;
  // With no erase string, a blank can only be sent as a space, so counting spaces counts the
  // painted cells: 80 * 25 - 1 = 1999.
  codes.clearToLineEnd.clear();
  InverseScreen();
  Frame();
  SetBackground(0);
  SetTextColour(7);
  ClearWindow();
  const std::string out = Frame();
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), SCREEN_COLUMNS * SCREEN_ROWS - 1);
  EXPECT_EQ(Frame(), "");  // tried again and skipped again
}

// The first row needs no move, because the clear leaves the cursor at the top left.
TEST_F(FrameWriterTest, WithoutColouredErasesEveryCellIsPainted) {
  codes.eraseKeepsColours = false;
  InverseScreen();
  std::string expected = "{P70}{clear}";
  for (int row = 0; row < SCREEN_ROWS; ++row)
    expected += (row > 0 ? Move(row, 0) : "") + std::string(80, ' ');
  EXPECT_EQ(Frame(), expected + Move(0, 0));
}

// An erase would run on to column 100 and colour cells outside the 80-column grid. The clear
// therefore uses pen 07, the grid is painted over it, and the seven letters removed later are
// overwritten by seven blanks.
TEST_F(FrameWriterTest, OnALargerTerminalTheSurroundKeepsItsPenAndRowEndsAreWritten) {
  frames.SetTerminalSize(30, 100);
  InverseScreen();
  std::string expected = "{P07}{clear}{F0}{B7}";
  for (int row = 0; row < SCREEN_ROWS; ++row)
    expected += (row > 0 ? Move(row, 0) : "") + std::string(80, ' ');
  EXPECT_EQ(Frame(), expected + Move(0, 0));
  WriteAt(1, 3, "a");
  ClearArea(1, 3, 1, 1);
  WriteAt(1, 3, "bcdefgh");
  Frame();
  ClearArea(1, 3, 80, 1);
  EXPECT_EQ(Frame(), Column(0) + "       " + Move(0, 0));  // blanks, not an erase past the grid
}

// The notice replaces what the writer had shown, so q is sent again though the console never
// changed.
TEST_F(FrameWriterTest, ANoticeIsAloneOnAClearedScreenAndTheNextFrameRepaints) {
  InverseScreen();
  WriteAt(1, 1, "q");
  Frame();
  std::string out;
  frames.Notice({"Too small.", "Ctrl-C ends."}, out);
  EXPECT_EQ(out, "{P07}{clear}" + Move(0, 0) + "Too small." + Move(1, 0) + "Ctrl-C ends." + Move(0, 0));
  EXPECT_EQ(Frame(), "{P70}{clear}q");
}

}  // namespace
