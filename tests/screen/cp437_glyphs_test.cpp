#include "screen/console/cp437_glyphs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The C0 range, DEL and the C1 range, which a terminal may obey instead of drawing.
bool IsTerminalControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

TEST(Cp437Glyphs, NoByteShowsAsATerminalControlCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_FALSE(IsTerminalControl(Cp437ToUnicode(static_cast<std::uint8_t>(byte)))) << byte;
    const char ascii = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(ascii >= 32 && ascii < 127) << byte;
  }
}

// Byte 0 is left out because it shows as a space, as byte 32 does; two equal glyphs among the rest
// would make the set smaller than 255.
TEST(Cp437Glyphs, EveryByteButTheBlankHasItsOwnGlyph) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  EXPECT_EQ(seen.size(), 255u);
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437Glyphs, GlyphsAndStandInsOfTheBytesTheProgramDraws) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
    char ascii;
  };
  const Case cases[] = {
      {'A', "A", 'A'}, {4, "♦", '*'},   {16, "►", '>'},       {24, "↑", '^'},  {25, "↓", 'v'},
      {127, "⌂", '^'}, {201, "╔", '+'}, {187, "╗", '+'},      {200, "╚", '+'}, {188, "╝", '+'},
      {205, "═", '-'}, {186, "║", '|'}, {196, "─", '-'},      {179, "│", '|'}, {194, "┬", '+'},
      {197, "┼", '+'}, {193, "┴", '+'}, {130, "é", 'e'},      {154, "Ü", 'U'}, {219, "█", '#'},
      {225, "ß", 'B'}, {250, "·", '.'}, {255, "\u00A0", ' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int{c.byte};
    EXPECT_EQ(Cp437ToAscii(c.byte), c.ascii) << int{c.byte};
  }
}

TEST(Cp437Glyphs, TypedCharactersMapBackToTheirByte) {
  for (int byte = 32; byte < 256; ++byte) {
    // The picture of 127, U+2302, is among the characters the next test wants refused.
    if (byte == 127) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
  }
}

TEST(Cp437Glyphs, CharactersWithoutAByteOrWithAControlBytesPictureHaveNone) {
  for (char32_t c : {U'\u20AC', U'\u263A', U'\u2666', U'\u2191', U'\u2302', U'\x1B', U'\x7F', U'\0', U'\x9B'})
    EXPECT_EQ(UnicodeToCp437(c), -1) << static_cast<unsigned>(c);
}

}  // namespace
