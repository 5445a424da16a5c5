#include "screen/terminal/terminfo_probe.h"

#include <unistd.h>

#include <cstdlib>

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
void AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  collecting = &out;
  tputs(value, 1, CollectByte);
  collecting = nullptr;
}

// TERM comes from outside: shown only as printable ASCII, never as control bytes.
std::string Shown(const char* text) {
  std::string shown;
  for (const char* p = text; *p != '\0' && shown.size() < 40; ++p)
    shown.push_back(*p >= 32 && *p < 127 ? *p : '?');
  return shown;
}

}  // namespace

std::string ProbeTerminal(std::string& restore) {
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
    restore.clear();
    AppendCapability(restore, "sgr0");
    AppendCapability(restore, "cnorm");
    AppendCapability(restore, "rmcup");
  }
  del_curterm(cur_term);
  return problem;
}
