#include <gtest/gtest.h>

#include <memory>

#include "app/main_program.h"
#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

struct MainLoopTest : ::testing::Test {
  LibraryDirectory library;
  HeadlessDevice device;
  std::unique_ptr<AppState> state = std::make_unique<AppState>();
  std::string farewell;

  int Run(std::string_view keys) {
    device.AddKeys(keys);
    return RunFretolux(*state, device, &farewell);
  }
  ScreenShot FirstScreen() {
    HeadlessDevice first;
    AppState fresh{};
    RunFretolux(fresh, first);
    return TakeScreenShot();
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
  const ScreenShot first = FirstScreen();
  for (const std::string& keys : {kF1, std::string(";")}) {
    HeadlessDevice toggle;
    toggle.AddKeys(keys);
    AppState fresh{};
    RunFretolux(fresh, toggle);
    EXPECT_EQ(ShownRow(18, 56, 66), "Help is Off");
    EXPECT_EQ(fresh.helpFlag, 0);
    // Put the old indicator back: then nothing else may differ.
    ScreenShot off = TakeScreenShot();
    off.rows[17].replace(off.rows[17].find("Help is Off"), 11, "Help is On ");
    EXPECT_EQ(off, first);
  }
  EXPECT_EQ(Run(";;"), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(TakeScreenShot(), first);
}

TEST_F(MainLoopTest, KeysThatNameNoCommandChangeNothing) {
  const ScreenShot first = FirstScreen();
  Run("x\r\x1bZ9" + Up());  // ... and Up, which is "H"
  EXPECT_EQ(TakeScreenShot(), first);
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
  Run("i" + PgUp());  // PgUp arrives as 0 then "I"
  EXPECT_EQ(Attribute(40, 12), 0x70);
}

TEST_F(MainLoopTest, QuitClearsTheScreenWritesTheBannerAndEndsWithStatusZero) {
  for (const std::string& keys : {std::string("q"), std::string("Q"), PgDn()}) {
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
