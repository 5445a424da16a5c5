/*
 * Checks how a key decoder turns terminal bytes, and the time between them, into the codes a PC
 * program reads: a character as one number, other keys as 0 and a scan code. Tables of rows go
 * through Decode(), which plays the reads on a made-up clock into a new decoder, so no row affects
 * another. Timing is part of the input: the same bytes can be one sequence or several keys
 * depending on the pauses. The tests of the terminal's own sequences and of the deadline feed a
 * decoder byte by byte instead.
 */
#include "screen/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Keys = std::vector<int>;

// One read from the terminal: the bytes that came together, and how long
// after the previous read they came.
struct Read {
  long afterMs;
  std::string bytes;
};

// The terminal device reads at most this many bytes at once.
constexpr std::size_t kReadBytes = 256;

// The reads are fed as the terminal device feeds them: a longer read is cut
// into reads of kReadBytes, and after a full one the device reads again
// with no wait. Afterwards enough time passes for anything pending to settle.
Keys Decode(const std::vector<Read>& reads, long escapeDelayMs = ESCAPE_DELAY_MS) {
  KeyDecoder decoder;
  decoder.escapeDelayMs = escapeDelayMs;
  Keys keys;
  long now = 1000;
  bool bytesLeft = false;  // the last read filled the buffer
  for (const Read& read : reads) {
    now += read.afterMs;
    // After a full read more bytes may already be waiting, so the decoder is not told the time
    // first. Otherwise an Esc that happens to be byte 256 would time out as a key: 255 blanks and
    // an Esc, then [A 300 ms later, must still give Up.
    if (!bytesLeft) FeedKeyTime(decoder, now, keys);
    std::string_view rest = read.bytes;
    // The body runs at least once, so an empty read is fed too; the row that ends with {1001, ""}
    // uses that to let time pass.
    do {
      const std::string_view part = rest.substr(0, kReadBytes);
      rest.remove_prefix(part.size());
      FeedKeyRead(decoder, {reinterpret_cast<const std::uint8_t*>(part.data()), part.size()}, kReadBytes, now,
                  keys);
      // 300 bytes go as 256 and 44 and leave this false; exactly 256 leave it true until the next
      // read.
      bytesLeft = part.size() == kReadBytes;
    } while (!rest.empty());
  }
  // Long enough for a lone Esc or a bare introducer to settle as a key. A string still waiting for
  // its end gives nothing even then.
  FeedKeyTime(decoder, now + 10000, keys);
  return keys;
}

Keys Scan(int code) { return {0, code}; }
Keys Pasted(std::string_view text) {
  Keys keys;
  // The cast comes before the OR because a char above 127 may be negative, and its sign bits would
  // then fill the upper part of the code.
  for (char c : text) keys.push_back(DECODED_PASTED | static_cast<std::uint8_t>(c));
  return keys;
}
Keys Join(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Row {
  const char* what;
  std::vector<Read> reads;
  Keys keys;
};

// All bytes in one read.
Row Once(const char* what, std::string bytes, Keys keys) { return {what, {{0, std::move(bytes)}}, keys}; }

// Bytes are printed as numbers so that a failure message does not send escape sequences to the
// terminal it is read on.
std::string Shown(const std::vector<Read>& reads) {
  std::string shown;
  for (const Read& read : reads) {
    shown += "+" + std::to_string(read.afterMs) + "ms [";
    for (char b : read.bytes) shown += " " + std::to_string(static_cast<std::uint8_t>(b));
    shown += " ] ";
  }
  return shown;
}

void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) EXPECT_EQ(Decode(row.reads), row.keys) << row.what << ": " << Shown(row.reads);
}

// What a tried-out new user met, key by key, and what the PC reads instead.
TEST(KeyDecoder, TheRowsOfTheKeysThatWereMisread) {
  // The modifier number in a sequence is 1 plus a sum of bits, with Shift 1, Alt 2 and Ctrl 4:
  // 1;5C is Ctrl+Right and 21;3~ is Alt+F10. A mouse report is Esc [ M and three raw bytes,
  // button, column and row, each with 32 added. Column 49 therefore arrives as 81, the letter Q,
  // and must not be read as a key.
  ExpectRows({
      Once("Alt+Q", "\x1bq", Scan(16)),
      Once("Alt+S", "\x1bs", Scan(31)),
      Once("Alt+K", "\x1bk", Scan(37)),
      Once("Alt+M", "\x1bm", Scan(50)),
      Once("Ctrl+Right", "\x1b[1;5C", Scan(116)),
      Once("Ctrl+Left", "\x1b[1;5D", Scan(115)),
      Once("Shift+F1", "\x1b[1;2P", Scan(84)),
      Once("Alt+F10", "\x1b[21;3~", Scan(113)),
      Once("Ctrl+J", "\n", {10}),
      Once("Enter", "\r", {13}),
      Once("a mouse click at column 49", "\x1b[M Q!", {}),
      {"a mouse click split into reads", {{0, "\x1b["}, {10, "M"}, {10, " Q"}, {20, "!"}}, {}},
      Once("a bracketed paste holding q", "\x1b[200~q\x1b[201~", Pasted("q")),
      Once("an OSC title", "\x1b]0;title\x07", {}),
      {"an OSC title split into reads", {{0, "\x1b]0;ti"}, {300, "tle"}, {400, "\x07t"}}, {'t'}},
  });
}

// Every modifier of every function key, in xterm's forms (CSI 1 ; m P..S
// for F1..F4, CSI n ; m ~ for the others).
TEST(KeyDecoder, FunctionKeysWithEveryModifier) {
  // The numbers follow the terminals and have gaps: F5 is 15, F6 is 17, F10 is 21 and F11 is 23,
  // so they are listed and not computed.
  static constexpr const char* kPlain[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                           "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                           "\x1b[20~", "\x1b[21~", "\x1b[23~", "\x1b[24~"};
  static constexpr const char* kModified[] = {"\x1b[1;%dP",  "\x1b[1;%dQ",  "\x1b[1;%dR",  "\x1b[1;%dS",
                                              "\x1b[15;%d~", "\x1b[17;%d~", "\x1b[18;%d~", "\x1b[19;%d~",
                                              "\x1b[20;%d~", "\x1b[21;%d~", "\x1b[23;%d~", "\x1b[24;%d~"};
  struct Modifier {
    const char* name;
    int parameter;
    int f1, f11;  // the codes of F1 and F11 with it
  };
  // Where two modifiers are held, Ctrl wins over Shift and Alt over Ctrl, so 6 gives the codes of
  // Ctrl alone and 7 those of Alt alone.
  const Modifier modifiers[] = {{"Shift", 2, 84, 135},
                                {"Ctrl", 5, 94, 137},
                                {"Alt", 3, 104, 139},
                                {"Ctrl+Shift", 6, 94, 137},
                                {"Alt+Ctrl", 7, 104, 139}};
  std::vector<Row> rows;
  for (int f = 0; f < 12; ++f) {
    // The PC gave F11 and F12 codes apart from the first ten: F1 to F10 are 59 to 68, F11 and F12
    // are 133 and 134.
    const int plain = f < 10 ? 59 + f : 133 + (f - 10);
    rows.push_back(Once("plain", kPlain[f], Scan(plain)));
    for (const Modifier& m : modifiers) {
      char bytes[16];
      std::snprintf(bytes, sizeof bytes, kModified[f], m.parameter);
      // f counts from 0, so Ctrl+F3 is 94 + 2 = 96 and Alt+F12 is 139 + 1 = 140.
      rows.push_back(Once(m.name, bytes, Scan(f < 10 ? m.f1 + f : m.f11 + (f - 10))));
    }
  }
  ExpectRows(rows);
}

TEST(KeyDecoder, FunctionKeysOfOtherTerminals) {
  // The same key comes in several spellings. The Linux console puts a second [ before its letter,
  // and rxvt marks modifiers by the last byte: ^ for Ctrl, $ for Shift, @ for both. rxvt also
  // sends Shift+F3 as a number of its own, so 25~ must give 84 + 2 = 86. An Esc directly before a
  // whole sequence counts as Alt.
  ExpectRows({
      Once("F1..F5 of the Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
           {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}),
      Once("F1 and F5 as VT220 numbers", "\x1b[11~\x1b[15~", {0, 59, 0, 63}),
      Once("old xterm Shift+F1 and Ctrl+F2", "\x1bO2P\x1bO5Q", {0, 84, 0, 95}),
      Once("SS3 with 1 ; m", "\x1bO1;3S", Scan(107)),
      Once("rxvt Ctrl+F1, Shift+F1 as $, Ctrl+Shift as @", "\x1b[11^\x1b[11$\x1b[12@", {0, 94, 0, 84, 0, 95}),
      Once("rxvt Shift+F3..F10", "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
           {0, 86, 0, 87, 0, 88, 0, 89, 0, 90, 0, 91, 0, 92, 0, 93}),
      Once("rxvt Shift+F11", "\x1b[23$", Scan(135)),
      Once("Alt as an Esc before F1 and F12", "\x1b\x1bOP\x1b\x1b[24~", {0, 104, 0, 140}),
  });
}

TEST(KeyDecoder, CursorAndEditingKeysWithEveryModifier) {
  struct Key {
    const char* name;
    const char* xterm;  // with %d for the modifier
    int plain, ctrl, alt;
  };
  const Key keys[] = {
      {"Home", "\x1b[1;%dH", 71, 119, 151},  {"Up", "\x1b[1;%dA", 72, 141, 152},
      {"PgUp", "\x1b[5;%d~", 73, 132, 153},  {"Left", "\x1b[1;%dD", 75, 115, 155},
      {"Right", "\x1b[1;%dC", 77, 116, 157}, {"End", "\x1b[1;%dF", 79, 117, 159},
      {"Down", "\x1b[1;%dB", 80, 145, 160},  {"PgDn", "\x1b[6;%d~", 81, 118, 161},
      {"Ins", "\x1b[2;%d~", 82, 146, 162},   {"Del", "\x1b[3;%d~", 83, 147, 163},
  };
  std::vector<Row> rows;
  for (const Key& k : keys) {
    char bytes[16];
    // Less 1, each number is its modifier bits. Shift alone (2) changes nothing, 5 and 6 hold
    // Ctrl, and 3, 4 and 7 hold Alt, which wins over Ctrl. 9 is Meta, bit 8, and counts as Alt.
    const int modifiers[][2] = {{1, k.plain}, {2, k.plain}, {5, k.ctrl}, {6, k.ctrl},
                                {3, k.alt},   {4, k.alt},   {7, k.alt},  {9, k.alt}};
    for (const auto& [parameter, code] : modifiers) {
      std::snprintf(bytes, sizeof bytes, k.xterm, parameter);
      rows.push_back({k.name, {{0, bytes}}, Scan(code)});
    }
  }
  ExpectRows(rows);
}

TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminalKind) {
  // Terminals disagree on Home and End, so 1~ and 7~ are both Home, 4~ and 8~ both End. rxvt's
  // small letters mean Shift after Esc [ but Ctrl after Esc O. The keypad's letters after Esc O
  // are the character plus 64: j is 106 and gives 42, the *, and M is 77 and gives 13. An Esc
  // before Ctrl+Right gives 157, the code of Alt+Right, since Alt wins here too.
  ExpectRows({
      Once("CSI cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F",
           {0, 72, 0, 80, 0, 77, 0, 75, 0, 71, 0, 79}),
      Once("SS3 cursor keys", "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF",
           {0, 72, 0, 80, 0, 77, 0, 75, 0, 71, 0, 79}),
      Once("VT220 editing keys", "\x1b[1~\x1b[7~\x1b[4~\x1b[8~\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
           {0, 71, 0, 71, 0, 79, 0, 79, 0, 82, 0, 83, 0, 73, 0, 81}),
      Once("old xterm Ctrl+Up", "\x1bO5A", Scan(141)),
      Once("rxvt Shift+cursor is the plain key", "\x1b[a\x1b[d", {0, 72, 0, 75}),
      Once("rxvt Ctrl+cursor", "\x1bOc\x1bOd", {0, 116, 0, 115}),
      Once("rxvt Ctrl+Ins and Shift+Del", "\x1b[2^\x1b[3$", {0, 146, 0, 83}),
      Once("Alt as an Esc before Up and Ctrl+Right", "\x1b\x1b[A\x1b\x1b[1;5C", {0, 152, 0, 157}),
      Once("keypad 5, with Ctrl", "\x1b[E\x1b[1;5E\x1bOE", {0, 76, 0, 143, 0, 76}),
      Once("keypad Enter and operators", "\x1bOM\x1bOj\x1bOk\x1bOm\x1bOo", {13, '*', '+', '-', '/'}),
      Once("keypad digits in application mode", "\x1bOp\x1bOy\x1bOn", {'0', '9', '.'}),
      Once("Alt with keypad operators", "\x1b\x1bOj\x1b\x1bOm", {0, 55, 0, 74}),
  });
}

TEST(KeyDecoder, AltWithCharacterKeys) {
  std::vector<Row> rows;
  const struct {
    const char* keys;
    // Scan codes run along a keyboard row, so a key's code is this plus its index: e, at index 2
    // of the first row, is 16 + 2 = 18.
    int first;
  } kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"123456789", 120}};
  for (const auto& row : kRows)
    for (int i = 0; row.keys[i] != '\0'; ++i) {
      const char key = row.keys[i];
      rows.push_back(Once("Alt+letter or digit", std::string("\x1b") + key, Scan(row.first + i)));
      // Digits sort below a and have no capital to test. A letter less 32 is its capital, and the
      // code must stay the same because it names the key and not the character.
      if (key >= 'a')
        rows.push_back(Once("Alt+Shift+letter", std::string("\x1b") + char(key - 32), Scan(row.first + i)));
    }
  ExpectRows(rows);
  // The characters [ ] O P X ^ _ begin longer sequences after an Esc, so they count as Alt keys
  // only after more than a second of silence, hence the 1001 ms. Shifted symbols give the code of
  // the key they sit on: Alt+! is 120, as Alt+1 is. In the CSI u form the key's character comes
  // first and the modifier second, so 113;3u is Alt+q. Literals are split where the next
  // character, such as 0, would be taken into the hex escape.
  ExpectRows({
      Once("Alt+0, -, =",
           "\x1b"
           "0\x1b-\x1b=",
           {0, 129, 0, 130, 0, 131}),
      Once("Esc [ and a letter is a sequence, not Alt+[", "\x1b[x", {}),
      {"Alt+[ alone", {{0, "\x1b["}, {1001, "x"}}, {0, 26, 'x'}},
      Once("Alt+; ' ` \\ , . /", "\x1b;\x1b'\x1b`\x1b\\\x1b,\x1b.\x1b/",
           {0, 39, 0, 40, 0, 41, 0, 43, 0, 51, 0, 52, 0, 53}),
      Once("Alt with shifted symbols", "\x1b!\x1b@\x1b)\x1b+\x1b?", {0, 120, 0, 121, 0, 129, 0, 131, 0, 53}),
      {"Alt+] O P X ^ _ alone",
       {{0, "\x1b]"},
        {1001, "\x1bO"},
        {1001, "\x1bP"},
        {1001, "\x1bX"},
        {1001, "\x1b^"},
        {1001, "\x1b_"},
        {1001, ""}},
       {0, 27, 0, 24, 0, 25, 0, 45, 0, 125, 0, 130}},
      Once("Alt+Backspace, Enter, Tab", "\x1b\x7f\x1b\b\x1b\r\x1b\t", {0, 14, 0, 14, 0, 28, 0, 165}),
      Once("Alt+Space is a space", "\x1b ", {' '}),
      Once("Shift+Tab", "\x1b[Z", Scan(15)),
      Once("Ctrl+Enter and Ctrl+J as the terminal tells them", "\x1b[27;5;13~\x1b[13;5u\x1b[106;5u",
           {10, 10, 10}),
      Once("Alt+Enter and Alt+q in the CSI u form", "\x1b[13;3u\x1b[113;3u", {0, 28, 0, 16}),
      Once("Ctrl+Tab, Alt+Tab, Shift+Tab in that form", "\x1b[9;5u\x1b[9;3u\x1b[9;2u",
           {0, 148, 0, 165, 0, 15}),
      Once("Ctrl+C and Ctrl+Z in that form", "\x1b[99;5u\x1b[122;5u", {DECODED_BREAK, DECODED_SUSPEND}),
  });
}

TEST(KeyDecoder, KeysThePcHasNoCodeForAreDropped) {
  // A dropped key must still be taken whole: the z or x after some rows has to arrive, and no byte
  // of the sequence before it may. The modifier number runs from 1 to 16, 1 plus the bits up to
  // Meta (1 + 2 + 4 + 8), so 0 and 17 make the key unknown rather than plain.
  ExpectRows({
      Once("Alt+keypad 5", "\x1b[1;3E", {}),
      Once("Ctrl+Alt+A", "\x1b\x01", {}),
      Once("Alt+é", "\x1b\xc3\xa9z", {'z'}),
      Once("a modifier beyond Meta", "\x1b[1;17A\x1b[1;0A", {}),
      Once("Ctrl+1 in the CSI u form", "\x1b[49;5u", {}),
      Once("unknown numbers", "\x1b[99~\x1b[16~\x1b[22~x", {'x'}),
      Once("NUL", std::string(2, '\0'), {}),
      Once("SS3 with a final that is no key", "\x1bOz", {}),
      Once("Linux console final that is no key", "\x1b[[Z", {}),
      Once("intermediate byte", "\x1b[1 q", {}),
      Once("a sequence too long to be a key", "\x1b[" + std::string(40, '1') + "A", {}),
  });
}

TEST(KeyDecoder, ControlBytes) {
  // Terminals send either 127 or 8 for Backspace, and both must give 8. The codes 28 to 31 pass
  // unchanged, while their neighbour 27 begins a sequence.
  ExpectRows({
      Once("letters and symbols", "Q;~ ", {'Q', ';', '~', ' '}),
      Once("Backspace both ways", "\x7f\b", {8, 8}),
      Once("Tab and the Ctrl letters", "\t\x01\x13", {9, 1, 19}),
      Once("Ctrl+\\ ] ^ _", "\x1c\x1d\x1e\x1f", {28, 29, 30, 31}),
      Once("Ctrl+C breaks", "\x03", {DECODED_BREAK}),
      Once("Ctrl+Z suspends", "\x1a", {DECODED_SUSPEND}),
  });
}

TEST(KeyDecoder, ReportsAndStringsAreSwallowedWhole) {
  // A mouse coordinate may be one byte or a two-byte UTF-8 character. In the third row C3 80 is
  // one coordinate, so ! is the last and x is a key. In the fourth C3 is the third coordinate and
  // q cannot continue it, so q is a key. The unfinished string is 2 + 4093 + 1 = 4096 bytes long
  // and must not spill its q when time runs out.
  ExpectRows({
      Once("SGR mouse press and release", "\x1b[<0;10;5M\x1b[<0;10;5m", {}),
      Once("urxvt mouse", "\x1b[32;10;5M", {}),
      Once("UTF-8 mouse with a wide coordinate", "\x1b[M \xc3\x80!x", {'x'}),
      Once("X10 mouse whose last byte looks like a UTF-8 lead", "\x1b[M !\xc3q", {'q'}),
      Once("focus in and out", "\x1b[I\x1b[O", {}),
      Once("cursor position report", "\x1b[24;80R\x1b[?5;1R", {}),
      Once("device attributes", "\x1b[?62;22c\x1b[>41;350;0c\x1b[=0c", {}),
      Once("mode report", "\x1b[?2004;2$y", {}),
      Once("OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\", {}),
      Once("DCS, APC, PM, SOS", "\x1bP1$r0m\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^x\x1b\\\x1bXabc\x1b\\", {}),
      Once("an Esc inside a string begins a new sequence", "\x1b]0;ab\x1b[A", Scan(72)),
      Once("Ctrl+C breaks a string off and counts", "\x1b]0;ab\x03z", {DECODED_BREAK, 'z'}),
      Once("a string of 4096 bytes", "\x1b]" + std::string(4093, 'a') + "q", {}),
      {"a mouse report takes its three bytes however late", {{0, "\x1b[M "}, {1001, "q"}, {10, "!q"}}, {'q'}},
  });
}

// Input that ran commands before: each row holds a q that would quit.
TEST(KeyDecoder, InputThatNeverBecomesKeys) {
  // 5001 bytes with the q at 3001, so the string passes 4096 bytes while its end is still to come.
  const std::string longBody = std::string(3000, 'a') + "q" + std::string(2000, 'a');
  // The t after an end is a real key: it shows that the decoder left the string or paste at the
  // right byte. A C1 control is a one-byte form of Esc and a character 64 lower: 9B is Esc [, 9D
  // is Esc ], 9C is Esc backslash. In UTF-8 it has C2 in front. Inside a string E2 9C 9C is one
  // character, so its 9C bytes are not an end. Mouse coordinates may be control bytes, so an Esc
  // or Ctrl-C among the three is used up without effect.
  ExpectRows({
      Once("an OSC string over 4096 bytes", "\x1b]0;" + longBody + "\x07t", {'t'}),
      Once("a DCS string over 4096 bytes", "\x1bP" + longBody + "\x1b\\t", {'t'}),
      {"an OSC string over 4096 bytes in reads with pauses",
       {{0, "\x1b]0;" + longBody}, {700, longBody}, {700, "\x07t"}},
       {'t'}},
      {"a pause over a second inside a string", {{0, "\x1b]0;ab"}, {1500, "q"}, {1500, "c\x07t"}}, {'t'}},
      {"a pause over a second inside a paste",
       {{0, "\x1b[200~ab"}, {1500, "q"}, {10, "\x1b[201~t"}},
       Join(Pasted("abq"), {'t'})},
      {"a string's start split after its introducer", {{0, "\x1b]"}, {200, "0;q\x07t"}}, {'t'}},
      {"a paste's start split after its [",
       {{0, "\x1b["}, {200, "200~q\x1b[201~t"}},
       Join(Pasted("q"), {'t'})},
      {"a paste's start split in its number",
       {{0, "\x1b[20"}, {200, "0~q\x1b[201~t"}},
       Join(Pasted("q"), {'t'})},
      {"a paste's start split after its Esc: the Esc key, then the paste",
       {{0, "\x1b"}, {200, "[2"}, {100, "00~q\x1b[201~t"}},
       Join(Join({27}, Pasted("q")), {'t'})},
      Once("X10 mouse with NUL, control and Esc coordinates", std::string("\x1b[M\0\x01\x1bq", 7), {'q'}),
      Once("X10 mouse with Ctrl-C and q coordinates", "\x1b[M\x03qqq", {'q'}),
      Once("a paste in 8-bit C1",
           "\x9b"
           "200~q\x9b"
           "201~t",
           Join(Pasted("q"), {'t'})),
      Once("a paste in UTF-8 C1",
           "\xc2\x9b"
           "200~q\xc2\x9b"
           "201~t",
           Join(Pasted("q"), {'t'})),
      Once("OSC and DCS in 8-bit C1, ended by 8-bit ST",
           "\x9d"
           "0;q\x07\x90q\x9ct",
           {'t'}),
      Once("OSC and DCS in UTF-8 C1, ended by ST in UTF-8 and by Esc backslash",
           "\xc2\x9d"
           "0;q\xc2\x9c\xc2\x90q\x1b\\t",
           {'t'}),
      Once("SOS, PM and APC in 8-bit C1", "\x98q\x9c\x9eq\x9c\x9fq\x9ct", {'t'}),
      Once("keys in C1 forms",
           "\x9b"
           "A\xc2\x9b"
           "B\x8fP\x9b"
           "1;5C",
           {0, 72, 0, 80, 0, 59, 0, 116}),
      Once("Alt as an Esc before a C1 form",
           "\x1b\x9b"
           "A\x1b\xc2\x9b"
           "B",
           {0, 152, 0, 160}),
      Once("a byte 0x9C inside a string's UTF-8 text does not end it", "\x1b]0;\xe2\x9c\x9cq\x07t", {'t'}),
      Once("a lone ST or another C1 control is no key", "\x9c\xc2\x9c\x85\xc2\x85t", {'t'}),
      {"a cursor key cut after its Esc by a full read, and read late",
       {{0, std::string(255, ' ') + "\x1b"}, {300, "[A"}},
       Join(Keys(255, ' '), Scan(72))},
      {"... and cut after its [",
       {{0, std::string(254, ' ') + "\x1b["}, {1300, "A"}},
       Join(Keys(254, ' '), Scan(72))},
  });
}

// A string or paste whose end never comes holds the keyboard only until a
// key with an Esc.
TEST(KeyDecoder, AStringOrPasteWithoutItsEndEndsAtAnEsc) {
  // In a string an Esc may be the first half of its end, so the decoder waits for the backslash;
  // after 1200 ms without one the string is over, the Esc is used up and q is a key. A paste
  // depends on whether it has paused: after 1500 ms of silence an Esc is a key again, but 10 ms
  // after the last text it is dropped as pasted and [Aq stays text.
  ExpectRows({
      {"the Esc key after a string", {{0, "\x1b]0;ab"}, {1500, "q"}, {1500, "\x1b"}, {1200, "q"}}, {'q'}},
      {"a cursor key after a string", {{0, "\x1bPab"}, {1500, "q\x1b[A"}}, Scan(72)},
      {"a cursor key after a paste that paused",
       {{0, "\x1b[200~ab"}, {1500, "q"}, {10, "\x1b[A"}},
       Join(Pasted("abq"), Scan(72))},
      {"the Esc key after a paste that paused",
       {{0, "\x1b[200~ab"}, {1500, "\x1b"}, {100, "q"}},
       Join(Pasted("ab"), {27, 'q'})},
      {"an Esc inside a paste that has not paused is pasted text (dropped)",
       {{0, "\x1b[200~ab"}, {10, "\x1b[Aq"}, {10, "\x1b[201~"}},
       Pasted("ab[Aq")},
  });
}

TEST(KeyDecoder, PastesAreMarkedAndHoldOnlyCharacters) {
  // The Esc is dropped from the second paste but the d after it is kept. In the third, Esc [201x
  // matches the end up to its last byte, so what was held back while matching has to come out as
  // text, again without the Esc.
  ExpectRows({
      Once("text", "\x1b[200~Dorian b3\x1b[201~", Pasted("Dorian b3")),
      Once("code page 437 letters; control bytes, Ctrl-C and Ctrl-Z dropped",
           "\x1b[200~\xc3\xa9\r\n\t\x03\x1a\x7f\xe2\x82\xac\x1b"
           "d\x1b[201~x",
           Join(Keys{DECODED_PASTED | 130}, Join(Pasted("d"), {'x'}))),
      Once("what only looks like the end", "\x1b[200~a\x1b[201x\x1b[201~", Pasted("a[201x")),
      {"split across reads", {{0, "\x1b[20"}, {5, "0~ab\x1b[2"}, {300, "01~q"}}, Join(Pasted("ab"), {'q'})},
      {"a pause of a second is still the paste", {{0, "\x1b[200~ab"}, {1001, "q\x1b[201~"}}, Pasted("abq")},
  });
}

TEST(KeyDecoder, EscAndTheEscapeDelay) {
  // After an Esc the short delay applies: 40 ms is in time, 51 is not. Once [ has followed, the
  // longer wait of an introducer takes over, so 900 ms still makes a sequence and 1001 does not.
  // With three Escs before [A only the last two belong to the sequence, giving 27 and Alt+Up. An
  // Esc already given as a key may still prove to be a paste's start, so [20 is held until the x
  // rules that out.
  ExpectRows({
      Once("a lone Esc", "\x1b", {27}),
      {"Esc, then q too late to be Alt", {{0, "\x1b"}, {51, "q"}}, {27, 'q'}},
      {"Esc, then q in time: Alt+Q", {{0, "\x1b"}, {40, "q"}}, Scan(16)},
      {"Esc [ too slow for a sequence", {{0, "\x1b"}, {30, "["}, {1001, "A"}}, {0, 26, 'A'}},
      {"a sequence spread inside the delay", {{0, "\x1b"}, {30, "["}, {30, "A"}}, Scan(72)},
      {"a sequence split after its [ for most of a second", {{0, "\x1b["}, {900, "A"}}, Scan(72)},
      {"Esc given, and keys after it that only begin a paste's start",
       {{0, "a\x1b"}, {300, "[20x"}},
       {'a', 27, '[', '2', '0', 'x'}},
      Once("Esc Esc is two Escs", "\x1b\x1b", {27, 27}),
      Once("Esc Esc q is Esc, Alt+Q", "\x1b\x1bq", {27, 0, 16}),
      Once("Esc Esc Esc [ A is Esc, Alt+Up", "\x1b\x1b\x1b[A", {27, 0, 152}),
      Once("Esc Enter is Alt+Enter", "\x1b\r", Scan(28)),
  });
  // The same Esc and q under other delays: 150 ms lies within 200, while 1 ms is too late for 0.
  // Bytes of one read have no time between them, so even a delay of 0 keeps a sequence together.
  EXPECT_EQ(Decode({{0, "\x1b"}, {150, "q"}}, 200), Scan(16)) << "ESCDELAY=200";
  EXPECT_EQ(Decode({{0, "\x1b"}, {1, "q"}}, 0), (Keys{27, 'q'})) << "ESCDELAY=0";
  EXPECT_EQ(Decode({{0, "\x1b[A"}}, 0), Scan(72)) << "ESCDELAY=0 still reads a whole sequence";
}

TEST(KeyDecoder, ABrokenOffSequenceIsDroppedAndTheByteReadAfresh) {
  // The byte that breaks a sequence is not lost: it is read as if nothing came before it. Esc [1
  // is no key and vanishes, but Esc O is Alt+O by itself, so 0 and 24 come out before the Enter.
  ExpectRows({
      Once("Ctrl+C", "\x1b[1\x03", {DECODED_BREAK}),
      Once("a new sequence", "\x1b[1\x1b[B", Scan(80)),
      Once("Enter after Esc O: Alt+O, Enter", "\x1bO\r", {0, 24, 13}),
      Once("a Linux console sequence", "\x1b[[\x1b[A", Scan(72)),
  });
}

TEST(KeyDecoder, Utf8BecomesCodePage437WhereItExists) {
  // Malformed text must give nothing rather than a wrong key: decoded carelessly, the overlong
  // pair C0 AF would be a slash. When a character is cut short its first bytes are dropped, but
  // the byte that cut it is read normally, whether it is a letter or the Esc of a sequence.
  ExpectRows({
      Once("é", "\xC3\xA9", {130}),
      Once("£", "\xC2\xA3", {156}),
      Once("Ç then x", "\xC3\x87x", {128, 'x'}),
      Once("╔", "\xE2\x95\x94", {201}),
      Once("α", "\xCE\xB1", {224}),
      Once("€ has no byte", "\xE2\x82\xAC", {}),
      Once("☺ is a control byte's picture", "\xE2\x98\xBA", {}),
      Once("an emoji", "\xF0\x9F\x98\x80z", {'z'}),
      Once("a broken pair", "\xC3x", {'x'}),
      Once("bytes that start nothing", "\xFF\xFE\x80\xBF", {}),
      Once("overlong", "\xC0\xAF\xE0\x80\xAF", {}),
      Once("surrogate", "\xED\xA0\x80", {}),
      Once("beyond U+10FFFF", "\xF4\x90\x80\x80", {}),
      Once("cut by a letter",
           "\xE2\x82"
           "a",
           {'a'}),
      Once("cut by a sequence", "\xC3\x1b[A", Scan(72)),
  });
}

TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  KeyDecoder decoder;
  // Listed sequences win over the built-in reading: Esc A would be Alt+A and 11~ would be F1, code
  // 59, but here they are Up and F5, code 63. An Esc before a listed sequence still adds Alt,
  // which turns Ctrl+Right, 116, into 157. 12~ is not listed and stays F2.
  decoder.known = {{"\x1b"
                    "A",
                    NamedKey::Up, 0},
                   {"\x1b[11~", NamedKey::F5, 0},
                   {"\x1bOz", NamedKey::Right, MOD_CTRL}};
  Keys keys;
  for (char c :
       "\x1b"
       "A\x1b[11~\x1bOz\x1b\x1bOz\x1b[12~"sv)
    FeedKeyByte(decoder, static_cast<std::uint8_t>(c), 0, keys);
  EXPECT_EQ(keys, (Keys{0, 72, 0, 63, 0, 116, 0, 157, 0, 60}));
}

TEST(KeyDecoder, TheDeadlineIsTheEscapeDelayOrTheIntroducersWait) {
  KeyDecoder decoder;
  Keys keys;
  // -1 means that nothing pending will be settled by time alone.
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1);
  FeedKeyByte(decoder, 0x1b, 100, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), 100 + ESCAPE_DELAY_MS);
  // One millisecond before the deadline the Esc must still be undecided.
  FeedKeyTime(decoder, 100 + ESCAPE_DELAY_MS - 1, keys);
  EXPECT_TRUE(keys.empty());
  // Esc ] can be Alt+] or the start of a string, so the deadline moves to the longer wait, counted
  // from this byte.
  FeedKeyByte(decoder, ']', 120, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), 120 + INTRODUCER_WAIT_MS);
  // The first byte of content settles that it is a string, and the deadline goes away.
  FeedKeyByte(decoder, '0', 130, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1) << "a string waits for its end however long";
  FeedKeyByte(decoder, 0x1b, 140, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), 140 + INTRODUCER_WAIT_MS)
      << "an Esc in a string waits for its backslash";
  FeedKeyByte(decoder, '\\', 150, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1);
  FeedKeyByte(decoder, 0xC3, 150, keys);
  EXPECT_EQ(KeyDecoderDeadline(decoder), -1) << "a half-typed character waits without a deadline";
  // The second half comes 4850 ms after the first and still completes é, 130. As the only key in
  // the list, it also shows that the string before it gave none.
  FeedKeyByte(decoder, 0xA9, 5000, keys);
  EXPECT_EQ(keys, Keys{130});
}

TEST(KeyDecoder, EscapeDelayFromTheEnvironment) {
  EXPECT_EQ(EscapeDelayFrom(nullptr), ESCAPE_DELAY_MS);
  EXPECT_EQ(EscapeDelayFrom("10"), 10);
  EXPECT_EQ(EscapeDelayFrom("0"), 0);
  EXPECT_EQ(EscapeDelayFrom("10000"), 10000);
  // The whole text must be a number from 0 to 10000: 25ms is not cut to 25, and 10001 is not
  // lowered to the limit but replaced by the default.
  for (const char* bad : {"", "-5", "25ms", " 25", "10001", "x"})
    EXPECT_EQ(EscapeDelayFrom(bad), ESCAPE_DELAY_MS) << bad;
}

}  // namespace
