// The benchmark's figures stand on its terminal model and its cost of a
// change; these pin both to what xterm does and what the bytes would be.
#include <gtest/gtest.h>

#include "bench/screen_cost.h"
#include "bench/vt_screen.h"

namespace bench {
namespace {

VtScreen Fed(std::string_view bytes) {
  VtScreen screen;
  screen.Feed(bytes);
  return screen;
}

TEST(VtScreen, TextLandsWhereTheCursorWasSent) {
  const VtScreen s = Fed("\x1b[3;5Hab\x1b[2;1H\x1b[7Gc\x1b[4d\x1b[2Cd\x1b[1;1H\x1b[5`e");
  EXPECT_EQ(s.RowText(2, 4, 5), "ab");
  EXPECT_EQ(s.RowText(1, 6, 6), "c");
  EXPECT_EQ(s.RowText(3, 9, 9), "d");
  EXPECT_EQ(s.RowText(0, 4, 4), "e");
  EXPECT_EQ(s.CursorColumn(), 5);
}

TEST(VtScreen, ErasingFillsWithTheCurrentBackground) {
  const VtScreen s = Fed("\x1b[30;47m\x1b[H\x1b[2Jtext\x1b[3;10H\x1b[41m\x1b[K\x1b[5;3H\x1b[44m\x1b[4X");
  EXPECT_EQ(s.Cells()[24][79].pen, (Pen{0, 7, 0}));
  EXPECT_EQ(s.RowText(0, 0, 4), "text ");
  EXPECT_EQ(s.Cells()[2][8].pen.bg, 7);
  EXPECT_EQ(s.Cells()[2][9].pen.bg, 1);
  EXPECT_EQ(s.Cells()[2][79].pen.bg, 1);
  EXPECT_EQ(s.Cells()[4][2].pen.bg, 4);
  EXPECT_EQ(s.Cells()[4][5].pen.bg, 4);
  EXPECT_EQ(s.Cells()[4][6].pen.bg, 7);
}

TEST(VtScreen, SgrSetsIndexedBrightAndDefaultColoursAndAttributes) {
  struct Case {
    std::string_view bytes;
    Pen pen;
  } cases[] = {
      {"\x1b[38;5;200;48;5;17m", {200, 17, 0}}, {"\x1b[97;100m", {15, 8, 0}},
      {"\x1b[31;42m\x1b[39m", {-1, 2, 0}},      {"\x1b[1;7m\x1b[22m", {-1, -1, kReverse}},
      {"\x1b[33;1m\x1b[m", {-1, -1, 0}},        {"\x1b[35;44;4m\x1b(B\x1b[0m\x1b[36m", {6, -1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fed(c.bytes).CurrentPen(), c.pen) << c.bytes.substr(1);
}

TEST(VtScreen, TheLastColumnWrapsOnlyWhenTheNextGlyphComes) {
  const VtScreen s = Fed("\x1b[1;80Hx\x1b[1;1Hy\x1b[2;80Hzw");
  EXPECT_EQ(s.RowText(0, 79, 79), "x");
  EXPECT_EQ(s.RowText(0, 0, 0), "y");
  EXPECT_EQ(s.RowText(1, 79, 79), "z");
  EXPECT_EQ(s.RowText(2, 0, 0), "w");
}

TEST(VtScreen, LinesScrollInsideTheScrollRegionOnly) {
  const VtScreen s =
      Fed("\x1b[1;1Ha\x1b[2;1Hb\x1b[3;1Hc\x1b[4;1Hd\x1b[2;3r\x1b[3;1H\nE\x1b[r\x1b[4;1H\x1b[Mz");
  // Rows 2..3 scrolled up one: b gone, c up, E on the new row 3. Then line 4
  // was deleted, so d moved out and z was written on a blank row 4.
  EXPECT_EQ(s.RowText(0, 0, 0), "a");
  EXPECT_EQ(s.RowText(1, 0, 0), "c");
  EXPECT_EQ(s.RowText(2, 0, 0), "E");
  EXPECT_EQ(s.RowText(3, 0, 1), "z ");
}

TEST(VtScreen, CharactersAreInsertedAndDeletedWithinTheRow) {
  const VtScreen s =
      Fed("abcdef\x1b[1;2H\x1b[2@XY\x1b[2;1Hqrstu\x1b[2;2H\x1b[2P\x1b[3;1Hmn\x1b[3;1H\x1b[4hk\x1b[4lo");
  EXPECT_EQ(s.RowText(0, 0, 7), "aXYbcdef");
  EXPECT_EQ(s.RowText(1, 0, 3), "qtu ");
  EXPECT_EQ(s.RowText(2, 0, 3), "kon ");
}

TEST(VtScreen, GlyphsSplitAcrossReadsAndRepeatsComeOut) {
  VtScreen s;
  s.Feed("\xe2\x95");
  s.Feed("\x90\x1b[3b");
  s.Feed("\x1b(0qx\x1b(B");
  EXPECT_EQ(s.RowText(0, 0, 6), "════─│ ");
}

TEST(VtScreen, TheAlternateScreenStartsBlankAndLeavesTheMainOneAlone) {
  VtScreen s = Fed("main\x1b[?1049h\x1b[?1h\x1b[?25l");
  EXPECT_EQ(s.RowText(0, 0, 3), "    ");
  EXPECT_TRUE(s.ApplicationCursorKeys());
  EXPECT_FALSE(s.CursorVisible());
  s.Feed("alt\x1b[?1049l");
  EXPECT_EQ(s.RowText(0, 0, 3), "main");
  EXPECT_TRUE(s.Unknown().empty());
}

TEST(VtScreen, AnswersWhereTheCursorIsOnceAskedAndNothingElse) {
  VtScreen s = Fed("abc\x1b[6n\x1b[5n\x1b[?6n");
  EXPECT_EQ(s.TakeAnswers(), "\x1b[1;4R");
  EXPECT_EQ(s.TakeAnswers(), "");
  s.Feed("\x1b[3;80Hx\x1b[6n");  // the last column, the wrap still pending
  EXPECT_EQ(s.TakeAnswers(), "\x1b[3;80R");
}

TEST(VtScreen, UnknownSequencesAreCounted) {
  const VtScreen s = Fed("\x1b[5y\x1b[5y\x1b[?9999h");
  ASSERT_EQ(s.Unknown().size(), 2u);
  EXPECT_EQ(s.Unknown().begin()->second + std::next(s.Unknown().begin())->second, 3);
}

TEST(MinimalChange, EachRunOfChangedCellsCostsOneMoveAndItsGlyphs) {
  const VtScreen before = Fed("\x1b[30;47m\x1b[2J");
  struct Case {
    std::string_view change;
    long cells, runs, bytes;
  } cases[] = {
      {"", 0, 0, 0},
      {"\x1b[3;11Hx", 1, 1, 7 + 1},                     // \e[3;11H x
      {"\x1b[3;11Hxyz", 3, 1, 7 + 3},                   // one run
      {"\x1b[3;11Hx\x1b[3;13Hz", 2, 2, 7 + 1 + 7 + 1},  // a gap of one unchanged cell: two runs
      {"\x1b[12;1H\xe2\x95\x90", 1, 1, 7 + 3},          // a glyph of three UTF-8 bytes
      {"\x1b[1;1H\x1b[37;40mab", 2, 1, 6 + 8 + 2},      // \e[37;40m once for the run
  };
  for (const Case& c : cases) {
    VtScreen after = before;
    after.Feed(c.change);
    const ScreenChange change = MinimalChange(before.Cells(), after.Cells(), before.CurrentPen());
    EXPECT_EQ(change.cells, c.cells) << c.change.substr(1);
    EXPECT_EQ(change.runs, c.runs) << c.change.substr(1);
    EXPECT_EQ(change.bytes, c.bytes) << c.change.substr(1);
  }
}

TEST(MinimalChange, ColoursAreSetOnlyWhereTheyDifferFromTheLastSet) {
  const VtScreen before;
  VtScreen after;
  after.Feed("\x1b[31mr\x1b[1;5Hs\x1b[32mg");
  // The first run needs red, the second keeps red for s and switches to green.
  const ScreenChange change = MinimalChange(before.Cells(), after.Cells(), Pen{});
  EXPECT_EQ(change.bytes, (6 + 5 + 1) + (6 + 1 + 5 + 1));
}

TEST(SgrBytes, TakesTheShorterOfChangingAndResetting) {
  struct Case {
    Pen from, to;
    long bytes;
  } cases[] = {
      {{0, 7, 0}, {0, 7, 0}, 0},
      {{0, 7, 0}, {7, 0, 0}, 8},                 // \e[37;40m
      {{0, 7, 0}, {0, 4, 0}, 5},                 // \e[44m
      {{-1, -1, kBold}, {-1, -1, 0}, 3},         // \e[m rather than \e[22m
      {{1, 2, kBold}, {1, 2, 0}, 5},             // \e[22m rather than \e[0;31;42m
      {{-1, -1, 0}, {200, -1, kUnderline}, 13},  // \e[4;38;5;200m
      {{-1, -1, 0}, {12, 9, 0}, 9},              // \e[94;101m
  };
  for (const Case& c : cases) EXPECT_EQ(SgrBytes(c.from, c.to), c.bytes) << c.to.fg << "/" << c.to.bg;
}

}  // namespace
}  // namespace bench
