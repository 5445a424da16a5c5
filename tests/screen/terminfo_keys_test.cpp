// The key sequences read from terminal descriptions of the system's
// database, and what the decoder makes of a terminal's own forms.
#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <string>
#include <vector>

#include "screen/terminal/key_decoder.h"
#include "screen/terminal/terminfo_probe.h"

namespace {

std::vector<KnownSequence> SequencesOf(const char* terminal) {
  int status = 0;
  if (setupterm(terminal, 1, &status) != OK) return {};
  std::vector<KnownSequence> known = TerminfoKeySequences();
  ReleaseTerminalDescription();
  return known;
}

const KnownSequence* Find(const std::vector<KnownSequence>& known, const std::string& bytes) {
  for (const KnownSequence& k : known)
    if (k.bytes == bytes) return &k;
  return nullptr;
}

std::vector<int> Decode(const std::vector<KnownSequence>& known, const std::string& bytes) {
  KeyDecoder decoder;
  decoder.known = known;
  std::vector<int> keys;
  for (char c : bytes) FeedKeyByte(decoder, static_cast<std::uint8_t>(c), 0, keys);
  FeedKeyTime(decoder, 5000, keys);
  return keys;
}

TEST(TerminfoKeys, XtermNamesItsModifiedKeys) {
  const std::vector<KnownSequence> known = SequencesOf("xterm-256color");
  ASSERT_FALSE(known.empty()) << "no xterm-256color in the terminal database";
  struct Expected {
    const char* bytes;
    NamedKey key;
    std::uint8_t modifiers;
  };
  const Expected expected[] = {{"\x1bOP", NamedKey::F1, 0},
                               {"\x1b[24~", NamedKey::F12, 0},
                               {"\x1b[1;5A", NamedKey::Up, MOD_CTRL},
                               {"\x1b[1;2D", NamedKey::Left, MOD_SHIFT},
                               {"\x1b[3;3~", NamedKey::Delete, MOD_ALT},
                               {"\x1b[Z", NamedKey::Tab, MOD_SHIFT}};
  for (const Expected& e : expected) {
    const KnownSequence* k = Find(known, e.bytes);
    ASSERT_NE(k, nullptr) << e.bytes + 1;
    EXPECT_EQ(k->key, e.key) << e.bytes + 1;
    EXPECT_EQ(k->modifiers, e.modifiers) << e.bytes + 1;
  }
  for (const KnownSequence& k : known) EXPECT_EQ(k.bytes[0], '\x1b') << "only sequences that begin with Esc";
}

// A VT52 sends Esc and a letter for its cursor keys: its description says
// so, and they are no Alt keys there.
TEST(TerminfoKeys, ATerminalsOwnFormsComeBeforeAlt) {
  const std::vector<KnownSequence> known = SequencesOf("vt52");
  ASSERT_FALSE(known.empty()) << "no vt52 in the terminal database";
  EXPECT_EQ(Decode(known,
                   "\x1b"
                   "A\x1b"
                   "D"),
            (std::vector<int>{0, 72, 0, 75}));
  EXPECT_EQ(Decode({},
                   "\x1b"
                   "A"),
            (std::vector<int>{0, 30}))
      << "elsewhere Esc A is Alt+A";
}

// Esc [ 25 ~ to Esc [ 34 ~ are Shift+F1 to F8 on the Linux console and
// Shift+F3 to F10 in rxvt; each terminal's keys give the PC codes of its own.
TEST(TerminfoKeys, ShiftedFunctionKeysOfTheLinuxConsoleAndRxvt) {
  const std::vector<KnownSequence> console = SequencesOf("linux");
  const std::vector<KnownSequence> rxvt = SequencesOf("rxvt");
  ASSERT_FALSE(console.empty()) << "no linux in the terminal database";
  ASSERT_FALSE(rxvt.empty()) << "no rxvt in the terminal database";
  const std::string shifted = "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~";
  EXPECT_EQ(Decode(console, shifted),
            (std::vector<int>{0, 84, 0, 85, 0, 86, 0, 87, 0, 88, 0, 89, 0, 90, 0, 91}));
  EXPECT_EQ(Decode(rxvt, shifted),
            (std::vector<int>{0, 86, 0, 87, 0, 88, 0, 89, 0, 90, 0, 91, 0, 92, 0, 93}));
  EXPECT_EQ(Decode(console, "\x1b[[A\x1b[23~"), (std::vector<int>{0, 59, 0, 133}))
      << "F1 and F11 stay themselves";
}

}  // namespace
