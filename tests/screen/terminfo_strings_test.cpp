// What the device sends from terminal descriptions of the system's database:
// the resets of modes another program may have left, the move to a line of
// its own (the request for the cursor's column, the spaces where there is
// none), and padding, which never goes out as bytes.
#include <gtest/gtest.h>

#include <string>

#include "screen/terminal/frame_writer.h"
#include "screen/terminal/terminfo_probe.h"

// Last: term.h makes a macro of every capability name (columns, lines).
#include <curses.h>
#include <term.h>

namespace {

struct Described {
  std::string resets, lineStart, clearScreen, pen, lineStartResets, cursorQuery;
};

Described DescribedBy(const char* terminal) {
  int status = 0;
  if (setupterm(terminal, 1, &status) != OK) return {};
  Described described{ModeResets(25), ToLineStart(80), "", "", LineStartResets(), CursorPositionQuery()};
  TerminalCodes codes;
  ReadTerminalCodes(false, codes);
  described.clearScreen = codes.clearScreen;
  described.pen = codes.pens[0x70];
  ReleaseTerminalDescription();
  return described;
}

TEST(TerminfoStrings, ModesAreResetAsFarAsTheDescriptionOffersAndPaddingNeverGoesOut) {
  const std::string spaces80(80, ' ');
  const struct {
    const char* terminal;
    Described expected;
  } cases[] = {
      // sgr0, rmir, smam, csr for rows 1 to 25 with origin mode off.
      {"xterm-256color",
       {"\x1b(B\x1b[m\x1b[4l\x1b[?7h\x1b[1;25r\x1b[?6l", spaces80 + "\r\x1b[K", "\x1b[H\x1b[2J",
        "\x1b(B\x1b[m\x1b[30m\x1b[47m", "\x1b(B\x1b[m\x1b[4l\x1b[?7h", "\x1b[6n"}},
      // No smam in the description: the margins are left alone.
      {"screen",
       {"\x1b[m\x0f\x1b[4l\x1b[1;25r\x1b[?6l", spaces80 + "\r\x1b[K", "\x1b[H\x1b[J",
        "\x1b[m\x0f\x1b[30m\x1b[47m", "\x1b[m\x0f\x1b[4l", "\x1b[6n"}},
      {"linux",
       {"\x1b[m\x0f\x1b[4l\x1b[?7h\x1b[1;25r\x1b[?6l", spaces80 + "\r\x1b[K", "\x1b[H\x1b[J",
        "\x1b[m\x0f\x1b[30m\x1b[47m", "\x1b[m\x0f\x1b[4l\x1b[?7h", "\x1b[6n"}},
      // vt100 asks for padding in sgr0 ($<2>), el ($<3>) and clear ($<50>); it
      // has no insert mode and no colours (the light scheme is reverse video).
      {"vt100",
       {"\x1b[m\x0f\x1b[?7h\x1b[1;25r\x1b[?6l", spaces80 + "\r\x1b[K", "\x1b[H\x1b[J", "\x1b[m\x0f\x1b[7m",
        "\x1b[m\x0f\x1b[?7h", "\x1b[6n"}},
  };
  for (const auto& c : cases) {
    const Described seen = DescribedBy(c.terminal);
    EXPECT_EQ(seen.resets, c.expected.resets) << c.terminal;
    EXPECT_EQ(seen.lineStart, c.expected.lineStart) << c.terminal;
    EXPECT_EQ(seen.clearScreen, c.expected.clearScreen) << c.terminal;
    EXPECT_EQ(seen.pen, c.expected.pen) << c.terminal;
    EXPECT_EQ(seen.lineStartResets, c.expected.lineStartResets) << c.terminal;
    EXPECT_EQ(seen.cursorQuery, c.expected.cursorQuery) << c.terminal;
  }
}

// Without xenl the cursor wraps as soon as the last column is written: one
// space fewer reaches the next line from any column but the first.
TEST(TerminfoStrings, ATerminalThatWrapsAtOnceGetsOneSpaceFewer) {
  int status = 0;
  ASSERT_EQ(setupterm("dumb", 1, &status), OK) << "no dumb in the terminal database";
  EXPECT_EQ(ToLineStart(80), std::string(79, ' ') + "\r");  // and no erase: dumb has none
  EXPECT_EQ(ModeResets(25), "");
  EXPECT_EQ(CursorPositionQuery(), "") << "dumb cannot say where its cursor is";
  ReleaseTerminalDescription();
}

}  // namespace
