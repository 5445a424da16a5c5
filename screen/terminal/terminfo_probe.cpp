#include "screen/terminal/terminfo_probe.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

// term.h defines a macro for every capability name; it stays in this file.
#include <curses.h>
#include <term.h>

namespace {

std::string* collecting = nullptr;

int CollectByte(int byte) {
  collecting->push_back(static_cast<char>(byte));
  return byte;
}

// tputs turns padding such as "$<2>" into what the terminal expects.
bool AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return false;
  collecting = &out;
  tputs(value, 1, CollectByte);
  collecting = nullptr;
  return true;
}

// TERM comes from outside: shown only as printable ASCII, never as control bytes.
std::string Shown(const char* text) {
  std::string shown;
  for (const char* p = text; *p != '\0' && shown.size() < 40; ++p)
    shown.push_back(*p >= 32 && *p < 127 ? *p : '?');
  return shown;
}

// A key string that begins with Esc; the others are control bytes with a
// meaning of their own (a terminal whose Left is Backspace keeps Backspace).
void AddKnown(std::vector<KnownSequence>& known, const char* name, NamedKey key, std::uint8_t modifiers) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1) || value[0] != '\x1b' ||
      value[1] == '\0')
    return;
  for (const KnownSequence& k : known)
    if (k.bytes == value) return;  // the first name for a sequence holds
  known.push_back(KnownSequence{value, key, modifiers});
}

}  // namespace

std::vector<KnownSequence> TerminfoKeySequences() {
  std::vector<KnownSequence> known;
  static constexpr const char* kFunctionKeys[] = {"kf1", "kf2", "kf3", "kf4",  "kf5",  "kf6",
                                                  "kf7", "kf8", "kf9", "kf10", "kf11", "kf12"};
  for (int f = 0; f < 12; ++f)
    AddKnown(known, kFunctionKeys[f], static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + f), 0);
  // The Linux console (the terminal whose F1 is Esc [ [ A) sends Shift+F1 to
  // F8 as its F13 to F20, Esc [ 25 ~ to Esc [ 34 ~. rxvt sends the same
  // strings for Shift+F3 to F10, and the common forms read them so.
  if (const char* f1 = tigetstr("kf1");
      f1 != nullptr && f1 != reinterpret_cast<const char*>(-1) && std::string_view(f1) == "\x1b[[A")
    for (int f = 0; f < 8; ++f) {
      const std::string name = "kf" + std::to_string(13 + f);
      AddKnown(known, name.c_str(), static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + f), MOD_SHIFT);
    }
  struct Named {
    const char* plain;     // the standard name
    const char* shifted;   // the standard name with Shift, or ""
    const char* extended;  // the stem of ncurses' extended names (kUP5 is Ctrl+Up)
    NamedKey key;
  };
  static constexpr Named kKeys[] = {
      {"kcuu1", "", "kUP", NamedKey::Up},        {"kcud1", "", "kDN", NamedKey::Down},
      {"kcub1", "kLFT", "kLFT", NamedKey::Left}, {"kcuf1", "kRIT", "kRIT", NamedKey::Right},
      {"khome", "kHOM", "kHOM", NamedKey::Home}, {"kend", "kEND", "kEND", NamedKey::End},
      {"kpp", "kPRV", "kPRV", NamedKey::PageUp}, {"knp", "kNXT", "kNXT", NamedKey::PageDown},
      {"kich1", "kIC", "kIC", NamedKey::Insert}, {"kdch1", "kDC", "kDC", NamedKey::Delete},
      {"kb2", "", "", NamedKey::Begin},          {"kent", "", "", NamedKey::KeypadEnter},
      {"kcbt", "", "", NamedKey::Tab},
  };
  for (const Named& k : kKeys) {
    AddKnown(known, k.plain, k.key, k.key == NamedKey::Tab ? MOD_SHIFT : 0);
    if (*k.shifted != '\0') AddKnown(known, k.shifted, k.key, MOD_SHIFT);
    // Suffixes 2 to 7 are xterm's modifier parameters: 3 Alt, 5 Ctrl, ...
    for (int parameter = 2; *k.extended != '\0' && parameter <= 7; ++parameter) {
      const std::string name = k.extended + std::to_string(parameter);
      AddKnown(known, name.c_str(), k.key, static_cast<std::uint8_t>(parameter - 1));
    }
  }
  return known;
}

std::string ProbeTerminal(std::string& enter, std::string& restore, bool keepSetUp) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "needs an interactive terminal (standard input and output must be a terminal)";
  const char* name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') return "needs an interactive terminal (TERM is not set)";
  int status = 0;
  if (setupterm(name, STDOUT_FILENO, &status) != OK)
    return "cannot drive this terminal (TERM=" + Shown(name) + " is unknown)";
  std::string problem;
  const char* move = tigetstr("cup");
  if (move == nullptr || move == reinterpret_cast<const char*>(-1)) {
    problem = "cannot drive this terminal (TERM=" + Shown(name) + " cannot place the cursor)";
  } else {
    // Where the description names no bracketed paste, xterm's private mode
    // is sent: terminals without it ignore the mode.
    enter.clear();
    AppendCapability(enter, "smcup");
    if (!AppendCapability(enter, "BE")) enter += "\x1b[?2004h";
    restore.clear();
    AppendCapability(restore, "sgr0");
    AppendCapability(restore, "op");
    AppendCapability(restore, "cnorm");
    if (!AppendCapability(restore, "BD")) restore += "\x1b[?2004l";
    AppendCapability(restore, "rmcup");
  }
  if (!keepSetUp || !problem.empty()) del_curterm(cur_term);
  return problem;
}

void ReleaseTerminalDescription() {
  if (cur_term != nullptr) del_curterm(cur_term);
}
