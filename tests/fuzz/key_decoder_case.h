#pragma once

// The key decoder's fuzz case, shared with its regression tests: terminal
// bytes with the gaps between them, fed as the terminal device feeds them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "screen/terminal/key_decoder.h"

namespace fuzz {

// The scan codes of the PC keyboard's keys without a character, modified
// ones included.
inline bool IsScanCode(int key) {
  static constexpr int kRanges[][2] = {{1, 1},   {3, 3},    {14, 28},   {30, 41},   {43, 53},   {55, 55},
                                       {59, 68}, {71, 113}, {115, 153}, {155, 155}, {157, 157}, {159, 166}};
  for (const auto& range : kRanges)
    if (key >= range[0] && key <= range[1]) return true;
  return false;
}

[[noreturn]] inline void DecoderFail(const char* what) {
  std::fprintf(stderr, "key decoder case failed: %s\n", what);
  std::abort();
}

// Checks the keys as the program will read them: bytes 1..255, breaks,
// suspends and pasted characters (never a control byte), and 0 only as the
// first half of a key without a character.
inline void CheckKeyProtocol(const std::vector<int>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int key = keys[i];
    if (key == DECODED_BREAK || key == DECODED_SUSPEND) continue;
    if ((key & ~0xFF) == DECODED_PASTED) {
      if ((key & 0xFF) < 32 || (key & 0xFF) == 127) DecoderFail("a control byte from a paste");
      continue;
    }
    if (key < 0 || key > 255) DecoderFail("a key outside one byte");
    if (key == 0) {
      if (i + 1 >= keys.size() || !IsScanCode(keys[i + 1])) DecoderFail("0 not followed by a scan code");
      ++i;
    }
  }
}

// Input: pairs of (gap, byte); a gap byte below 0xC0 is that many
// milliseconds modulo 64, one from 0xC0 up a pause of 250 ms per step beyond
// 0xBF (up to 16 s). Bytes with no gap between them come in one read, as the
// terminal device reads them: at most 256 bytes, and after a full read the
// next one's bytes were waiting behind it, however late it comes.
// Afterwards the ends of everything the decoder may be inside (CAN ends a
// string or breaks a sequence off, three bytes end a mouse report, the end
// marker a paste) and a long wait leave it ready: a plain letter comes
// through as itself, so no state was left wedged.
// Returns the keys of the input and the letter.
inline std::vector<int> RunKeyDecoderCase(std::string_view input) {
  constexpr std::size_t kReadBytes = 256;
  KeyDecoder decoder;
  std::vector<int> keys;
  long now = 1000;
  std::vector<std::uint8_t> read;
  bool bytesLeft = false;  // the last read filled the buffer
  const auto feedRead = [&] {
    if (read.empty()) return;
    FeedKeyRead(decoder, read, kReadBytes, now, keys);
    bytesLeft = read.size() == kReadBytes;
    read.clear();
  };
  for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
    const auto gap = static_cast<std::uint8_t>(input[i]);
    if (gap != 0 || read.size() == kReadBytes) {
      feedRead();
      now += gap < 0xC0 ? gap % 64 : (gap - 0xBF) * 250L;
      if (!bytesLeft) FeedKeyTime(decoder, now, keys);
    }
    read.push_back(static_cast<std::uint8_t>(input[i + 1]));
  }
  feedRead();
  const long settled = INTRODUCER_WAIT_MS + PASTE_PAUSE_MS + ESCAPE_DELAY_MS;
  now += settled;
  FeedKeyTime(decoder, now, keys);
  const std::size_t ofInput = keys.size();
  for (char byte : std::string_view("\x18\x18\x18\x1b[201~")) {
    FeedKeyByte(decoder, static_cast<std::uint8_t>(byte), now, keys);
  }
  now += settled;
  FeedKeyTime(decoder, now, keys);
  if (KeyDecoderDeadline(decoder) >= 0) DecoderFail("a deadline outlived the input's ends");
  const std::size_t before = keys.size();
  FeedKeyByte(decoder, 'x', now, keys);
  if (keys.size() != before + 1 || keys.back() != 'x')
    DecoderFail("a letter after the input's ends was not itself");
  CheckKeyProtocol(keys);
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(ofInput), keys.end() - 1);
  return keys;
}

}  // namespace fuzz
