#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/console/console_device.h"

// Turns the bytes a terminal sends into the program's one-byte key protocol,
// as a PC keyboard delivers keys: a key with a character is that byte, a key
// without one is 0 and then its scan code, modifiers included (Ctrl+Right is
// 0, 116). A push parser: bytes and the time they arrived go in, keys come
// out, so it needs no clock and no terminal and its tests need neither.
// Whatever is no key (reports the terminal sends on its own, strings, keys
// the PC has no code for) is dropped whole.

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

// An Esc with nothing after it for this long is the Esc key itself (and an
// Esc with one byte after it, such as Esc [, is Alt with that key). The
// ESCDELAY environment variable sets it, in milliseconds, as curses reads it.
inline constexpr long ESCAPE_DELAY_MS = 50;
// A terminal report or string that has not ended this long after its Esc, or
// after this many bytes, is given up: decoding starts again with the next byte.
inline constexpr long REPORT_TIME_LIMIT_MS = 1000;
inline constexpr int REPORT_BYTE_LIMIT = 4096;
// A paste whose end marker never comes ends after a pause this long.
inline constexpr long PASTE_PAUSE_LIMIT_MS = 1000;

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

enum class DecoderState : std::uint8_t {
  Ground,
  Escape,        // an Esc, waiting for what follows
  Csi,           // Esc [
  CsiLinux,      // Esc [ [
  Ss3,           // Esc O
  Mouse,         // the three bytes of Esc [ M
  String,        // Esc ] (OSC), Esc P (DCS), Esc X (SOS), Esc ^ (PM), Esc _ (APC)
  StringEscape,  // an Esc inside a string: the terminator Esc \ or a new sequence
  Paste,         // between Esc [ 200 ~ and Esc [ 201 ~
  Utf8,          // a character in progress
};

// A UTF-8 character in progress.
struct Utf8Reader {
  char32_t codePoint = 0;
  int continuationsLeft = 0;
  std::uint8_t lowestNext = 0x80, highestNext = 0xBF;  // bounds of the next byte
};

struct KeyDecoder {
  long escapeDelayMs = ESCAPE_DELAY_MS;
  std::vector<KnownSequence> known;

  DecoderState state = DecoderState::Ground;
  long lastByteMs = 0;     // when the latest byte arrived
  long sequenceSince = 0;  // when the Esc that began the sequence arrived
  int sequenceBytes = 0;   // bytes of the sequence so far, its Esc included
  bool altPrefix = false;  // an Esc came before the sequence's own Esc: Alt
  bool committed = false;  // a byte followed the introducer: no longer Alt with it
  std::uint8_t introducer = 0;
  // The sequence from its Esc, for the lookup and the parameters.
  std::array<std::uint8_t, 32> raw{};
  int rawLength = 0;
  bool rawOverflow = false;
  int mouseBytesLeft = 0;
  bool mouseLead = false;      // a coordinate's first byte may begin a UTF-8 pair
  int pasteMatched = 0;        // bytes of the end marker seen so far
  bool dropCharacter = false;  // the character in progress had Alt: no code
  Utf8Reader utf8;
};

// Feeds one byte that arrived at nowMs; decoded keys are appended to keys
// (bytes 0..255, DECODED_BREAK, DECODED_SUSPEND, or pasted characters).
void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys);

// Tells the decoder that time has passed with no byte: a lone Esc becomes the
// Esc key once the escape delay has gone by, and a sequence past its limit is
// given up.
void FeedKeyTime(KeyDecoder& decoder, long nowMs, std::vector<int>& keys);

// When FeedKeyTime should next be called, or -1 when nothing waits on time.
long KeyDecoderDeadline(const KeyDecoder& decoder);

// The escape delay that the ESCDELAY variable's text asks for (milliseconds,
// 0 to 10000), or the default when it is missing or not a number.
long EscapeDelayFrom(const char* text);
