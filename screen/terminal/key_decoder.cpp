#include "screen/terminal/key_decoder.h"

#include <cstdlib>
#include <cstring>

#include "screen/console/cp437_glyphs.h"

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlZ = 26;

// What a key gives on the PC: a scan code (0, then the code), a character
// (kCharacter | byte), or nothing (kNone).
constexpr int kNone = -1;
constexpr int kCharacter = 0x1000;
constexpr int Char(int byte) { return kCharacter | byte; }

// The PC BIOS codes of a key plain, with Shift, with Ctrl and with Alt. Of
// two modifiers Alt counts before Ctrl and Ctrl before Shift, as on the PC.
struct PcCodes {
  int plain, shift, ctrl, alt;
};

// In the order of NamedKey.
constexpr PcCodes kNamedKeyCodes[] = {
    {59, 84, 94, 104},
    {60, 85, 95, 105},
    {61, 86, 96, 106},
    {62, 87, 97, 107},
    {63, 88, 98, 108},
    {64, 89, 99, 109},
    {65, 90, 100, 110},
    {66, 91, 101, 111},
    {67, 92, 102, 112},
    {68, 93, 103, 113},
    {133, 135, 137, 139},
    {134, 136, 138, 140},
    {71, 71, 119, 151},
    {72, 72, 141, 152},
    {73, 73, 132, 153},  // Home Up PgUp
    {75, 75, 115, 155},
    {76, 76, 143, kNone},
    {77, 77, 116, 157},  // Left keypad-5 Right
    {79, 79, 117, 159},
    {80, 80, 145, 160},
    {81, 81, 118, 161},  // End Down PgDn
    {82, 82, 146, 162},
    {83, 83, 147, 163},                   // Ins Del
    {Char(9), 15, 148, 165},              // Tab
    {Char(13), Char(13), Char(10), 28},   // Enter
    {Char(13), Char(13), Char(10), 166},  // keypad Enter
    {Char(8), Char(8), Char(127), 14},    // Backspace
    {Char(27), Char(27), Char(27), 1},    // Esc
    {Char('*'), Char('*'), 150, 55},
    {Char('-'), Char('-'), 142, 74},
    {Char('+'), Char('+'), 144, 78},
    {Char('/'), Char('/'), 149, 164},
};

void Emit(int code, std::vector<int>& keys) {
  if (code == kNone) return;
  if ((code & kCharacter) != 0) {
    keys.push_back(code & 0xFF);
  } else {
    keys.push_back(0);
    keys.push_back(code);
  }
}

void EmitNamed(NamedKey key, int modifiers, std::vector<int>& keys) {
  const PcCodes& codes = kNamedKeyCodes[static_cast<std::size_t>(key)];
  if ((modifiers & (MOD_ALT | MOD_META)) != 0)
    Emit(codes.alt, keys);
  else if ((modifiers & MOD_CTRL) != 0)
    Emit(codes.ctrl, keys);
  else if ((modifiers & MOD_SHIFT) != 0)
    Emit(codes.shift, keys);
  else
    Emit(codes.plain, keys);
}

// Alt with a character key: the scan code of the key that types it, shifted
// or not (Alt+Q and Alt+q alike are 16).
int AltCharacterCode(std::uint8_t byte) {
  static constexpr const char* kRows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static constexpr int kRowStarts[] = {16, 30, 43};
  static constexpr const char kShifted[] = "{}:\"~|<>?";
  static constexpr const char kUnshifted[] = "[];'`\\,./";
  static constexpr const char kDigitRow[] = "1234567890-=";
  static constexpr const char kDigitRowShifted[] = "!@#$%^&*()_+";
  std::uint8_t c = byte >= 'A' && byte <= 'Z' ? static_cast<std::uint8_t>(byte - 'A' + 'a') : byte;
  if (const char* at = std::strchr(kShifted, c); at != nullptr && c != 0)
    c = static_cast<std::uint8_t>(kUnshifted[at - kShifted]);
  if (c == 0) return kNone;
  for (int row = 0; row < 3; ++row)
    if (const char* at = std::strchr(kRows[row], c); at != nullptr)
      return kRowStarts[row] + static_cast<int>(at - kRows[row]);
  if (const char* at = std::strchr(kDigitRow, c); at != nullptr)
    return 120 + static_cast<int>(at - kDigitRow);
  if (const char* at = std::strchr(kDigitRowShifted, c); at != nullptr)
    return 120 + static_cast<int>(at - kDigitRowShifted);
  if (c == ' ') return Char(' ');  // the PC gives Alt+Space as a space
  return kNone;
}

// Esc followed by one byte: Alt with that key.
void EmitAlt(std::uint8_t byte, std::vector<int>& keys) {
  switch (byte) {
    case kCtrlC: keys.push_back(DECODED_BREAK); return;
    case '\r': EmitNamed(NamedKey::Enter, MOD_ALT, keys); return;
    case '\t': EmitNamed(NamedKey::Tab, MOD_ALT, keys); return;
    case 8:
    case 127: EmitNamed(NamedKey::Backspace, MOD_ALT, keys); return;
    default: break;
  }
  if (byte >= 32 && byte < 127) Emit(AltCharacterCode(byte), keys);
  // Alt with any other control key has no code.
}

// Ctrl with a character key, where the PC has a code for it.
void EmitCtrlCharacter(char32_t c, std::vector<int>& keys) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c == 'c') {
    keys.push_back(DECODED_BREAK);
  } else if (c == 'z') {
    keys.push_back(DECODED_SUSPEND);
  } else if ((c >= 'a' && c <= 'z') || c == '[' || c == '\\' || c == ']') {
    keys.push_back(static_cast<int>(c & 0x1F));
  } else if (c == '6' || c == '^') {
    keys.push_back(30);
  } else if (c == '-' || c == '_') {
    keys.push_back(31);
  } else if (c == '2' || c == '@') {
    Emit(3, keys);  // Ctrl+2 is 0, 3 on the PC
  }
}

// A key given as its character and modifiers (xterm's CSI 27 ; m ; c ~ and
// the CSI c ; m u form).
void EmitModifiedCharacter(int character, int modifiers, std::vector<int>& keys) {
  switch (character) {
    case 9: EmitNamed(NamedKey::Tab, modifiers, keys); return;
    case 13: EmitNamed(NamedKey::Enter, modifiers, keys); return;
    case 27: EmitNamed(NamedKey::Escape, modifiers, keys); return;
    case 8:
    case 127: EmitNamed(NamedKey::Backspace, modifiers, keys); return;
    default: break;
  }
  if (character < 32 || character > 0x10FFFF) return;
  const auto c = static_cast<char32_t>(character);
  if ((modifiers & (MOD_ALT | MOD_META)) != 0) {
    if (c < 127) Emit(AltCharacterCode(static_cast<std::uint8_t>(c)), keys);
  } else if ((modifiers & MOD_CTRL) != 0) {
    EmitCtrlCharacter(c, keys);
  } else {
    const int byte = UnicodeToCp437(c);
    if (byte >= 0) keys.push_back(byte);
  }
}

// A parameter list of plain numbers ("1;5", ";2", "27;5;13"); sub-parameters
// after ':' are skipped. Anything else (private markers, intermediates) makes
// it no key: reports and answers have those.
struct Parameters {
  int values[4] = {-1, -1, -1, -1};  // -1: left out
  int count = 0;
  bool plain = true;
};

Parameters ParseParameters(const std::uint8_t* bytes, int length) {
  Parameters p;
  bool inSub = false;
  for (int i = 0; i < length; ++i) {
    const std::uint8_t b = bytes[i];
    if (p.count == 0) p.count = 1;
    if (b == ';') {
      inSub = false;
      if (++p.count > 4) p.plain = false;
    } else if (b == ':') {
      inSub = true;
    } else if (b >= '0' && b <= '9') {
      if (inSub || p.count > 4) continue;
      int& v = p.values[p.count - 1];
      if (v < 0) v = 0;
      if (v < 100000) v = v * 10 + (b - '0');
    } else {
      p.plain = false;
    }
  }
  return p;
}

// xterm's modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...) as bits; -1 for
// one the PC has no keys for.
int ModifiersOf(int parameter) {
  if (parameter < 0) return 0;
  if (parameter < 1 || parameter > 16) return -1;
  return parameter - 1;
}

// ESC [ n ~ (rxvt ends the same keys in ^ $ @ with modifiers). The keys
// numbered 25 to 34 are what rxvt and the Linux console send for Shift with
// F3 to F10.
bool TildeKey(int number, NamedKey& key, int& modifiers) {
  switch (number) {
    case 1:
    case 7: key = NamedKey::Home; return true;
    case 4:
    case 8: key = NamedKey::End; return true;
    case 2: key = NamedKey::Insert; return true;
    case 3: key = NamedKey::Delete; return true;
    case 5: key = NamedKey::PageUp; return true;
    case 6: key = NamedKey::PageDown; return true;
    case 23: key = NamedKey::F11; return true;
    case 24: key = NamedKey::F12; return true;
    default: break;
  }
  static constexpr int kFunctionNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  static constexpr int kShiftedNumbers[] = {0, 0, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int f = 0; f < 10; ++f) {
    if (number == kFunctionNumbers[f] || number == kShiftedNumbers[f]) {
      key = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + f);
      if (number == kShiftedNumbers[f]) modifiers |= MOD_SHIFT;
      return true;
    }
  }
  return false;
}

// Final bytes shared by ESC [ and ESC O: cursor keys, Home, End, the keypad's
// middle key, F1..F4.
bool LetterKey(std::uint8_t final, NamedKey& key) {
  switch (final) {
    case 'A': key = NamedKey::Up; return true;
    case 'B': key = NamedKey::Down; return true;
    case 'C': key = NamedKey::Right; return true;
    case 'D': key = NamedKey::Left; return true;
    case 'H': key = NamedKey::Home; return true;
    case 'F': key = NamedKey::End; return true;
    case 'E':
    case 'G': key = NamedKey::Begin; return true;
    case 'P': key = NamedKey::F1; return true;
    case 'Q': key = NamedKey::F2; return true;
    case 'R': key = NamedKey::F3; return true;
    case 'S': key = NamedKey::F4; return true;
    default: return false;
  }
}

// rxvt's lower-case finals: Shift (ESC [) or Ctrl (ESC O) with a cursor key.
bool RxvtCursorKey(std::uint8_t final, NamedKey& key) {
  return final >= 'a' && final <= 'd' && LetterKey(static_cast<std::uint8_t>(final - 'a' + 'A'), key);
}

int AltBit(const KeyDecoder& d) { return d.altPrefix ? MOD_ALT : 0; }

bool LookUpKnown(const KeyDecoder& d, std::vector<int>& keys) {
  if (d.rawOverflow) return false;
  for (const KnownSequence& known : d.known) {
    if (known.bytes.size() == static_cast<std::size_t>(d.rawLength) &&
        std::memcmp(known.bytes.data(), d.raw.data(), known.bytes.size()) == 0) {
      EmitNamed(known.key, known.modifiers | AltBit(d), keys);
      return true;
    }
  }
  return false;
}

void StartPaste(KeyDecoder& d) {
  d.state = DecoderState::Paste;
  d.pasteMatched = 0;
  d.utf8 = Utf8Reader{};
}

// A whole ESC [ ... final sequence.
void FinishCsi(KeyDecoder& d, std::vector<int>& keys) {
  d.state = DecoderState::Ground;
  if (d.rawOverflow || LookUpKnown(d, keys)) return;
  const std::uint8_t final = d.raw[static_cast<std::size_t>(d.rawLength - 1)];
  const Parameters p = ParseParameters(d.raw.data() + 2, d.rawLength - 3);
  if (!p.plain) return;
  NamedKey key{};
  int modifiers = 0;
  bool numbered = false;  // the key is the first parameter, as in ESC [ 5 ~
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    const int number = p.values[0];
    if (final == '~' && number == 200 && p.count == 1) {
      StartPaste(d);
      return;
    }
    if (final == '~' && number == 27 && p.count == 3) {
      const int m = ModifiersOf(p.values[1]);
      if (m >= 0) EmitModifiedCharacter(p.values[2], m | AltBit(d), keys);
      return;
    }
    if (!TildeKey(number, key, modifiers)) return;
    if (final == '^') modifiers |= MOD_CTRL;
    if (final == '$') modifiers |= MOD_SHIFT;
    if (final == '@') modifiers |= MOD_CTRL | MOD_SHIFT;
    numbered = true;
  } else if (final == 'u') {
    if (p.count < 1 || p.count > 2) return;
    const int m = ModifiersOf(p.values[1]);
    if (m >= 0) EmitModifiedCharacter(p.values[0], m | AltBit(d), keys);
    return;
  } else if (final == 'Z') {
    key = NamedKey::Tab;
    modifiers = MOD_SHIFT;
  } else if (RxvtCursorKey(final, key)) {
    modifiers = MOD_SHIFT;
  } else if (!LetterKey(final, key)) {
    return;  // focus reports (I, O) and every other control sequence
  }
  // Other keys carry no first parameter but 1. A cursor position report
  // (row ; column R) carries the row, so only its row-1 cases with a column
  // of 2 to 16 pass for F3 with modifiers, as they do in xterm itself.
  if (p.count > 2 || (!numbered && p.values[0] >= 0 && p.values[0] != 1)) return;
  const int m = p.count == 2 ? ModifiersOf(p.values[1]) : 0;
  if (m < 0) return;
  EmitNamed(key, modifiers | m | AltBit(d), keys);
}

// A whole ESC O [modifier] final sequence.
void FinishSs3(KeyDecoder& d, std::vector<int>& keys) {
  d.state = DecoderState::Ground;
  if (d.rawOverflow || LookUpKnown(d, keys)) return;
  const std::uint8_t final = d.raw[static_cast<std::size_t>(d.rawLength - 1)];
  const Parameters p = ParseParameters(d.raw.data() + 2, d.rawLength - 3);
  if (!p.plain || p.count > 2 || (p.count == 2 && p.values[0] > 1)) return;
  int modifiers = ModifiersOf(p.count == 2 ? p.values[1] : p.values[0]);
  if (modifiers < 0) return;
  modifiers |= AltBit(d);
  NamedKey key{};
  if (LetterKey(final, key)) {
    EmitNamed(key, modifiers, keys);
    return;
  }
  if (RxvtCursorKey(final, key)) {
    EmitNamed(key, modifiers | MOD_CTRL, keys);
    return;
  }
  // The keypad in its application mode.
  switch (final) {
    case 'M': EmitNamed(NamedKey::KeypadEnter, modifiers, keys); return;
    case 'j': EmitNamed(NamedKey::KeypadStar, modifiers, keys); return;
    case 'k': EmitNamed(NamedKey::KeypadPlus, modifiers, keys); return;
    case 'm': EmitNamed(NamedKey::KeypadMinus, modifiers, keys); return;
    case 'o': EmitNamed(NamedKey::KeypadSlash, modifiers, keys); return;
    default: break;
  }
  const char* const kKeypad = "l,n.p0q1r2s3t4u5v6w7x8y9X=";
  for (const char* k = kKeypad; *k != '\0'; k += 2)
    if (final == static_cast<std::uint8_t>(k[0]) && (modifiers & (MOD_ALT | MOD_META)) == 0)
      keys.push_back(static_cast<std::uint8_t>(k[1]));
}

bool StartsString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

void Remember(KeyDecoder& d, std::uint8_t byte) {
  if (d.rawLength < static_cast<int>(d.raw.size()))
    d.raw[static_cast<std::size_t>(d.rawLength++)] = byte;
  else
    d.rawOverflow = true;
}

void EnterEscape(KeyDecoder& d, long nowMs) {
  d.state = DecoderState::Escape;
  d.sequenceSince = nowMs;
}

void StartSequence(KeyDecoder& d, std::uint8_t introducer) {
  d.state = introducer == '['   ? DecoderState::Csi
            : introducer == 'O' ? DecoderState::Ss3
                                : DecoderState::String;
  d.introducer = introducer;
  d.committed = false;
  d.rawLength = 0;
  d.rawOverflow = false;
  d.sequenceBytes = 2;
  Remember(d, kEscape);
  Remember(d, introducer);
}

// An introducer that nothing followed in time, or that a byte which cannot
// go on with it followed: Alt with that key (an earlier Esc is the Esc key).
void IntroducerAsAlt(KeyDecoder& d, std::vector<int>& keys) {
  if (d.altPrefix) keys.push_back(27);
  d.altPrefix = false;
  EmitAlt(d.introducer, keys);
  d.state = DecoderState::Ground;
}

// Starts a UTF-8 character; the bounds rule out overlong forms, surrogates
// and code points beyond U+10FFFF.
bool StartUtf8(Utf8Reader& r, std::uint8_t lead) {
  r.lowestNext = 0x80;
  r.highestNext = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    r.codePoint = lead & 0x1F;
    r.continuationsLeft = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    r.codePoint = lead & 0x0F;
    r.continuationsLeft = 2;
    if (lead == 0xE0) r.lowestNext = 0xA0;
    if (lead == 0xED) r.highestNext = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    r.codePoint = lead & 0x07;
    r.continuationsLeft = 3;
    if (lead == 0xF0) r.lowestNext = 0x90;
    if (lead == 0xF4) r.highestNext = 0x8F;
  } else {
    r.continuationsLeft = 0;
    return false;
  }
  return true;
}

// One more byte of a character: false when it does not belong to it.
bool ContinueUtf8(Utf8Reader& r, std::uint8_t byte) {
  if (byte < r.lowestNext || byte > r.highestNext) {
    r.continuationsLeft = 0;
    return false;
  }
  r.codePoint = (r.codePoint << 6) | (byte & 0x3F);
  r.lowestNext = 0x80;
  r.highestNext = 0xBF;
  --r.continuationsLeft;
  return true;
}

void FeedGround(KeyDecoder& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  d.altPrefix = false;
  switch (byte) {
    case kEscape: EnterEscape(d, nowMs); return;
    case kCtrlC: keys.push_back(DECODED_BREAK); return;
    case kCtrlZ: keys.push_back(DECODED_SUSPEND); return;
    case 127:
    case 8: keys.push_back(8); return;
    case 0: return;  // would pose as the first half of a key without a character
    default: break;
  }
  if (byte < 0x80) {
    keys.push_back(byte);  // Enter is 13, Ctrl+J 10, Tab and the other Ctrl keys themselves
  } else if (StartUtf8(d.utf8, byte)) {
    d.dropCharacter = false;
    d.state = DecoderState::Utf8;
  }  // a byte that starts no character is dropped
}

// Esc, then this byte.
bool FeedEscape(KeyDecoder& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  if (byte == kEscape) {
    // Esc Esc: the first is the Esc key unless the second begins a sequence.
    if (d.altPrefix) keys.push_back(27);
    d.altPrefix = true;
    d.sequenceSince = nowMs;
    return true;
  }
  if (byte == '[' || byte == 'O' || StartsString(byte)) {
    StartSequence(d, byte);
    return true;
  }
  d.state = DecoderState::Ground;
  if (d.altPrefix) keys.push_back(27);
  d.altPrefix = false;
  d.rawLength = 0;
  d.rawOverflow = false;
  Remember(d, kEscape);
  Remember(d, byte);
  if (LookUpKnown(d, keys)) return true;
  if (byte < 0x80) {
    EmitAlt(byte, keys);
  } else if (StartUtf8(d.utf8, byte)) {
    d.dropCharacter = true;  // Alt with a character beyond ASCII has no code
    d.state = DecoderState::Utf8;
  }
  return true;
}

bool FeedCsiOrSs3(KeyDecoder& d, std::uint8_t byte, std::vector<int>& keys) {
  const bool csi = d.state == DecoderState::Csi;
  if (byte < 0x20 || byte > 0x7E) {
    if (!d.committed)
      IntroducerAsAlt(d, keys);
    else
      d.state = DecoderState::Ground;  // broken off: dropped whole
    return false;
  }
  const bool first = !d.committed;
  d.committed = true;
  if (csi && first && byte == '[') {
    d.state = DecoderState::CsiLinux;
    return true;
  }
  if (csi && first && byte == 'M') {
    d.state = DecoderState::Mouse;  // Esc [ M and three bytes: a mouse report
    d.mouseBytesLeft = 3;
    d.mouseLead = false;
    return true;
  }
  Remember(d, byte);
  // rxvt ends its shifted keys with '$' (ESC [ 1 1 $), a byte that elsewhere
  // only leads on to the final one.
  bool onlyDigits = csi && d.rawLength > 3;
  for (int i = 2; onlyDigits && i < d.rawLength - 1; ++i)
    onlyDigits = d.raw[static_cast<std::size_t>(i)] >= '0' && d.raw[static_cast<std::size_t>(i)] <= '9';
  if (byte == '$' && onlyDigits) {
    FinishCsi(d, keys);
    return true;
  }
  if (byte >= 0x40) {
    if (csi)
      FinishCsi(d, keys);
    else
      FinishSs3(d, keys);
  }
  return true;
}

bool FeedMouse(KeyDecoder& d, std::uint8_t byte) {
  if (d.mouseLead) {
    d.mouseLead = false;
    // A coordinate beyond 95 in UTF-8 mouse mode takes two bytes.
    if (byte >= 0x80 && byte <= 0xBF) {
      if (--d.mouseBytesLeft == 0) d.state = DecoderState::Ground;
      return true;
    }
    if (--d.mouseBytesLeft == 0) {
      d.state = DecoderState::Ground;
      return false;
    }
  }
  if (byte < 0x20) {
    d.state = DecoderState::Ground;  // no report has these: broken off
    return false;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    d.mouseLead = true;
    return true;
  }
  if (--d.mouseBytesLeft == 0) d.state = DecoderState::Ground;
  return true;
}

bool FeedString(KeyDecoder& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  if (d.state == DecoderState::StringEscape) {
    if (byte == '\\') {
      d.state = DecoderState::Ground;  // the string terminator, Esc backslash
      return true;
    }
    // Any other Esc breaks the string off and begins a sequence of its own.
    d.altPrefix = false;
    EnterEscape(d, nowMs);
    return false;
  }
  const bool breaksOff = byte == kEscape || byte == kCtrlC || byte == kCtrlZ || byte == 0x18;
  if (!d.committed) {
    if (breaksOff && byte != kEscape) {
      IntroducerAsAlt(d, keys);
      return false;
    }
    d.committed = true;
  }
  if (byte == 7) {
    d.state = DecoderState::Ground;  // BEL ends it, as xterm allows
  } else if (byte == kEscape) {
    d.state = DecoderState::StringEscape;
  } else if (breaksOff) {
    d.state = DecoderState::Ground;  // CAN, SUB (Ctrl-Z) and Ctrl-C end it and are read
    return false;
  }
  return true;
}

void PasteContent(KeyDecoder& d, std::uint8_t byte, std::vector<int>& keys) {
  if (d.utf8.continuationsLeft > 0) {
    if (ContinueUtf8(d.utf8, byte)) {
      if (d.utf8.continuationsLeft == 0) {
        const int cp437 = UnicodeToCp437(d.utf8.codePoint);
        if (cp437 >= 32) keys.push_back(DECODED_PASTED | cp437);
      }
      return;
    }
  }
  if (byte >= 32 && byte < 127)
    keys.push_back(DECODED_PASTED | byte);
  else if (byte >= 0x80)
    StartUtf8(d.utf8, byte);
  // control bytes in a paste are dropped: they would act as keys
}

void FeedPaste(KeyDecoder& d, std::uint8_t byte, std::vector<int>& keys) {
  static constexpr char kEnd[] = "\x1b[201~";
  constexpr int kEndLength = sizeof kEnd - 1;
  if (byte == static_cast<std::uint8_t>(kEnd[d.pasteMatched])) {
    if (++d.pasteMatched == kEndLength) d.state = DecoderState::Ground;
    return;
  }
  // What looked like the end marker was pasted text.
  for (int i = 0; i < d.pasteMatched; ++i) PasteContent(d, static_cast<std::uint8_t>(kEnd[i]), keys);
  d.pasteMatched = 0;
  if (byte == kEscape) {
    d.pasteMatched = 1;
    return;
  }
  PasteContent(d, byte, keys);
}

bool FeedUtf8(KeyDecoder& d, std::uint8_t byte, std::vector<int>& keys) {
  if (!ContinueUtf8(d.utf8, byte)) {
    d.state = DecoderState::Ground;
    return false;
  }
  if (d.utf8.continuationsLeft == 0) {
    d.state = DecoderState::Ground;
    const int cp437 = UnicodeToCp437(d.utf8.codePoint);
    if (cp437 >= 0 && !d.dropCharacter) keys.push_back(cp437);
  }
  return true;
}

// Reads the byte in the current state; false when the state has ended
// without it and the byte must be read again in the new one.
bool FeedInState(KeyDecoder& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  switch (d.state) {
    case DecoderState::Ground: FeedGround(d, byte, nowMs, keys); return true;
    case DecoderState::Escape: return FeedEscape(d, byte, nowMs, keys);
    case DecoderState::Csi:
    case DecoderState::Ss3: return FeedCsiOrSs3(d, byte, keys);
    case DecoderState::CsiLinux:
      d.state = DecoderState::Ground;
      if (byte >= 'A' && byte <= 'E') {
        EmitNamed(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (byte - 'A')), AltBit(d), keys);
        return true;
      }
      return byte >= 0x40 && byte <= 0x7E;
    case DecoderState::Mouse: return FeedMouse(d, byte);
    case DecoderState::String:
    case DecoderState::StringEscape: return FeedString(d, byte, nowMs, keys);
    case DecoderState::Paste: FeedPaste(d, byte, keys); return true;
    case DecoderState::Utf8: return FeedUtf8(d, byte, keys);
  }
  return true;
}

// The states of a sequence under way, which the report limits bound.
bool InReport(const KeyDecoder& d) {
  switch (d.state) {
    case DecoderState::Csi:
    case DecoderState::Ss3:
    case DecoderState::String: return d.committed;
    case DecoderState::CsiLinux:
    case DecoderState::Mouse:
    case DecoderState::StringEscape: return true;
    default: return false;
  }
}

}  // namespace

void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  // A byte arriving after a deadline must not join what has timed out; one
  // arriving by the deadline still does.
  const long deadline = KeyDecoderDeadline(decoder);
  if (deadline >= 0 && nowMs > deadline) FeedKeyTime(decoder, nowMs, keys);
  if (InReport(decoder) && decoder.sequenceBytes >= REPORT_BYTE_LIMIT) decoder.state = DecoderState::Ground;
  if (InReport(decoder) || decoder.state == DecoderState::Csi || decoder.state == DecoderState::Ss3 ||
      decoder.state == DecoderState::String)
    ++decoder.sequenceBytes;
  // Each state that hands the byte on ends nearer the ground state, which
  // takes every byte.
  for (int pass = 0; pass < 4 && !FeedInState(decoder, byte, nowMs, keys); ++pass) {
  }
  decoder.lastByteMs = nowMs;
}

void FeedKeyTime(KeyDecoder& decoder, long nowMs, std::vector<int>& keys) {
  const long deadline = KeyDecoderDeadline(decoder);
  if (deadline < 0 || nowMs < deadline) return;
  switch (decoder.state) {
    case DecoderState::Escape:
      if (decoder.altPrefix) keys.push_back(27);
      keys.push_back(27);
      break;
    case DecoderState::Csi:
    case DecoderState::Ss3:
    case DecoderState::String:
      if (!decoder.committed) {
        IntroducerAsAlt(decoder, keys);
        return;
      }
      break;
    default: break;  // an unfinished sequence or paste is dropped
  }
  decoder.altPrefix = false;
  decoder.state = DecoderState::Ground;
}

long KeyDecoderDeadline(const KeyDecoder& decoder) {
  switch (decoder.state) {
    case DecoderState::Escape: return decoder.lastByteMs + decoder.escapeDelayMs;
    case DecoderState::Csi:
    case DecoderState::Ss3:
    case DecoderState::String:
      if (!decoder.committed) return decoder.lastByteMs + decoder.escapeDelayMs;
      return decoder.sequenceSince + REPORT_TIME_LIMIT_MS;
    case DecoderState::CsiLinux:
    case DecoderState::Mouse:
    case DecoderState::StringEscape: return decoder.sequenceSince + REPORT_TIME_LIMIT_MS;
    case DecoderState::Paste: return decoder.lastByteMs + PASTE_PAUSE_LIMIT_MS;
    case DecoderState::Ground:
    case DecoderState::Utf8: break;
  }
  return -1;
}

long EscapeDelayFrom(const char* text) {
  if (text == nullptr || *text < '0' || *text > '9') return ESCAPE_DELAY_MS;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value > 10000) return ESCAPE_DELAY_MS;
  return value;
}
