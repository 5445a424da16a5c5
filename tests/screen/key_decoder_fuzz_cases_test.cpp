// The key decoder's fuzz case on inputs of the seed corpus: each gives the
// keys the program must read, and the case's own checks hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fuzz/key_decoder_case.h"

namespace {

using Keys = std::vector<int>;
Keys Join(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Bytes that arrive together, as a terminal sends one sequence.
std::string Together(std::string_view bytes) {
  std::string input;
  // The fuzz input is made of pairs, a wait and then a byte; a wait of 0 puts the byte in the same
  // moment as the one before.
  for (char byte : bytes) input += std::string{'\0', byte};
  return input;
}

TEST(KeyDecoderFuzzCases, SeedsGiveTheirKeysAndLeaveTheDecoderReady) {
  struct Case {
    const char* what;
    std::string input;
    std::vector<int> keys;  // before the 'x' the case adds
  };
  // Waits other than 0 decide the timed cases: after an Esc, 0x3f is long enough to make it the
  // Esc key, while 0x20 still lets q join it as Alt+Q, scan code 16. Literals with a NUL carry
  // their length, and some are split so that a following hex digit such as A does not become part
  // of the escape. In the last case 255 blanks and the Esc fill a read of 256 bytes, so the Esc is
  // not taken as a key although the rest comes late.
  const Case cases[] = {
      {"cursor keys", Together("\x1b[A\x1bOD"), {0, SCAN_UP, 0, SCAN_LEFT}},
      {"function keys", Together("\x1bOP\x1b[24~\x1b[[A\x1b[11$"), {0, 59, 0, SCAN_F12, 0, 59, 0, 84}},
      {"a mouse report is no key", Together("\x1b[<0;10;5M"), {}},
      {"UTF-8 letters, an emoji and NUL",
       Together("a\xc3\xa9\xf0\x9f\x98\x80") + Together(std::string_view("\0\x1c", 2)),
       {'a', 0x82, 28}},
      {"Ctrl-C and the line ends", Together("\x03\r\n\x7f"), {DECODED_BREAK, 13, 10, 8}},
      {"an Esc left alone times out", std::string("\0\x1b\x3fx", 4), {27, 'x'}},
      {"an Esc with a letter in time is Alt", std::string("\0\x1b\x20q", 4), {0, 16}},
      {"a sequence cut off by a pause",
       std::string("\0\x1b\0[\xc4"
                   "A",
                   6),
       {0, 26, 'A'}},  // Esc [ with nothing after it for a second is Alt+[
      {"a string that pauses for 1.5 s", Together("\x1b]0;ab") + "\xc5q" + Together("\x07"), {}},
      {"a paste in UTF-8 C1 that pauses",
       Together("\xc2\x9b"
                "200~a") +
           "\xc5q" +
           Together("\xc2\x9b"
                    "201~"),
       {DECODED_PASTED | 'a', DECODED_PASTED | 'q'}},
      {"a mouse report with a NUL coordinate", Together(std::string_view("\x1b[M\0\x03q", 6)), {}},
      {"a cursor key cut after its Esc by a full read and read late",
       Together(std::string(255, ' ') + "\x1b") + "\xc2[" + Together("A"),
       Join(Keys(255, ' '), {0, SCAN_UP})},
  };
  for (const Case& c : cases) {
    std::vector<int> expected = c.keys;
    // The added x must arrive as a plain key, which shows that no case leaves the decoder inside a
    // sequence, string or paste.
    expected.push_back('x');
    EXPECT_EQ(fuzz::RunKeyDecoderCase(c.input), expected) << c.what;
  }
}

// A 0 must be followed by a scan code, so it fails as the last key and before 200. EXPECT_DEATH
// runs each call in a child process and matches its error output.
TEST(KeyDecoderFuzzCases, TheProtocolCheckRefusesALoneZeroAndKeysBeyondAByte) {
  EXPECT_DEATH(fuzz::CheckKeyProtocol({'a', 0}), "0 not followed by a scan code");
  EXPECT_DEATH(fuzz::CheckKeyProtocol({0, 200}), "0 not followed by a scan code");
  EXPECT_DEATH(fuzz::CheckKeyProtocol({512}), "a key outside one byte");
  EXPECT_DEATH(fuzz::CheckKeyProtocol({DECODED_PASTED | 13}), "a control byte from a paste");
  // Called directly, since a list that keeps the rules must simply return; a refusal here would
  // end the test program.
  fuzz::CheckKeyProtocol(
      {0, SCAN_DOWN, 'a', DECODED_BREAK, DECODED_SUSPEND, DECODED_PASTED | 'q', 255, 0, 163});
}

}  // namespace
