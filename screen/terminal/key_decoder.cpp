#include "screen/terminal/key_decoder.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "base/ascii_case.h"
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
  std::uint8_t c = static_cast<std::uint8_t>(AsciiLower(static_cast<char>(byte)));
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
  if (c < 0x80) c = static_cast<char32_t>(AsciiLower(static_cast<char>(c)));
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

// The sequences, as data. Each table's keys are NamedKey values; the checks
// after them hold each table to the enum and to itself.

// ESC [ n ~ (rxvt ends the same keys in ^ $ @ with modifiers). The keys
// numbered 25 to 34 are what rxvt and the Linux console send for Shift with
// F3 to F10.
struct NumberedKey {
  int number;
  NamedKey key;
  std::uint8_t modifiers;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, NamedKey::Home, 0},         {7, NamedKey::Home, 0},        {4, NamedKey::End, 0},
    {8, NamedKey::End, 0},          {2, NamedKey::Insert, 0},      {3, NamedKey::Delete, 0},
    {5, NamedKey::PageUp, 0},       {6, NamedKey::PageDown, 0},    {11, NamedKey::F1, 0},
    {12, NamedKey::F2, 0},          {13, NamedKey::F3, 0},         {14, NamedKey::F4, 0},
    {15, NamedKey::F5, 0},          {17, NamedKey::F6, 0},         {18, NamedKey::F7, 0},
    {19, NamedKey::F8, 0},          {20, NamedKey::F9, 0},         {21, NamedKey::F10, 0},
    {23, NamedKey::F11, 0},         {24, NamedKey::F12, 0},        {25, NamedKey::F3, MOD_SHIFT},
    {26, NamedKey::F4, MOD_SHIFT},  {28, NamedKey::F5, MOD_SHIFT}, {29, NamedKey::F6, MOD_SHIFT},
    {31, NamedKey::F7, MOD_SHIFT},  {32, NamedKey::F8, MOD_SHIFT}, {33, NamedKey::F9, MOD_SHIFT},
    {34, NamedKey::F10, MOD_SHIFT},
};

// A final byte and the key it ends.
struct FinalKey {
  std::uint8_t final;
  NamedKey key;
};
// Finals shared by ESC [ and ESC O: cursor keys, Home, End, the keypad's
// middle key, F1..F4.
constexpr FinalKey kLetterKeys[] = {
    {'A', NamedKey::Up},   {'B', NamedKey::Down}, {'C', NamedKey::Right}, {'D', NamedKey::Left},
    {'H', NamedKey::Home}, {'F', NamedKey::End},  {'E', NamedKey::Begin}, {'G', NamedKey::Begin},
    {'P', NamedKey::F1},   {'Q', NamedKey::F2},   {'R', NamedKey::F3},    {'S', NamedKey::F4},
};
// ESC O in the keypad's application mode: the keys that are NamedKeys...
constexpr FinalKey kKeypadKeys[] = {
    {'M', NamedKey::KeypadEnter}, {'j', NamedKey::KeypadStar},  {'k', NamedKey::KeypadPlus},
    {'m', NamedKey::KeypadMinus}, {'o', NamedKey::KeypadSlash},
};
// ...and the ones that type their character.
struct FinalCharacter {
  std::uint8_t final;
  char character;
};
constexpr FinalCharacter kKeypadCharacters[] = {
    {'l', ','}, {'n', '.'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};
// The Linux console's ESC [ [ A..E.
constexpr FinalKey kLinuxConsoleKeys[] = {
    {'A', NamedKey::F1}, {'B', NamedKey::F2}, {'C', NamedKey::F3}, {'D', NamedKey::F4}, {'E', NamedKey::F5},
};

// What begins a sequence or a string: the byte after an Esc, and the 8-bit
// C1 control that stands for both.
enum class Introducer : std::uint8_t { Csi, Ss3, Osc, Dcs, Sos, Pm, Apc, Count };
struct IntroducerForms {
  std::uint8_t afterEscape, c1;
};
// In the order of Introducer.
constexpr IntroducerForms kIntroducers[] = {
    {'[', 0x9B}, {'O', 0x8F}, {']', 0x9D}, {'P', 0x90}, {'X', 0x98}, {'^', 0x9E}, {'_', 0x9F},
};
// The C1 string terminator, whose 7-bit form is ESC backslash.
constexpr std::uint8_t kStringTerminator = 0x9C;

template <typename Row, std::size_t N, typename Key>
constexpr bool KeysUnique(const Row (&rows)[N], Key Row::*key) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (rows[i].*key == rows[j].*key) return false;
  return true;
}
template <std::size_t N>
constexpr bool NamesOnlyKeys(const FinalKey (&rows)[N]) {
  for (const FinalKey& row : rows)
    if (row.key >= NamedKey::Count) return false;
  return true;
}
// Every function key has its number, so no F key is left to the terminal's
// description alone.
constexpr bool EveryFunctionKeyNumbered() {
  for (int f = 0; f < 12; ++f) {
    bool found = false;
    for (const NumberedKey& row : kNumberedKeys)
      found = found || (row.key == static_cast<NamedKey>(f) && row.modifiers == 0);
    if (!found) return false;
  }
  return true;
}

static_assert(std::size(kNamedKeyCodes) == static_cast<std::size_t>(NamedKey::Count),
              "one row of PC codes for every NamedKey");
static_assert(std::size(kIntroducers) == static_cast<std::size_t>(Introducer::Count),
              "one row of forms for every Introducer");
static_assert(KeysUnique(kNumberedKeys, &NumberedKey::number) && EveryFunctionKeyNumbered());
static_assert(KeysUnique(kLetterKeys, &FinalKey::final) && NamesOnlyKeys(kLetterKeys));
static_assert(KeysUnique(kKeypadKeys, &FinalKey::final) && NamesOnlyKeys(kKeypadKeys));
static_assert(KeysUnique(kKeypadCharacters, &FinalCharacter::final));
static_assert(KeysUnique(kLinuxConsoleKeys, &FinalKey::final) && NamesOnlyKeys(kLinuxConsoleKeys));
static_assert(KeysUnique(kIntroducers, &IntroducerForms::afterEscape) &&
              KeysUnique(kIntroducers, &IntroducerForms::c1));

template <std::size_t N>
bool FindFinal(const FinalKey (&rows)[N], std::uint8_t final, NamedKey& key) {
  for (const FinalKey& row : rows)
    if (row.final == final) {
      key = row.key;
      return true;
    }
  return false;
}

bool TildeKey(int number, NamedKey& key, int& modifiers) {
  for (const NumberedKey& row : kNumberedKeys)
    if (row.number == number) {
      key = row.key;
      modifiers |= row.modifiers;
      return true;
    }
  return false;
}

bool LetterKey(std::uint8_t final, NamedKey& key) { return FindFinal(kLetterKeys, final, key); }

// rxvt's lower-case finals: Shift (ESC [) or Ctrl (ESC O) with a cursor key.
bool RxvtCursorKey(std::uint8_t final, NamedKey& key) {
  return final >= 'a' && final <= 'd' &&
         LetterKey(static_cast<std::uint8_t>(AsciiUpper(static_cast<char>(final))), key);
}

// The introducer an Esc with this byte begins, or Count.
Introducer IntroducerAfterEscape(std::uint8_t byte) {
  for (std::size_t i = 0; i < std::size(kIntroducers); ++i)
    if (kIntroducers[i].afterEscape == byte) return static_cast<Introducer>(i);
  return Introducer::Count;
}
Introducer IntroducerOfC1(char32_t control) {
  for (std::size_t i = 0; i < std::size(kIntroducers); ++i)
    if (kIntroducers[i].c1 == control) return static_cast<Introducer>(i);
  return Introducer::Count;
}

// The parser's states.
enum class DecoderState : std::uint8_t {
  Ground,
  Escape,        // an Esc, waiting for what follows
  Csi,           // Esc [
  CsiLinux,      // Esc [ [
  Ss3,           // Esc O
  Mouse,         // the three bytes of Esc [ M
  String,        // OSC, DCS, SOS, PM or APC, to its end
  StringEscape,  // an Esc inside a string: the terminator Esc \ or a new sequence
  Paste,         // between Esc [ 200 ~ and Esc [ 201 ~
  Utf8,          // a character in progress
  AfterEscape,   // an Esc given as the Esc key: what follows may still begin a paste
};

// A UTF-8 character in progress.
struct Utf8Reader {
  char32_t codePoint = 0;
  int continuationsLeft = 0;
  std::uint8_t lowestNext = 0x80, highestNext = 0xBF;  // bounds of the next byte
};

}  // namespace

struct KeyParser {
  // Copied from the decoder at every call.
  long escapeDelayMs = ESCAPE_DELAY_MS;
  const std::vector<KnownSequence>* known = nullptr;

  DecoderState state = DecoderState::Ground;
  long lastByteMs = 0;          // when the latest byte arrived
  long sequenceSince = 0;       // when the Esc that began the sequence arrived
  long backlogSince = -1;       // when the bytes still waiting behind a full read arrived
  bool altPrefix = false;       // an Esc came before the sequence's own Esc: Alt
  bool introducerOnly = false;  // only Esc and the introducer so far: may be Alt with it
  Introducer introducer = Introducer::Csi;
  // The sequence from its Esc, for the lookup and the parameters.
  std::array<std::uint8_t, 32> raw{};
  int rawLength = 0;
  bool rawOverflow = false;
  int mouseBytesLeft = 0;
  bool mouseLead = false;  // a coordinate's first byte may begin a UTF-8 pair
  // Bytes that may be a paste's end marker (or, after a lone Esc, its start).
  std::array<std::uint8_t, 8> held{};
  int heldLength = 0;
  bool pastePaused = false;    // the paste has paused long enough for an Esc to end it
  bool dropCharacter = false;  // the character in progress had Alt: no code
  Utf8Reader utf8;
};

namespace {

using Parser = KeyParser;

int AltBit(const Parser& d) { return d.altPrefix ? MOD_ALT : 0; }

bool LookUpKnown(const Parser& d, std::vector<int>& keys) {
  if (d.rawOverflow || d.known == nullptr) return false;
  for (const KnownSequence& known : *d.known) {
    if (known.bytes.size() == static_cast<std::size_t>(d.rawLength) &&
        std::memcmp(known.bytes.data(), d.raw.data(), known.bytes.size()) == 0) {
      EmitNamed(known.key, known.modifiers | AltBit(d), keys);
      return true;
    }
  }
  return false;
}

void StartPaste(Parser& d) {
  d.state = DecoderState::Paste;
  d.heldLength = 0;
  d.pastePaused = false;
  d.utf8 = Utf8Reader{};
}

// A whole ESC [ ... final sequence.
void FinishCsi(Parser& d, std::vector<int>& keys) {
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
void FinishSs3(Parser& d, std::vector<int>& keys) {
  d.state = DecoderState::Ground;
  if (d.rawOverflow || LookUpKnown(d, keys)) return;
  const std::uint8_t final = d.raw[static_cast<std::size_t>(d.rawLength - 1)];
  const Parameters p = ParseParameters(d.raw.data() + 2, d.rawLength - 3);
  if (!p.plain || p.count > 2 || (p.count == 2 && p.values[0] > 1)) return;
  int modifiers = ModifiersOf(p.count == 2 ? p.values[1] : p.values[0]);
  if (modifiers < 0) return;
  modifiers |= AltBit(d);
  NamedKey key{};
  if (LetterKey(final, key) || FindFinal(kKeypadKeys, final, key)) {
    EmitNamed(key, modifiers, keys);
    return;
  }
  if (RxvtCursorKey(final, key)) {
    EmitNamed(key, modifiers | MOD_CTRL, keys);
    return;
  }
  if ((modifiers & (MOD_ALT | MOD_META)) != 0) return;
  for (const FinalCharacter& row : kKeypadCharacters)
    if (row.final == final) keys.push_back(static_cast<std::uint8_t>(row.character));
}

void Remember(Parser& d, std::uint8_t byte) {
  if (d.rawLength < static_cast<int>(d.raw.size()))
    d.raw[static_cast<std::size_t>(d.rawLength++)] = byte;
  else
    d.rawOverflow = true;
}

void EnterEscape(Parser& d, long nowMs) {
  d.state = DecoderState::Escape;
  d.sequenceSince = nowMs;
}

// Begins a sequence or string; introducerOnly where it came as Esc and a
// byte, which may yet be Alt with that byte.
void StartSequence(Parser& d, Introducer introducer, bool introducerOnly) {
  d.state = introducer == Introducer::Csi   ? DecoderState::Csi
            : introducer == Introducer::Ss3 ? DecoderState::Ss3
                                            : DecoderState::String;
  d.introducer = introducer;
  d.introducerOnly = introducerOnly;
  d.rawLength = 0;
  d.rawOverflow = false;
  d.utf8 = Utf8Reader{};
  Remember(d, kEscape);
  Remember(d, kIntroducers[static_cast<std::size_t>(introducer)].afterEscape);
}

// An introducer that nothing followed in time, or that a byte which cannot
// go on with it followed: Alt with that key (an earlier Esc is the Esc key).
void IntroducerAsAlt(Parser& d, std::vector<int>& keys) {
  if (d.altPrefix) keys.push_back(27);
  d.altPrefix = false;
  EmitAlt(kIntroducers[static_cast<std::size_t>(d.introducer)].afterEscape, keys);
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

void Feed(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys);

// Reads the held bytes afresh from the ground state, as they arrived.
void ReleaseHeld(Parser& d, std::vector<int>& keys) {
  const long arrived = d.lastByteMs;
  const std::array<std::uint8_t, 8> held = d.held;
  const int length = d.heldLength;
  d.heldLength = 0;
  d.state = DecoderState::Ground;
  for (int i = 0; i < length; ++i) Feed(d, held[static_cast<std::size_t>(i)], arrived, keys);
}

// Holds one more byte while the held bytes begin one of the markers: true
// while they do (whole: *whole is set), false (and the byte not held) once
// they cannot.
template <std::size_t N>
bool HoldTowards(Parser& d, std::uint8_t byte, const std::string_view (&markers)[N], bool& whole) {
  if (d.heldLength >= static_cast<int>(d.held.size())) return false;
  d.held[static_cast<std::size_t>(d.heldLength++)] = byte;
  const std::string_view held(reinterpret_cast<const char*>(d.held.data()),
                              static_cast<std::size_t>(d.heldLength));
  for (std::string_view marker : markers)
    if (marker.starts_with(held)) {
      whole = marker.size() == held.size();
      return true;
    }
  --d.heldLength;
  return false;
}

// A paste's end marker, in its three forms.
constexpr std::string_view kPasteEnds[] = {"\x1b[201~",
                                           "\x9b"
                                           "201~",
                                           "\xc2\x9b"
                                           "201~"};
// After an Esc given as the Esc key, the rest of a paste's start.
constexpr std::string_view kPasteStartAfterEscape[] = {"[200~"};

void FeedGround(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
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
  } else if (const Introducer c1 = IntroducerOfC1(byte); c1 != Introducer::Count) {
    StartSequence(d, c1, false);
  } else if (StartUtf8(d.utf8, byte)) {
    d.dropCharacter = false;
    d.state = DecoderState::Utf8;
  }  // a byte that starts no character is dropped
}

// Esc, then this byte.
bool FeedEscape(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  if (byte == kEscape) {
    // Esc Esc: the first is the Esc key unless the second begins a sequence.
    if (d.altPrefix) keys.push_back(27);
    d.altPrefix = true;
    d.sequenceSince = nowMs;
    return true;
  }
  if (const Introducer introducer = IntroducerAfterEscape(byte); introducer != Introducer::Count) {
    StartSequence(d, introducer, true);
    return true;
  }
  if (const Introducer c1 = IntroducerOfC1(byte); c1 != Introducer::Count) {
    d.altPrefix = true;  // Esc and a C1 introducer: Alt with what it begins
    StartSequence(d, c1, false);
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

bool FeedCsiOrSs3(Parser& d, std::uint8_t byte, std::vector<int>& keys) {
  const bool csi = d.state == DecoderState::Csi;
  if (byte < 0x20 || byte > 0x7E) {
    if (d.introducerOnly)
      IntroducerAsAlt(d, keys);
    else
      d.state = DecoderState::Ground;  // broken off: dropped whole
    return false;
  }
  const bool first = d.rawLength == 2;
  d.introducerOnly = false;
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

// Three coordinate bytes, whatever they are (a NUL or a control byte is a
// coordinate too); in UTF-8 mouse mode a coordinate beyond 95 takes a pair.
bool FeedMouse(Parser& d, std::uint8_t byte) {
  if (d.mouseLead) {
    d.mouseLead = false;
    const bool pair = byte >= 0x80 && byte <= 0xBF;
    if (--d.mouseBytesLeft == 0) d.state = DecoderState::Ground;
    if (pair) return true;
    if (d.state == DecoderState::Ground) return false;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    d.mouseLead = true;
    return true;
  }
  if (--d.mouseBytesLeft == 0) d.state = DecoderState::Ground;
  return true;
}

// A string is skipped to its end: BEL, ST (Esc backslash, or C1 0x9C raw or
// in UTF-8). CAN, SUB and Ctrl-C end it and are read; any other Esc ends it
// and begins a sequence of its own.
bool FeedString(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  if (d.state == DecoderState::StringEscape) {
    if (byte == '\\') {
      d.state = DecoderState::Ground;
      return true;
    }
    d.altPrefix = false;
    EnterEscape(d, nowMs);
    return false;
  }
  const bool breaksOff = byte == kCtrlC || byte == kCtrlZ || byte == 0x18;
  if (d.introducerOnly) {
    if (breaksOff) {
      IntroducerAsAlt(d, keys);
      return false;
    }
    d.introducerOnly = false;
  }
  if (d.utf8.continuationsLeft > 0) {
    if (ContinueUtf8(d.utf8, byte)) {
      if (d.utf8.continuationsLeft == 0 && d.utf8.codePoint == kStringTerminator)
        d.state = DecoderState::Ground;
      return true;
    }
  }
  if (byte == 7 || byte == kStringTerminator) {
    d.state = DecoderState::Ground;
  } else if (byte == kEscape) {
    d.state = DecoderState::StringEscape;
  } else if (breaksOff) {
    d.state = DecoderState::Ground;
    return false;
  } else if (byte >= 0x80) {
    StartUtf8(d.utf8, byte);
  }
  return true;
}

void PasteContent(Parser& d, std::uint8_t byte, std::vector<int>& keys) {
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

// A paste runs to its end marker, whatever pauses it has. Once it has paused
// for PASTE_PAUSE_MS, a key with an Esc that is not the marker ends it and
// counts, so a paste whose end never comes does not hold the keyboard.
bool FeedPaste(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  if (nowMs - d.lastByteMs >= PASTE_PAUSE_MS) d.pastePaused = true;
  const bool mayBegin =
      d.heldLength > 0 || byte == kEscape || (d.utf8.continuationsLeft == 0 && byte >= 0x80);
  bool whole = false;
  if (mayBegin && HoldTowards(d, byte, kPasteEnds, whole)) {
    if (whole) {
      d.heldLength = 0;
      d.state = DecoderState::Ground;
    }
    return true;
  }
  if (d.pastePaused && d.heldLength > 0 && d.held[0] == kEscape) {
    ReleaseHeld(d, keys);
    return false;
  }
  // What looked like the end marker was pasted text.
  for (int i = 0; i < d.heldLength; ++i) PasteContent(d, d.held[static_cast<std::size_t>(i)], keys);
  d.heldLength = 0;
  if (byte == kEscape || (d.utf8.continuationsLeft == 0 && byte >= 0x80)) {
    if (HoldTowards(d, byte, kPasteEnds, whole)) return true;
  }
  PasteContent(d, byte, keys);
  return true;
}

bool FeedUtf8(Parser& d, std::uint8_t byte, std::vector<int>& keys) {
  if (!ContinueUtf8(d.utf8, byte)) {
    d.state = DecoderState::Ground;
    return false;
  }
  if (d.utf8.continuationsLeft == 0) {
    d.state = DecoderState::Ground;
    if (const Introducer c1 = IntroducerOfC1(d.utf8.codePoint); c1 != Introducer::Count) {
      d.altPrefix = d.dropCharacter;  // an Esc before it: Alt with what it begins
      StartSequence(d, c1, false);
      return true;
    }
    const int cp437 = UnicodeToCp437(d.utf8.codePoint);
    if (cp437 >= 0 && !d.dropCharacter) keys.push_back(cp437);
  }
  return true;
}

// After an Esc given as the Esc key, the bytes that would have made it a
// paste's start are held for a while; the paste they begin is a paste.
bool FeedAfterEscape(Parser& d, std::uint8_t byte, std::vector<int>& keys) {
  bool whole = false;
  if (HoldTowards(d, byte, kPasteStartAfterEscape, whole)) {
    if (whole) StartPaste(d);
    return true;
  }
  ReleaseHeld(d, keys);
  return false;
}

// Reads the byte in the current state; false when the state has ended
// without it and the byte must be read again in the new one.
bool FeedInState(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  switch (d.state) {
    case DecoderState::Ground: FeedGround(d, byte, nowMs, keys); return true;
    case DecoderState::Escape: return FeedEscape(d, byte, nowMs, keys);
    case DecoderState::Csi:
    case DecoderState::Ss3: return FeedCsiOrSs3(d, byte, keys);
    case DecoderState::CsiLinux: {
      d.state = DecoderState::Ground;
      NamedKey key{};
      if (FindFinal(kLinuxConsoleKeys, byte, key)) {
        EmitNamed(key, AltBit(d), keys);
        return true;
      }
      return byte >= 0x40 && byte <= 0x7E;
    }
    case DecoderState::Mouse: return FeedMouse(d, byte);
    case DecoderState::String:
    case DecoderState::StringEscape: return FeedString(d, byte, nowMs, keys);
    case DecoderState::Paste: return FeedPaste(d, byte, nowMs, keys);
    case DecoderState::Utf8: return FeedUtf8(d, byte, keys);
    case DecoderState::AfterEscape: return FeedAfterEscape(d, byte, keys);
  }
  return true;
}

long Deadline(const Parser& d) {
  switch (d.state) {
    case DecoderState::Escape: return d.lastByteMs + d.escapeDelayMs;
    case DecoderState::Csi:
    case DecoderState::Ss3:
    case DecoderState::String: return d.introducerOnly ? d.lastByteMs + INTRODUCER_WAIT_MS : -1;
    case DecoderState::StringEscape: return d.lastByteMs + INTRODUCER_WAIT_MS;
    case DecoderState::AfterEscape: return d.sequenceSince + d.escapeDelayMs + INTRODUCER_WAIT_MS;
    case DecoderState::Paste:
      return d.pastePaused && d.heldLength > 0 && d.held[0] == kEscape ? d.lastByteMs + d.escapeDelayMs : -1;
    case DecoderState::Ground:
    case DecoderState::CsiLinux:
    case DecoderState::Mouse:
    case DecoderState::Utf8: break;  // these wait for their bytes however long
  }
  return -1;
}

// Acts on every deadline that nowMs has reached.
void TimeOut(Parser& d, long nowMs, std::vector<int>& keys) {
  for (int pass = 0; pass < 4; ++pass) {
    const long deadline = Deadline(d);
    if (deadline < 0 || nowMs < deadline) return;
    switch (d.state) {
      case DecoderState::Escape:
        if (d.altPrefix) keys.push_back(27);
        keys.push_back(27);
        d.altPrefix = false;
        d.state = DecoderState::AfterEscape;
        d.heldLength = 0;
        break;
      case DecoderState::Csi:
      case DecoderState::Ss3:
      case DecoderState::String: IntroducerAsAlt(d, keys); break;
      case DecoderState::AfterEscape:
      case DecoderState::Paste: ReleaseHeld(d, keys); break;
      default: d.state = DecoderState::Ground; break;  // a string's Esc with nothing after it
    }
  }
}

void Feed(Parser& d, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  // A byte arriving after a deadline must not join what has timed out; one
  // arriving by the deadline still does.
  const long deadline = Deadline(d);
  if (deadline >= 0 && nowMs > deadline) TimeOut(d, nowMs, keys);
  // Each state that hands the byte on ends nearer the ground state, which
  // takes every byte.
  for (int pass = 0; pass < 4 && !FeedInState(d, byte, nowMs, keys); ++pass) {
  }
  d.lastByteMs = nowMs;
}

Parser& ParserOf(KeyDecoder& decoder, KeyParser* parser) {
  parser->escapeDelayMs = decoder.escapeDelayMs;
  parser->known = &decoder.known;
  return *parser;
}

}  // namespace

KeyDecoder::KeyDecoder() : parser_(std::make_unique<KeyParser>()) {}
KeyDecoder::~KeyDecoder() = default;
KeyDecoder::KeyDecoder(KeyDecoder&&) noexcept = default;
KeyDecoder& KeyDecoder::operator=(KeyDecoder&&) noexcept = default;

void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, long nowMs, std::vector<int>& keys) {
  Feed(ParserOf(decoder, decoder.parser_.get()), byte, nowMs, keys);
}

void FeedKeyRead(KeyDecoder& decoder, std::span<const std::uint8_t> bytes, std::size_t capacity, long readMs,
                 std::vector<int>& keys) {
  Parser& d = ParserOf(decoder, decoder.parser_.get());
  const long arrived = d.backlogSince >= 0 ? d.backlogSince : readMs;
  for (std::uint8_t byte : bytes) Feed(d, byte, arrived, keys);
  if (bytes.size() >= capacity) {
    d.backlogSince = arrived;
    return;
  }
  d.backlogSince = -1;
  TimeOut(d, readMs, keys);
}

void FeedKeyTime(KeyDecoder& decoder, long nowMs, std::vector<int>& keys) {
  Parser& d = ParserOf(decoder, decoder.parser_.get());
  d.backlogSince = -1;
  TimeOut(d, nowMs, keys);
}

long KeyDecoderDeadline(const KeyDecoder& decoder) {
  KeyParser& d = *decoder.parser_;
  d.escapeDelayMs = decoder.escapeDelayMs;
  return Deadline(d);
}

long EscapeDelayFrom(const char* text) {
  if (text == nullptr || *text < '0' || *text > '9') return ESCAPE_DELAY_MS;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value > 10000) return ESCAPE_DELAY_MS;
  return value;
}
