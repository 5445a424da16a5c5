#include "screen/terminal/terminal_device.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "screen/console/console.h"
#include "screen/console/cp437_glyphs.h"
#include "screen/console/program_exit.h"
#include "screen/terminal/frame_writer.h"
#include "screen/terminal/terminfo_probe.h"

namespace {

// What the signal handlers and the restore need, outside any object: a
// handler may run at any moment.
volatile sig_atomic_t interruptSignalled = 0;  // SIGINT from another process
volatile sig_atomic_t endingSignal = 0;        // SIGTERM, SIGHUP or SIGQUIT
volatile sig_atomic_t resizeSignalled = 0;
volatile sig_atomic_t fullScreen = 0;
int wakePipe[2] = {-1, -1};  // a handler's byte wakes the poll
termios savedModes{};
char restoreBytes[256];
std::size_t restoreLength = 0;
// While frames are written past curses, curses' idea of the terminal is
// stale: these bytes give it back the pen and cursor it expects before it
// writes again (its own restore included).
bool framesOwnScreen = false;
char handOverBytes[128];
std::size_t handOverLength = 0;
bool restoreRegistered = false;

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr const char* kSizeNotice = "Please make this terminal at least 80 columns by 25 rows.";

void Wake() {
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
}

void OnInterrupt(int) {
  interruptSignalled = 1;
  Wake();
}

void OnEnding(int signal) {
  endingSignal = signal;
  Wake();
}

void OnResize(int) {
  resizeSignalled = 1;
  Wake();
}

// A crash cannot go back through ncurses: fixed bytes and the saved modes,
// then the signal again with its default action, so the crash is reported.
void OnFatal(int signal) {
  if (fullScreen) {
    [[maybe_unused]] const ssize_t ignored = write(STDOUT_FILENO, restoreBytes, restoreLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    fullScreen = 0;
  }
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the poll must wake
  sigaction(signal, &action, nullptr);
}

void WriteAll(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone: nothing to show it
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void HandScreenToCurses() {
  if (!framesOwnScreen) return;
  WriteAll(handOverBytes, handOverLength);
  framesOwnScreen = false;
}

void RestoreTerminal() {
  if (!fullScreen) return;
  HandScreenToCurses();
  endwin();
  tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  fullScreen = 0;
}

void RestoreAtExit() { RestoreTerminal(); }

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long NowMs() { return static_cast<long>(NowNs() / 1000000); }

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The console's colour numbers in the order of the PC's palette, as curses
// numbers them.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Curses' own pen between refreshes: pair 0, light grey on black.
constexpr int kCursesPen = 0x07;

// Terminfo strings may ask for padding ("$<5>"), which is for hardware
// terminals and never goes out as bytes.
std::string WithoutPadding(const char* text) {
  std::string out;
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return out;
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

const char* cursorAddress = nullptr;  // cup
const char* columnAddress = nullptr;  // hpa

// Expanding a capability takes microseconds; a frame asks for dozens of
// moves, so each is expanded once.
std::array<std::string, SCREEN_ROWS * SCREEN_COLUMNS> cursorMoves;
std::array<std::string, SCREEN_COLUMNS> columnMoves;

std::string MoveCursorTo(int row, int column) {
  std::string& move = cursorMoves[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
  if (move.empty()) move = WithoutPadding(tiparm(cursorAddress, row, column));
  return move;
}

std::string MoveCursorToColumn(int column) {
  std::string& move = columnMoves[static_cast<std::size_t>(column)];
  if (move.empty()) move = WithoutPadding(tiparm(columnAddress, column));
  return move;
}

}  // namespace

// Everything the frames need from the terminal's description, read once.
void TerminalDevice::ReadTerminalCodes() {
  cursorMoves.fill({});
  columnMoves.fill({});
  cursorAddress = tigetstr("cup");
  codes_.moveTo = MoveCursorTo;
  const char* column = tigetstr("hpa");
  columnAddress = column != reinterpret_cast<const char*>(-1) ? column : nullptr;
  codes_.moveToColumn = columnAddress != nullptr ? MoveCursorToColumn : nullptr;
  codes_.clearScreen = Capability("clear");
  codes_.clearToLineEnd = Capability("el");
  codes_.eraseKeepsColours = tigetflag("bce") > 0;
  codes_.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  codes_.surroundPen = kCursesPen;  // as curses paints what lies past the grid
  const std::string reset = Capability("sgr0"), bold = Capability("bold"), reverse = Capability("rev");
  for (int text = 0; text < 16; ++text) {
    const int foreground = kCursesColour[text & 7] + (sixteenColours_ && text >= 8 ? 8 : 0);
    codes_.foregrounds[static_cast<std::size_t>(text)] =
        colours_ ? WithoutPadding(tiparm(tigetstr("setaf"), foreground)) : std::string();
  }
  for (int background = 0; background < 8; ++background)
    codes_.backgrounds[static_cast<std::size_t>(background)] =
        colours_ ? WithoutPadding(tiparm(tigetstr("setab"), kCursesColour[background])) : std::string();
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int text = attribute & 0x0F, background = attribute >> 4;
    std::string pen = reset;
    std::uint8_t flags = 0;
    if (colours_) {
      if (text >= 8 && !sixteenColours_) {
        pen += bold;
        flags = 1;
      }
      pen += codes_.foregrounds[static_cast<std::size_t>(text)] +
             codes_.backgrounds[static_cast<std::size_t>(background)];
    } else if (background != 0) {
      pen += reverse;  // the light scheme, where colour is missing
      flags = 2;
    }
    codes_.pens[static_cast<std::size_t>(attribute)] = pen;
    codes_.penFlags[static_cast<std::size_t>(attribute)] = flags;
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    std::string& glyph = codes_.glyphs[static_cast<std::size_t>(byte)];
    glyph.clear();
    if (utf8_ && wcwidth(static_cast<wchar_t>(Cp437ToUnicode(code))) == 1)
      AppendUtf8(glyph, Cp437ToUnicode(code));
    else
      glyph.push_back(Cp437ToAscii(code));
  }
  std::string handOver;
  FrameWriter(codes_).HandOver(kCursesPen, handOver);
  handOverLength = std::min(handOver.size(), sizeof handOverBytes);
  std::memcpy(handOverBytes, handOver.data(), handOverLength);
}

std::string TerminalDevice::Problem() {
  std::string restore;
  return ProbeTerminal(restore);
}

bool TerminalDevice::Start(std::string& reason) {
  std::string restore;
  reason = ProbeTerminal(restore);
  if (!reason.empty()) return false;
  restoreLength = std::min(restore.size(), sizeof restoreBytes);
  std::memcpy(restoreBytes, restore.data(), restoreLength);
  if (tcgetattr(STDIN_FILENO, &savedModes) != 0) {
    reason = "needs an interactive terminal (cannot read the terminal's modes)";
    return false;
  }

  // The way back is in place before the first mode changes.
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  if (!restoreRegistered) {
    std::atexit(RestoreAtExit);
    restoreRegistered = true;
  }
  Handle(SIGINT, OnInterrupt);
  for (int signal : kEndingSignals) Handle(signal, OnEnding);
  Handle(SIGWINCH, OnResize);
  for (int signal : kFatalSignals) Handle(signal, OnFatal);

  fullScreen = 1;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    fullScreen = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    reason = "cannot drive this terminal (ncurses could not start)";
    return false;
  }
  set_term(screen_);
  // Raw bytes: Ctrl-C, Ctrl-S and Enter arrive as themselves and are decoded
  // here, not by the terminal driver or by ncurses.
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
    modes.c_cflag |= CS8;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  colours_ = has_colors() && !Capability("setaf").empty() && !Capability("setab").empty();
  if (colours_) {
    start_color();
    sixteenColours_ = COLORS >= 16;
  }
  utf8_ = LocaleIsUtf8();
  ReadTerminalCodes();
  started_ = true;
  HandleResize();
  return true;
}

void TerminalDevice::Stop() {
  if (!started_) return;
  started_ = false;
  RestoreTerminal();
  if (screen_ != nullptr) delscreen(screen_);
  screen_ = nullptr;
  signal(SIGWINCH, SIG_DFL);
}

void TerminalDevice::PrintFarewell(std::string_view text) const {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '\n')
      out.push_back('\n');
    else if (utf8_)
      AppendUtf8(out, Cp437ToUnicode(byte));
    else
      out.push_back(Cp437ToAscii(byte));
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void TerminalDevice::DrawSizeNotice() {
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, kSizeNotice, -1);
  wmove(stdscr, 0, 0);
}

// Frames are written here, past curses: its refresh costs a colour reset at
// the end of every frame and a cost search at every cursor move, several
// times the bytes and the time of the change itself. Curses keeps the
// terminal's modes, the full-screen mode and the size notice.
void TerminalDevice::Present(const Console& console) {
  if (!started_) return;
  shown_ = &console;
  HandleSignals();
  if (tooSmall_) {
    if (framesOwnScreen) {
      HandScreenToCurses();
      clearok(curscr, TRUE);
    }
    DrawSizeNotice();
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  if (!framesOwnScreen) {
    if (!cursesEntered_) {
      wnoutrefresh(stdscr);  // curses' first refresh enters the full-screen mode
      doupdate();
      cursesEntered_ = true;
    }
    frames_.Invalidate();
    framesOwnScreen = true;
  }
  std::string out;
  frames_.Render(console, out);
  WriteAll(out.data(), out.size());
}

void TerminalDevice::HandleResize() {
  resizeSignalled = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  frames_.SetTerminalSize(LINES, COLS);
  tooSmall_ = LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS;
  // The terminal may have rewrapped or scrolled what it showed: paint it all.
  clearok(curscr, TRUE);
  if (shown_ != nullptr) Present(*shown_);
}

// Signals are acted on here, in the program's own flow, never in a handler.
void TerminalDevice::HandleSignals() {
  if (endingSignal != 0) throw ProgramExit{128 + endingSignal, ""};
  if (resizeSignalled) HandleResize();
}

void TerminalDevice::ReadAvailableInput(long long deadlineNs) {
  long long timeoutNs = -1;
  const long keyDeadline = KeyDecoderDeadline(decoder_);
  const long long now = NowNs();
  if (keyDeadline >= 0) timeoutNs = std::max(0LL, keyDeadline * 1000000LL - now);
  if (deadlineNs >= 0) {
    const long long left = std::max(0LL, deadlineNs - now);
    timeoutNs = timeoutNs < 0 ? left : std::min(timeoutNs, left);
  }
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  timespec timeout{static_cast<time_t>(timeoutNs / 1000000000LL),
                   static_cast<long>(timeoutNs % 1000000000LL)};
  const int ready = ppoll(watched, wakePipe[0] >= 0 ? 2 : 1, timeoutNs < 0 ? nullptr : &timeout, nullptr);
  std::vector<int> keys;
  if (ready > 0 && (watched[1].revents & POLLIN)) {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    unsigned char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      const long at = NowMs();
      for (ssize_t i = 0; i < count; ++i) FeedKeyByte(decoder_, bytes[i], at, keys);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      endingSignal = SIGHUP;  // the terminal has gone away
    }
  }
  FeedKeyTime(decoder_, NowMs(), keys);
  for (int key : keys) {
    if (key == DECODED_BREAK) breakTyped_ = true;
    keys_.push_back(key);
  }
}

int TerminalDevice::ReadKeyByte() {
  for (;;) {
    HandleSignals();
    if (interruptSignalled) return kBreakRequested;
    if (tooSmall_) {
      // Keys typed at the notice would act on a screen nobody can see; only
      // Ctrl-C still counts.
      const bool breakAsked = std::find(keys_.begin(), keys_.end(), DECODED_BREAK) != keys_.end();
      keys_.clear();
      if (breakAsked) return kBreakRequested;
    } else if (!keys_.empty()) {
      const int key = keys_.front();
      keys_.pop_front();
      return key == DECODED_BREAK ? kBreakRequested : key;
    }
    ReadAvailableInput(-1);
  }
}

bool TerminalDevice::BreakPending() { return interruptSignalled != 0 || breakTyped_; }

void TerminalDevice::ToneOn(int hertz) { tone_.On(hertz); }

void TerminalDevice::ToneOff() { tone_.Off(); }

// The clock decides when the wait ends; meanwhile the tone is fed, keys are
// gathered (a Ctrl-C ends the program at the next output) and a resize is
// repainted.
void TerminalDevice::WaitMilliseconds(int milliseconds) {
  const long long deadline = NowNs() + static_cast<long long>(std::max(milliseconds, 0)) * 1000000LL;
  tone_.BeginWait(milliseconds);
  for (;;) {
    HandleSignals();
    const bool moreToWrite = tone_.WriteDue();
    const long long now = NowNs();
    if (now >= deadline) break;
    // A device that takes samples slowly is offered more every few milliseconds.
    const long long until = moreToWrite ? std::min(deadline, now + 5000000LL) : deadline;
    ReadAvailableInput(until);
  }
  tone_.EndWait();
}
