#include <gtest/gtest.h>

#include "screen/console/console.h"
#include "screen/console/program_exit.h"
#include "screen/console/screen_helpers.h"
#include "tests/support/test_support.h"

namespace {

struct ReadLineTest : ::testing::Test, HeadlessScreen {
  std::string Read(std::string_view keys, int max = 20) {
    device.AddKeys(keys);
    return ReadLine(max);
  }
};

TEST_F(ReadLineTest, EditingKeys) {
  struct Case {
    const char* keys;
    const char* line;
  };
  const Case cases[] = {
      {"abc\r", "abc"},
      {"abc\bd\r", "abd"},
      {"abc\x13\x13x\r", "ax"},  // Ctrl-S deletes the last character
      {"abc\x1b"
       "de\r",
       "de"},                    // Esc deletes the whole line
      {"abc\x01z\r", "z"},       // so does Ctrl-A
      {"abc\b\b\x04\r", "ab"},   // Ctrl-D brings back one character
      {"abc\b\b\x06\r", "abc"},  // Ctrl-F brings back all of them
      {"a\tb\x02\r", "ab"},      // other control bytes are ignored
  };
  for (const Case& c : cases) {
    StartConsole(device);
    EXPECT_EQ(Read(c.keys), c.line) << "keys: " << c.keys;
  }
}

TEST_F(ReadLineTest, KeysWithoutACharacterAreIgnoredWholly) {
  device.AddKeys("a");
  device.AddScan(72);  // Up: its scan code "H" is no input
  device.AddScan(75);
  EXPECT_EQ(Read("b\r"), "ab");
}

TEST_F(ReadLineTest, RecallBringsBackThePreviousLine) {
  EXPECT_EQ(Read("hello\r"), "hello");
  EXPECT_EQ(Read("\x06\r"), "hello");
  EXPECT_EQ(Read("J\x06\r"), "Jello");
}

TEST_F(ReadLineTest, ReturnsTheFirstMaxCharactersOfALongLine) {
  EXPECT_EQ(Read("abcdefghijklmnopqrstuvwxy\r", 20), "abcdefghijklmnopqrst");
}

TEST_F(ReadLineTest, LineHoldsAtMost126Characters) {
  EXPECT_EQ(Read(std::string(130, 'q') + "\r", 200).size(), 126u);
}

TEST_F(ReadLineTest, EchoStaysInTheTwentyCellInputWindow) {
  OpenInputLine(16, 22);
  device.AddKeys("abc");
  device.AddKeys("\r");
  const std::string line = ReadLine(20);
  EXPECT_EQ(line, "abc");
  // Enter's line end scrolls the one-row window, blanking it.
  EXPECT_EQ(RowText(22, 16, 35), std::string(20, ' '));
  EXPECT_EQ(TheConsole().cursorColumn, 16);
  ResetWindow();
}

TEST_F(ReadLineTest, TwentiethEchoedCharacterBlanksTheInputLine) {
  OpenInputLine(46, 22);
  device.AddKeys(std::string(20, 'n') + "xy");
  try {
    ReadLine(20);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(RowText(22, 45, 66), " xy" + std::string(19, ' '));
}

}  // namespace
