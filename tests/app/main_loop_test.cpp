/*
 * Runs the whole program on scripted input and checks the screen, the exit status, the farewell
 * text and the final state. The fixture's Run queues keys on its device, lets the program go until
 * it quits, is broken off or runs out of keys, and keeps what the run left behind. The screen is
 * read from the console that all runs share, so it shows the latest run and has to be examined or
 * captured before the next one starts. Tests that need several separate inputs bring their own
 * devices.
 */
#include <gtest/gtest.h>

#include <memory>

#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"

namespace {

struct MainLoopTest : ::testing::Test {
  LibraryDirectory library;
  HeadlessDevice device;
  std::unique_ptr<AppState> state = std::make_unique<AppState>();
  std::string farewell;

  // Keys go behind whatever the device already holds. A test that queued a paste or a break first
  // therefore calls Run with an empty string. Each call starts the program anew and replaces the
  // kept state and farewell.
  int Run(std::string_view keys) {
    device.AddKeys(keys);
    ProgramRun run = RunProgram(device);
    state = std::move(run.state);
    farewell = run.farewell;
    return run.status;
  }
  // Uses a run of its own, so the fixture's device, state and farewell stay untouched.
  static ScreenShot FirstScreen() {
    RunProgram("");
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
  // 0x70 is background 7 with text colour 0. The assertion ends the test at the first wrong cell
  // instead of reporting up to 2000 of them.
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
    const ProgramRun toggled = RunProgram(keys);
    EXPECT_EQ(ShownRow(18, 56, 66), "Help is Off");
    EXPECT_EQ(toggled.state->helpFlag, 0);
    // Put the old indicator back: then nothing else may differ.
    ScreenShot off = TakeScreenShot();
    // Index 17 is screen row 18. The replacement ends in a blank to match the 11 characters it
    // covers, so the rest of the row does not shift.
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
  // The program starts afresh in 0x70, so this run shows that "I" keeps that scheme, not that it
  // returns to it. The next run covers the return.
  Run("I");
  EXPECT_EQ(Attribute(40, 12), 0x70);
  Run("i" + PgUp());  // PgUp arrives as 0 then "I"
  EXPECT_EQ(Attribute(40, 12), 0x70);
}

TEST_F(MainLoopTest, QuitClearsTheScreenWritesTheBannerAndEndsWithStatusZero) {
  // PgDn arrives as 0 followed by "Q", so it quits like the letter.
  for (const std::string& keys : {std::string("q"), std::string("Q"), PgDn()}) {
    const ProgramRun quit = RunProgram(keys);
    EXPECT_EQ(quit.status, 0);
    // 23 blanks, 8 letters and 49 blanks make the full 80 columns.
    EXPECT_EQ(RowText(1), "                       Fretolux" + std::string(49, ' '));
    EXPECT_EQ(RowText(2), "                             Version 2.1     " + std::string(35, ' '));
    EXPECT_EQ(RowText(3), std::string(80, ' '));
    EXPECT_EQ(RowText(19), std::string(80, ' '));
    // The farewell has three line ends, which take the cursor from row 1 to row 4.
    EXPECT_EQ(TheConsole().cursorRow, 4);
    EXPECT_EQ(Attribute(1, 1), 0x70);  // the scheme in force stays
    EXPECT_EQ(quit.farewell,
              "                       Fretolux\n                             Version 2.1     \n\n");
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

// Modified keys arrive as the PC's codes and act as the letter of that code
// where it is a command, and only there.
TEST_F(MainLoopTest, ModifiedKeysActByTheLetterOfTheirCode) {
  struct Case {
    const char* key;
    std::uint8_t scan;
    int status;
    const char* rowOne;  // what opened at the top left, or "" for nothing
  };
  // A code acts through its character value: 116 is "t", 115 is "s", 84 is "T" and 113 is "q",
  // which quits with status 0. 16 and 31 are control characters and 50 is the digit 2, so these do
  // nothing although Alt was held with a command letter.
  const Case cases[] = {
      {"Alt+Q (16)", 16, SCRIPT_ENDED_STATUS, ""},
      {"Alt+S (31)", 31, SCRIPT_ENDED_STATUS, ""},
      {"Alt+M (50)", 50, SCRIPT_ENDED_STATUS, ""},
      {"Ctrl+Right (116 t)", 116, SCRIPT_ENDED_STATUS, "Selected Tuning - "},
      {"Ctrl+Left (115 s)", 115, SCRIPT_ENDED_STATUS, "Selected item - "},
      {"Shift+F1 (84 T)", 84, SCRIPT_ENDED_STATUS, "Selected Tuning - "},
      {"Alt+F10 (113 q)", 113, 0, "                       Fretolux"},
  };
  for (const Case& c : cases) {
    HeadlessDevice keys;
    keys.AddScan(c.scan);
    EXPECT_EQ(RunProgram(keys).status, c.status) << c.key;
    const std::string top = RowText(1);
    // An empty rowOne demands a blank first row, not merely any text.
    if (*c.rowOne == '\0')
      EXPECT_EQ(top.find_first_not_of(' '), std::string::npos) << c.key << ": " << top;
    else
      EXPECT_NE(top.find(c.rowOne), std::string::npos) << c.key << ": " << top;
  }
}

TEST_F(MainLoopTest, APasteRunsNoCommandButNameEntryTakesItAsTyped) {
  // Each of these letters would act as a command if typed. The end status and the blank first row
  // together show that none did.
  device.AddPaste("qsmtk");
  EXPECT_EQ(Run(""), SCRIPT_ENDED_STATUS) << "a pasted q does not quit";
  EXPECT_EQ(RowText(1).find_first_not_of(' '), std::string::npos);

  HeadlessDevice adding;
  adding.AddKeys("msa");
  adding.AddPaste("Pasted \x82 name");  // code page 437: é
  adding.AddKeys("\r");
  adding.AddKeys(std::string(12, 'M'));  // to End Add
  adding.AddKeys("\r");
  const ProgramRun added = RunProgram(adding);
  EXPECT_EQ(added.status, SCRIPT_ENDED_STATUS);
  // The list counts from 1, so the entry at scaleCount is the last one, and a count of 0 would
  // leave none to look at.
  ASSERT_GE(added.state->scaleCount, 1);
  EXPECT_EQ(NameText(added.state->scales[added.state->scaleCount].name), "Pasted \x82 name");
}

}  // namespace
