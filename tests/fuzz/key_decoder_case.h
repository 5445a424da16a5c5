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

inline bool IsScanCode(int key) {
  return (key >= SCAN_F1 && key <= SCAN_F1 + 9) || key == SCAN_HOME || key == SCAN_UP ||
         key == SCAN_PAGE_UP || key == SCAN_LEFT || key == SCAN_RIGHT || key == SCAN_END ||
         key == SCAN_DOWN || key == SCAN_PAGE_DOWN || key == SCAN_INSERT || key == SCAN_DELETE ||
         key == SCAN_F11 || key == SCAN_F12;
}

[[noreturn]] inline void DecoderFail(const char* what) {
  std::fprintf(stderr, "key decoder case failed: %s\n", what);
  std::abort();
}

// Checks the keys as the program will read them: bytes 1..255 and breaks,
// and 0 only as the first half of a key without a character.
inline void CheckKeyProtocol(const std::vector<int>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int key = keys[i];
    if (key == DECODED_BREAK) continue;
    if (key < 0 || key > 255) DecoderFail("a key outside one byte");
    if (key == 0) {
      if (i + 1 >= keys.size() || !IsScanCode(keys[i + 1])) DecoderFail("0 not followed by a scan code");
      ++i;
    }
  }
}

// Input: pairs of (gap in milliseconds, byte). Afterwards every sequence has
// timed out and a plain letter comes through as itself, so no state was left
// wedged. Returns the keys.
inline std::vector<int> RunKeyDecoderCase(std::string_view input) {
  KeyDecoder decoder;
  std::vector<int> keys;
  long now = 1000;
  for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
    now += static_cast<std::uint8_t>(input[i]) % 64;
    FeedKeyTime(decoder, now, keys);
    FeedKeyByte(decoder, static_cast<std::uint8_t>(input[i + 1]), now, keys);
  }
  now += ESCAPE_TIMEOUT_MS + 1;
  FeedKeyTime(decoder, now, keys);
  if (decoder.state != DecoderState::Ground && decoder.state != DecoderState::Utf8)
    DecoderFail("a sequence outlived its timeout");
  const std::size_t before = keys.size();
  FeedKeyByte(decoder, 'x', now, keys);
  if (keys.size() != before + 1 || keys.back() != 'x') DecoderFail("a letter after the input was not itself");
  CheckKeyProtocol(keys);
  return keys;
}

}  // namespace fuzz
