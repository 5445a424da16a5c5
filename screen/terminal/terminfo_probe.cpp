#include "screen/terminal/terminfo_probe.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "screen/console/cp437_glyphs.h"
#include "screen/terminal/frame_writer.h"

// term.h defines a macro for every capability name; it stays in this file.
#include <curses.h>
#include <term.h>

namespace {

bool Found(const char* text) { return text != nullptr && text != reinterpret_cast<const char*>(-1); }

// The one padding rule: "$<5>" asks a hardware terminal for a delay, which
// no emulator needs, so it never goes out as bytes.
std::string WithoutPadding(const char* text) {
  std::string out;
  if (!Found(text)) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

std::string Capability(const char* name) { return WithoutPadding(tigetstr(name)); }

std::string Expanded(const std::string& capability, int first, int second = 0) {
  return WithoutPadding(tiparm(capability.c_str(), first, second));
}

bool AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (!Found(value)) return false;
  out += WithoutPadding(value);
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

namespace {
bool hasAlternateScreen = false;
}  // namespace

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
    hasAlternateScreen = Found(tigetstr("smcup"));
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

bool HasAlternateScreen() { return hasAlternateScreen; }

namespace {

// The console's colour numbers in the order of the PC's palette, as the
// terminal's colour strings number them.
constexpr int kTerminalColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What a terminal larger than the grid shows around it: light grey on black.
constexpr int kSurroundPen = 0x07;

}  // namespace

void ReadTerminalCodes(bool utf8, TerminalCodes& codes) {
  codes.moveTo = [cup = Capability("cup")](int row, int column) { return Expanded(cup, row, column); };
  if (const std::string hpa = Capability("hpa"); !hpa.empty())
    codes.moveToColumn = [hpa](int to) { return Expanded(hpa, to); };
  else
    codes.moveToColumn = nullptr;
  codes.clearScreen = Capability("clear");
  codes.clearToLineEnd = Capability("el");
  codes.eraseKeepsColours = tigetflag("bce") > 0;
  codes.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  codes.surroundPen = kSurroundPen;
  const std::string reset = Capability("sgr0"), bold = Capability("bold"), reverse = Capability("rev");
  const std::string setForeground = Capability("setaf"), setBackground = Capability("setab");
  const int colourCount = tigetnum("colors");
  const bool colours = colourCount >= 8 && !setForeground.empty() && !setBackground.empty();
  const bool sixteenColours = colourCount >= 16;
  for (int text = 0; text < 16; ++text) {
    const int foreground = kTerminalColour[text & 7] + (sixteenColours && text >= 8 ? 8 : 0);
    codes.foregrounds[static_cast<std::size_t>(text)] = colours ? Expanded(setForeground, foreground) : "";
  }
  for (int background = 0; background < 8; ++background)
    codes.backgrounds[static_cast<std::size_t>(background)] =
        colours ? Expanded(setBackground, kTerminalColour[background]) : "";
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int text = attribute & 0x0F, background = attribute >> 4;
    std::string pen = reset;
    std::uint8_t flags = 0;
    if (colours) {
      if (text >= 8 && !sixteenColours) {
        pen += bold;
        flags = 1;
      }
      pen += codes.foregrounds[static_cast<std::size_t>(text)] +
             codes.backgrounds[static_cast<std::size_t>(background)];
    } else if (background != 0) {
      pen += reverse;  // the light scheme, where colour is missing
      flags = 2;
    }
    codes.pens[static_cast<std::size_t>(attribute)] = pen;
    codes.penFlags[static_cast<std::size_t>(attribute)] = flags;
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    std::string& glyph = codes.glyphs[static_cast<std::size_t>(byte)];
    glyph.clear();
    if (utf8 && wcwidth(static_cast<wchar_t>(Cp437ToUnicode(code))) == 1)
      AppendUtf8(glyph, Cp437ToUnicode(code));
    else
      glyph.push_back(Cp437ToAscii(code));
  }
}

std::string TextModeResets() {
  std::string out;
  AppendCapability(out, "rmir");
  AppendCapability(out, tigetflag("am") > 0 ? "smam" : "rmam");
  return out;
}

std::string LineStartResets() { return Capability("sgr0") + TextModeResets(); }

std::string ModeResets(int height) {
  std::string out;
  AppendCapability(out, "sgr0");
  out += TextModeResets();
  if (const std::string region = Capability("csr"); !region.empty()) {
    out += Expanded(region, 0, height - 1);
    // A terminal that sets its scroll region as the DEC terminals do has
    // their origin mode too, which moves every cursor address into the
    // region; terminfo names no string for it.
    if (region.rfind("\x1b[", 0) == 0 && region.back() == 'r') out += "\x1b[?6l";
  }
  return out;
}

std::string CursorPositionQuery() {
  const std::string query = Capability("u7"), answer = Capability("u6");
  return query == "\x1b[6n" && answer == "\x1b[%i%d;%dR" ? query : "";
}

std::string ToLineStart(int width) {
  // As many spaces as wrap to the next line unless the cursor stood at the
  // first column (where they only reach the last one), then a carriage
  // return, and the spaces on that line erased.
  if (tigetflag("am") <= 0 || width < 2) return "";
  const int spaces = tigetflag("xenl") > 0 ? width : width - 1;
  std::string out = std::string(static_cast<std::size_t>(spaces), ' ') + "\r";
  AppendCapability(out, "el");  // the line the cursor is on is blank again
  return out;
}
