#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "screen/console/console_device.h"

// Turns the bytes a terminal sends into the program's one-byte key protocol,
// as a PC keyboard delivers keys: a key with a character is that byte, a key
// without one is 0 and then its scan code, modifiers included (Ctrl+Right is
// 0, 116). A push parser: bytes and the time they arrived go in, keys come
// out, so it needs no clock and no terminal and its tests need neither.
// Whatever is no key (reports the terminal sends on its own, strings, keys
// the PC has no code for) is dropped whole: a report or string is skipped to
// its end however long it is and however it pauses, never read as keys.
// 8-bit C1 introducers (0x9B CSI, 0x9D OSC, 0x90 DCS...), raw or in UTF-8,
// count as their Esc forms.

// Scan codes of the plain keys without a character.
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

// An Esc with nothing after it for this long is the Esc key (and an Esc with
// one byte after it is Alt with that key). The ESCDELAY environment variable
// sets it, in milliseconds, as curses reads it.
inline constexpr long ESCAPE_DELAY_MS = 50;
// An Esc with a byte that begins a sequence or a string ([ O ] P X ^ _)
// waits this long for the rest before it is Alt with that key, so a key,
// report or paste split in transit still counts as one. The same wait holds
// the bytes after a lone Esc that would make it a paste's start, and the
// backslash of a string's Esc-backslash end.
inline constexpr long INTRODUCER_WAIT_MS = 1000;
// A paste that has paused this long may be ended by a key with an Esc.
inline constexpr long PASTE_PAUSE_MS = 1000;
// Ctrl-C is no key: it asks for Ctrl-Break. Ctrl-Z asks to suspend.
inline constexpr int DECODED_BREAK = -1;
inline constexpr int DECODED_SUSPEND = -2;
// A pasted character: its code page 437 byte with this flag.
inline constexpr int DECODED_PASTED = ConsoleDevice::kPasted;

// Keys that terminals send as sequences, before the modifiers choose the PC code.
enum class NamedKey : std::uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PageUp,
  Left,
  Begin,
  Right,
  End,
  Down,
  PageDown,
  Insert,
  Delete,
  Tab,
  Enter,
  KeypadEnter,
  Backspace,
  Escape,
  KeypadStar,
  KeypadMinus,
  KeypadPlus,
  KeypadSlash,
  Count,
};

// Modifier bits, numbered as xterm's modifier parameter less one.
inline constexpr std::uint8_t MOD_SHIFT = 1;
inline constexpr std::uint8_t MOD_ALT = 2;
inline constexpr std::uint8_t MOD_CTRL = 4;
inline constexpr std::uint8_t MOD_META = 8;  // read as Alt

// A sequence the terminal's own description names, looked up before the
// common forms are tried.
struct KnownSequence {
  std::string bytes;
  NamedKey key;
  std::uint8_t modifiers;
};

// The parser's state, private to the decoder.
struct KeyParser;

class KeyDecoder {
 public:
  KeyDecoder();
  ~KeyDecoder();
  KeyDecoder(KeyDecoder&&) noexcept;
  KeyDecoder& operator=(KeyDecoder&&) noexcept;
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

  long escapeDelayMs = ESCAPE_DELAY_MS;
  std::vector<KnownSequence> known;

 private:
  friend void FeedKeyByte(KeyDecoder&, std::uint8_t, long, std::vector<int>&);
  friend void FeedKeyRead(KeyDecoder&, std::span<const std::uint8_t>, std::size_t, long, std::vector<int>&);
  friend void FeedKeyTime(KeyDecoder&, long, std::vector<int>&);
  friend long KeyDecoderDeadline(const KeyDecoder&);
  std::unique_ptr<KeyParser> parser_;
};

// Feeds one byte that arrived at nowMs; decoded keys are appended to keys
// (bytes 0..255, DECODED_BREAK, DECODED_SUSPEND, or pasted characters).
void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys);

// Feeds what one read from the terminal gave at readMs. A read that filled
// its buffer (capacity bytes) left more waiting, which came with these: the
// bytes of the reads that follow count as arriving when these did, however
// long the program took to read them, until a read leaves nothing behind.
void FeedKeyRead(KeyDecoder& decoder, std::span<const std::uint8_t> bytes, std::size_t capacity, long readMs,
                 std::vector<int>& keys);

// Tells the decoder that time has passed with no byte waiting: a lone Esc
// becomes the Esc key once the escape delay has gone by, an introducer alone
// becomes Alt with its key.
void FeedKeyTime(KeyDecoder& decoder, long nowMs, std::vector<int>& keys);

// When FeedKeyTime should next be called, or -1 when nothing waits on time.
long KeyDecoderDeadline(const KeyDecoder& decoder);

// The escape delay that the ESCDELAY variable's text asks for (milliseconds,
// 0 to 10000), or the default when it is missing or not a number.
long EscapeDelayFrom(const char* text);
