/*
 * Scripted keys drive the name prompt and the Y/N prompt on a headless screen, and the tests
 * compare the result, the screen text and the console window. Keys are queued on the device before
 * the call that reads them. A script that runs dry throws ScriptEnded, which the tests use to look
 * at a prompt still waiting for input.
 */
#include "editor/dialogues.h"

#include "tests/editor/editor_test_support.h"

namespace {

struct NameCase {
  std::string keys;
  std::string name;
};

class NameEntryTest : public ::testing::TestWithParam<NameCase>, public HeadlessScreen {};

TEST_P(NameEntryTest, TakesTheFirstTwentyCharactersOfTheFirstNonEmptyLine) {
  device.AddKeys(GetParam().keys);
  // Starting from an old name shows that the entry replaces it whole, length included.
  NameString name = MakeName("old name");
  EnterName(16, name);
  EXPECT_EQ(NameText(name), GetParam().name);
  EXPECT_EQ(name.length, GetParam().name.size());
  EXPECT_EQ(device.KeysLeft(), 0u);
  // The one-line entry window must be widened to the full 80 by 25 screen again before EnterName
  // returns.
  const Console& console = TheConsole();
  EXPECT_EQ(console.windowLeft, 1);
  EXPECT_EQ(console.windowTop, 1);
  EXPECT_EQ(console.windowRight, 80);
  EXPECT_EQ(console.windowBottom, 25);
}

// Esc drops what was typed so far, backspace one character, and an arrow adds nothing. Blanks
// count as a name; only an empty line is read again. The literal is split after \x1b because c and
// d are hex digits and would join the escape.
INSTANTIATE_TEST_SUITE_P(Lines, NameEntryTest,
                         ::testing::Values(NameCase{"Lydian\r", "Lydian"}, NameCase{"\r\rDorian\r", "Dorian"},
                                           NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXY\r", "ABCDEFGHIJKLMNOPQRST"},
                                           NameCase{"ab\x1b"
                                                    "cd\r",
                                                    "cd"},
                                           NameCase{"abc\bd\r", "abd"},
                                           NameCase{"\x1b\r"
                                                    "x\r",
                                                    "x"},
                                           NameCase{"   \r", "   "}, NameCase{"x"s + Up() + "y\r", "xy"}),
                         NameByKeys{});

struct NameEntryScreenTest : ::testing::Test, HeadlessScreen {};

TEST_F(NameEntryScreenTest, EchoStaysInTheTwentyColumnLine) {
  DrawFrame(45, 19, 23, 6);
  device.AddKeys("Mixolydian");
  NameString name{};
  // No Enter comes, so the throw leaves the entry window in place: columns 46 to 65, one short of
  // the frame's last inner column, 66.
  EXPECT_THROW(EnterName(46, name), ScriptEnded);
  EXPECT_EQ(ShownRow(22, 45, 67), "║Mixolydian           ║");
  const Console& console = TheConsole();
  EXPECT_EQ(console.windowLeft, 46);
  EXPECT_EQ(console.windowRight, 65);
  EXPECT_EQ(console.windowTop, 22);
  EXPECT_EQ(console.windowBottom, 22);
}

TEST_F(NameEntryScreenTest, EnterOnAnEmptyLineLeavesTheBoxAndReadsAgain) {
  DrawFrame(15, 19, 22, 6);
  WriteAt(16, 20, "Enter the Name of ");
  WriteAt(16, 21, "item to be Added:-");
  const std::string before = ScreenText();
  device.AddKeys("\r\r");
  NameString name = MakeName("kept");
  // The name stays untouched until a non-empty line is entered.
  EXPECT_THROW(EnterName(16, name), ScriptEnded);
  EXPECT_EQ(ScreenText(), before);
  EXPECT_EQ(NameText(name), "kept");
  EXPECT_EQ(TheConsole().cursorColumn, 16);
}

struct AnswerCase {
  std::string keys;
  bool yes;
};

class YesNoTest : public ::testing::TestWithParam<AnswerCase>, public HeadlessScreen {};

TEST_P(YesNoTest, AcceptsOnlyYAndNAndWritesNothing) {
  device.AddKeys(GetParam().keys);
  const std::string before = ScreenText();
  EXPECT_EQ(AskYesNo(), GetParam().yes);
  // Rejected keys are consumed too, and reading stops at the answer.
  EXPECT_EQ(device.KeysLeft(), 0u);
  EXPECT_EQ(ScreenText(), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, YesNoTest,
                         ::testing::Values(AnswerCase{"y", true}, AnswerCase{"Y", true},
                                           AnswerCase{"n", false}, AnswerCase{"N", false},
                                           AnswerCase{"\x1b\rq0 y", true},
                                           AnswerCase{Down() + Left() + "\x1bN", false}),
                         NameByKeys{});

TEST_F(NameEntryScreenTest, YesNoKeepsWaitingThroughEsc) {
  device.AddKeys("\x1b\x1b");
  // Esc is not taken as no: both are swallowed and the prompt asks for a third key.
  EXPECT_THROW(AskYesNo(), ScriptEnded);
}

}  // namespace
