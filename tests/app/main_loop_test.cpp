#include <gtest/gtest.h>

#include <memory>

#include "app/main_program.h"
#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

using Grid = std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS>;

bool SameGrid(const Grid& a, const Grid& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].glyph != b[i].glyph || a[i].attribute != b[i].attribute) return false;
  return true;
}

struct MainLoopTest : ::testing::Test {
  LibraryDirectory library;
  HeadlessDevice device;
  std::unique_ptr<AppState> state = std::make_unique<AppState>();
  std::string farewell;

  int Run(std::string_view keys) {
    device.AddKeys(keys);
    return RunFretolux(*state, device, &farewell);
  }
  Grid FirstScreen() {
    HeadlessDevice first;
    AppState fresh{};
    RunFretolux(fresh, first);
    return TheConsole().cells;
  }
  static std::uint8_t Attribute(int column, int row) { return CellAt(TheConsole(), column, row).attribute; }
};

TEST_F(MainLoopTest, FirstScreenIsTheMenuBoxAndHelpIndicatorInBlackOnLightGrey) {
  EXPECT_EQ(Run(""), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(ShownRow(18, 56, 66), "Help is On ");
  EXPECT_EQ(ShownRow(19, 1, 1), "╔");
  EXPECT_EQ(ShownRow(19, 79, 80), "╗ ");
  EXPECT_EQ(ShownRow(21), "║s   Set current scale     a   Set current Arpeggio  F1 Help                  ║ ");
  EXPECT_EQ(ShownRow(22, 2, 60), "k   Set current key       t   Change tuning         p  Play");
  EXPECT_EQ(ShownRow(23, 2, 68), "d   Show Notes or Dots    i/I Change colours        m  Modify Items");
  EXPECT_EQ(ShownRow(24, 2, 70), "q   Quit                  c   Switch between #/b    f  Set start fret");
  EXPECT_EQ(ShownRow(25, 1, 1), "╚");
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(Attribute(column, row), 0x70) << column << "," << row;
  EXPECT_EQ(state->startFret, 0);
  EXPECT_EQ(state->marker, 'd');
  EXPECT_EQ(state->helpFlag, 1);
  EXPECT_EQ(state->keySequence[1], 1);
  EXPECT_EQ(state->lastKey, 0);
}

TEST_F(MainLoopTest, HelpTogglesWithF1AndSemicolonAndChangesNothingElse) {
  const Grid first = FirstScreen();
  for (const std::string& keys : {std::string("\0;", 2), std::string(";")}) {
    HeadlessDevice toggle;
    toggle.AddKeys(keys);
    AppState fresh{};
    RunFretolux(fresh, toggle);
    EXPECT_EQ(ShownRow(18, 56, 66), "Help is Off");
    EXPECT_EQ(fresh.helpFlag, 0);
    Grid off = TheConsole().cells;
    for (int column = 56; column <= 66; ++column)
      off[static_cast<std::size_t>(17 * 80 + column - 1)] =
          first[static_cast<std::size_t>(17 * 80 + column - 1)];
    EXPECT_TRUE(SameGrid(off, first));
  }
  EXPECT_EQ(Run(";;"), SCRIPT_ENDED_STATUS);
  EXPECT_TRUE(SameGrid(TheConsole().cells, first));
}

TEST_F(MainLoopTest, KeysThatNameNoCommandChangeNothing) {
  const Grid first = FirstScreen();
  Run(std::string("x\r\x1bZ9\0H", 7));  // ... and Up, which is "H"
  EXPECT_TRUE(SameGrid(TheConsole().cells, first));
}

TEST_F(MainLoopTest, ColourCommandsRedrawTheWholeScreen) {
  Run("i");
  EXPECT_EQ(Attribute(1, 1), 0x07);
  EXPECT_EQ(Attribute(80, 25), 0x07);
  EXPECT_EQ(ShownRow(18, 56, 66), "Help is On ");
  EXPECT_EQ(Attribute(56, 18), 0x07);
  EXPECT_EQ(ShownRow(19, 1, 1), "╔");
  Run("I");
  EXPECT_EQ(Attribute(40, 12), 0x70);
  Run(std::string("i\0I", 3));  // PgUp arrives as 0 then "I"
  EXPECT_EQ(Attribute(40, 12), 0x70);
}

TEST_F(MainLoopTest, QuitClearsTheScreenWritesTheBannerAndEndsWithStatusZero) {
  for (const std::string& keys : {std::string("q"), std::string("Q"), std::string("\0Q", 2)}) {
    HeadlessDevice quit;
    quit.AddKeys(keys);
    AppState fresh{};
    std::string words;
    EXPECT_EQ(RunFretolux(fresh, quit, &words), 0);
    EXPECT_EQ(RowText(1), "                       Fretolux" + std::string(49, ' '));
    EXPECT_EQ(RowText(2), "                             Version 2.1     " + std::string(35, ' '));
    EXPECT_EQ(RowText(3), std::string(80, ' '));
    EXPECT_EQ(RowText(19), std::string(80, ' '));
    EXPECT_EQ(TheConsole().cursorRow, 4);
    EXPECT_EQ(Attribute(1, 1), 0x70);  // the scheme in force stays
    EXPECT_EQ(words, "                       Fretolux\n                             Version 2.1     \n\n");
  }
}

TEST_F(MainLoopTest, QuitWithHelpOnShowsNoPanel) {
  EXPECT_EQ(Run("q"), 0);
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(RowText(row), std::string(80, ' ')) << row;
}

TEST_F(MainLoopTest, CtrlBreakEndsWithCaretCAndStatus255) {
  device.AddKeys(";");
  device.AddBreak();
  EXPECT_EQ(Run(""), 255);
  EXPECT_EQ(farewell, "^C\n");
}

}  // namespace
