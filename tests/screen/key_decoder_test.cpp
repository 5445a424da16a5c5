#include "screen/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Keys = std::vector<int>;

// All bytes arrive at once, then enough time passes for any Esc to settle.
Keys Decode(std::string_view bytes) {
  KeyDecoder decoder;
  Keys keys;
  for (char c : bytes) FeedKeyByte(decoder, static_cast<std::uint8_t>(c), 0, keys);
  FeedKeyTime(decoder, 1000, keys);
  return keys;
}

Keys Scan(int code) { return {0, code}; }

struct Case {
  std::string_view bytes;
  Keys keys;
};

void ExpectDecodes(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string shown;
    for (char b : c.bytes) shown += std::to_string(static_cast<std::uint8_t>(b)) + " ";
    EXPECT_EQ(Decode(c.bytes), c.keys) << "bytes: " << shown;
  }
}

TEST(KeyDecoder, SingleBytesBecomeTheirKeys) {
  ExpectDecodes({
      {"a", {'a'}},
      {"Q;~ ", {'Q', ';', '~', ' '}},
      {"\r", {13}},
      {"\n", {13}},
      {"\x7f", {8}},
      {"\b", {8}},
      {"\t", {9}},
      {"\x01", {1}},
      {"\x13", {19}},
      {"\x1a", {26}},
      {"\x03", {DECODED_BREAK}},
      {"\0"sv, {}},  // would pose as the start of a scan code
      {"\x1c\x1d\x1e\x1f", {}},
      {"\x1b", {27}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminalKind) {
  ExpectDecodes({
      {"\x1b[A", Scan(72)},  {"\x1b[B", Scan(80)},  {"\x1b[C", Scan(77)},  {"\x1b[D", Scan(75)},
      {"\x1b[H", Scan(71)},  {"\x1b[F", Scan(79)},  {"\x1bOA", Scan(72)},  {"\x1bOB", Scan(80)},
      {"\x1bOC", Scan(77)},  {"\x1bOD", Scan(75)},  {"\x1bOH", Scan(71)},  {"\x1bOF", Scan(79)},
      {"\x1b[1~", Scan(71)}, {"\x1b[7~", Scan(71)}, {"\x1b[4~", Scan(79)}, {"\x1b[8~", Scan(79)},
      {"\x1b[2~", Scan(82)}, {"\x1b[3~", Scan(83)}, {"\x1b[5~", Scan(73)}, {"\x1b[6~", Scan(81)},
  });
}

TEST(KeyDecoder, FunctionKeysOfEveryTerminalKind) {
  ExpectDecodes({
      {"\x1bOP", Scan(59)},   {"\x1bOQ", Scan(60)},   {"\x1bOR", Scan(61)},    {"\x1bOS", Scan(62)},
      {"\x1b[11~", Scan(59)}, {"\x1b[12~", Scan(60)}, {"\x1b[13~", Scan(61)},  {"\x1b[14~", Scan(62)},
      {"\x1b[15~", Scan(63)}, {"\x1b[17~", Scan(64)}, {"\x1b[18~", Scan(65)},  {"\x1b[19~", Scan(66)},
      {"\x1b[20~", Scan(67)}, {"\x1b[21~", Scan(68)}, {"\x1b[23~", Scan(133)}, {"\x1b[24~", Scan(134)},
      {"\x1b[[A", Scan(59)},  {"\x1b[[B", Scan(60)},  {"\x1b[[C", Scan(61)},   {"\x1b[[D", Scan(62)},
      {"\x1b[[E", Scan(63)},
  });
}

TEST(KeyDecoder, ModifiedKeysDecodeToThePlainKey) {
  ExpectDecodes({
      {"\x1b[1;5A", Scan(72)},  // xterm Ctrl-Up
      {"\x1b[1;2D", Scan(75)},
      {"\x1b[5;3~", Scan(73)},
      {"\x1b[1;2P", Scan(59)},  // xterm Shift-F1
      {"\x1b[24;5~", Scan(134)},
      {"\x1b[2^", Scan(82)},   // rxvt Ctrl-Ins
      {"\x1b[11$", Scan(59)},  // rxvt Shift-F1
  });
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const std::string tooLong = "\x1b[" + std::string(40, '1') + "A";
  ExpectDecodes({
      {"\x1b[99~", {}},
      {"\x1b[16~", {}},
      {"\x1b[22~x", {'x'}},
      {"\x1b[Z", {}},         // Shift-Tab
      {"\x1b[E", {}},         // keypad 5
      {"\x1b[?1;2c", {}},     // a terminal's answer to a query
      {"\x1b[<0;10;5M", {}},  // a mouse report
      {"\x1b[1 q", {}},       // intermediate byte
      {"\x1bOx", {}},
      {"\x1b[[Z", {}},
      {"\x1b[200~hi\x1b[201~", {'h', 'i'}},  // pasted text keeps only its text
      {tooLong, {}},
  });
}

TEST(KeyDecoder, ABrokenOffSequenceIsDroppedAndTheByteReadAfresh) {
  ExpectDecodes({
      {"\x1b[1\x03", {DECODED_BREAK}},
      {"\x1b[1\x1b[B", Scan(80)},
      {"\x1bO\r", {13}},
      {"\x1b[[\x1b[A", Scan(72)},
  });
}

TEST(KeyDecoder, EscFollowedByAnotherByteIsEscThenThatKey) {
  ExpectDecodes({
      {"\x1bq", {27, 'q'}},
      {"\x1b\x1b", {27, 27}},
      {"\x1b\x1b[A", {27, 0, 72}},
      {"\x1b\r", {27, 13}},
  });
}

TEST(KeyDecoder, Utf8BecomesCodePage437WhereItExists) {
  ExpectDecodes({
      {"\xC3\xA9", {130}},           // é
      {"\xC2\xA3", {156}},           // £
      {"\xC3\x87x", {128, 'x'}},     // Ç
      {"\xE2\x95\x94", {201}},       // ╔
      {"\xCE\xB1", {224}},           // α
      {"\xE2\x82\xAC", {}},          // € has no byte
      {"\xE2\x98\xBA", {}},          // ☺ is a control byte's picture, not a character
      {"\xF0\x9F\x98\x80z", {'z'}},  // an emoji
  });
}

TEST(KeyDecoder, InvalidUtf8IsDropped) {
  ExpectDecodes({
      {"\xC3x", {'x'}},
      {"\xFF\xFE", {}},
      {"\x80\xBF", {}},
      {"\xC0\xAF", {}},          // overlong "/"
      {"\xE0\x80\xAF", {}},      // overlong
      {"\xED\xA0\x80", {}},      // surrogate
      {"\xF4\x90\x80\x80", {}},  // beyond U+10FFFF
      {"\xE2\x82"
       "a",
       {'a'}},
      {"\xC3\x1b[A", Scan(72)},
  });
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeout) {
  KeyDecoder decoder;
  Keys keys;
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1);
  FeedKeyByte(decoder, 0x1b, 100, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), 100 + ESCAPE_TIMEOUT_MS);
  FeedKeyTime(decoder, 124, keys);
  EXPECT_TRUE(keys.empty());
  FeedKeyTime(decoder, 125, keys);
  EXPECT_EQ(keys, Keys{27});
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1);
}

TEST(KeyDecoder, SequenceBytesSpreadInsideTheTimeoutStillMakeOneKey) {
  KeyDecoder decoder;
  Keys keys;
  FeedKeyByte(decoder, 0x1b, 0, keys);
  FeedKeyByte(decoder, '[', 10, keys);
  FeedKeyTime(decoder, 20, keys);
  FeedKeyByte(decoder, 'A', 24, keys);
  EXPECT_EQ(keys, Scan(72));
}

TEST(KeyDecoder, AByteAfterTheTimeoutDoesNotJoinTheEsc) {
  KeyDecoder decoder;
  Keys keys;
  FeedKeyByte(decoder, 0x1b, 0, keys);
  FeedKeyByte(decoder, '[', 30, keys);  // no time was fed in between
  FeedKeyByte(decoder, 'A', 31, keys);
  EXPECT_EQ(keys, (Keys{27, '[', 'A'}));
}

TEST(KeyDecoder, AnUnfinishedSequenceTimesOutSilently) {
  KeyDecoder decoder;
  Keys keys;
  for (char c : "\x1b[1;"sv) FeedKeyByte(decoder, static_cast<std::uint8_t>(c), 0, keys);
  FeedKeyTime(decoder, ESCAPE_TIMEOUT_MS, keys);
  FeedKeyByte(decoder, 'A', 40, keys);
  EXPECT_EQ(keys, Keys{'A'});
}

TEST(KeyDecoder, AHalfTypedUtf8CharacterWaitsWithoutATimeout) {
  KeyDecoder decoder;
  Keys keys;
  FeedKeyByte(decoder, 0xC3, 0, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1);
  FeedKeyByte(decoder, 0xA9, 5000, keys);
  EXPECT_EQ(keys, Keys{130});
}

}  // namespace
