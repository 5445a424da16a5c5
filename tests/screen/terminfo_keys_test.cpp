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

}  // namespace
