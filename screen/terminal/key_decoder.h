#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Turns the bytes a terminal sends into the program's one-byte key protocol:
// a key with a character is that byte, a key without one is 0 and then its
// scan code. A push parser: bytes and the time they arrived go in, keys come
// out, so it needs no clock and no terminal and its tests need neither.

// Scan codes of the keys without a character.
inline constexpr std::uint8_t SCAN_F1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t SCAN_HOME = 71;
inline constexpr std::uint8_t SCAN_UP = 72;
inline constexpr std::uint8_t SCAN_PAGE_UP = 73;
inline constexpr std::uint8_t SCAN_LEFT = 75;
inline constexpr std::uint8_t SCAN_RIGHT = 77;
inline constexpr std::uint8_t SCAN_END = 79;
inline constexpr std::uint8_t SCAN_DOWN = 80;
inline constexpr std::uint8_t SCAN_PAGE_DOWN = 81;
inline constexpr std::uint8_t SCAN_INSERT = 82;
inline constexpr std::uint8_t SCAN_DELETE = 83;
inline constexpr std::uint8_t SCAN_F11 = 133;
inline constexpr std::uint8_t SCAN_F12 = 134;

// An Esc with nothing after it for this long is the Esc key itself; a
// sequence still unfinished by then is dropped.
inline constexpr long ESCAPE_TIMEOUT_MS = 25;

// Ctrl-C is no key: it asks for Ctrl-Break.
inline constexpr int DECODED_BREAK = -1;

enum class DecoderState : std::uint8_t { Ground, Escape, Csi, CsiLinux, Ss3, Utf8 };

struct KeyDecoder {
  DecoderState state = DecoderState::Ground;
  long escapeSince = 0;  // when the pending Esc arrived
  // The sequence after ESC [ or ESC O: parameter and intermediate bytes.
  std::array<std::uint8_t, 16> sequence{};
  int sequenceLength = 0;
  bool sequenceOverflow = false;
  // A UTF-8 character in progress.
  char32_t codePoint = 0;
  int continuationsLeft = 0;
  std::uint8_t lowestNext = 0x80, highestNext = 0xBF;  // bounds of the next byte
};

// Feeds one byte that arrived at nowMs; decoded keys are appended to keys
// (bytes 0..255, or DECODED_BREAK).
void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys);

// Tells the decoder that time has passed with no byte: a lone Esc becomes the
// Esc key once ESCAPE_TIMEOUT_MS have gone by.
void FeedKeyTime(KeyDecoder& decoder, long nowMs, std::vector<int>& keys);

// When FeedKeyTime should next be called, or -1 when nothing waits on time.
long KeyDecoderDeadline(const KeyDecoder& decoder);
