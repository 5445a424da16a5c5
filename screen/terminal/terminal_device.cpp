#include "screen/terminal/terminal_device.h"

// The terminal's description only (tigetstr, tiparm): no curses screen is
// made, so no curses signal handler or output ever runs.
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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "screen/console/console.h"
#include "screen/console/cp437_glyphs.h"
#include "screen/console/program_exit.h"
#include "screen/terminal/terminfo_probe.h"

namespace {

// What the signal handlers need, outside any object: a handler may run at
// any moment. Handlers only set a flag and wake the poll; the program acts
// on the flags in its own flow. A crash alone writes the fixed restore bytes
// itself, since no flow is left to act.
volatile sig_atomic_t breakSignalled = 0;  // SIGINT from another process
volatile sig_atomic_t endingSignal = 0;    // a signal whose default action ends the process
volatile sig_atomic_t resizeSignalled = 0;
volatile sig_atomic_t suspendSignalled = 0;  // SIGTSTP from another process
volatile sig_atomic_t continueSignalled = 0;
volatile sig_atomic_t fullScreen = 0;
int wakePipe[2] = {-1, -1};  // a handler's byte wakes the poll
termios savedModes{};
char restoreBytes[256];
std::size_t restoreLength = 0;
bool restoreRegistered = false;

// A crash: the restore, then the signal again with its default action.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// Every other signal whose default is to end the process (the real-time
// ones too), Ctrl-Break's SIGINT aside: the program ends with 128 + its number.
constexpr int kEndingSignals[] = {SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR};
constexpr const char* kSizeNotice = "Please make this terminal at least 80 columns by 25 rows.";

void Wake() {
  const int saved = errno;
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
  errno = saved;
}

void OnInterrupt(int) {
  breakSignalled = 1;
  Wake();
}

void OnEnding(int signal) {
  if (endingSignal == 0) endingSignal = signal;
  Wake();
}

void OnResize(int) {
  resizeSignalled = 1;
  Wake();
}

void OnSuspend(int) {
  suspendSignalled = 1;
  Wake();
}

void OnContinue(int) {
  continueSignalled = 1;
  Wake();
}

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

// A signal the program was started with ignored (nohup) stays ignored.
void HandleUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  Handle(signal, handler);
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

void WriteAll(const std::string& bytes) { WriteAll(bytes.data(), bytes.size()); }

termios RawModes(termios modes) {
  // Raw bytes: Ctrl-C, Ctrl-Z, Ctrl-S and Enter arrive as themselves and are
  // decoded here, not by the terminal driver; eight bits pass whole.
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

void RestoreTerminal() {
  if (!fullScreen) return;
  WriteAll(restoreBytes, restoreLength);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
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

// The console's colour numbers in the order of the PC's palette, as the
// terminal's colour strings number them.
constexpr int kTerminalColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What a terminal larger than the grid shows around it: light grey on black.
constexpr int kSurroundPen = 0x07;

bool Found(const char* text) { return text != nullptr && text != reinterpret_cast<const char*>(-1); }

// Terminfo strings may ask for padding ("$<5>"), which is for hardware
// terminals and never goes out as bytes.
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

}  // namespace

// Everything the frames need from the terminal's description, read once.
void TerminalDevice::ReadTerminalCodes() {
  codes_.moveTo = [cup = std::string(tigetstr("cup"))](int row, int column) {
    return Expanded(cup, row, column);
  };
  const char* column = tigetstr("hpa");
  if (Found(column))
    codes_.moveToColumn = [hpa = std::string(column)](int to) { return Expanded(hpa, to); };
  else
    codes_.moveToColumn = nullptr;
  codes_.clearScreen = Capability("clear");
  codes_.clearToLineEnd = Capability("el");
  codes_.eraseKeepsColours = tigetflag("bce") > 0;
  codes_.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  codes_.surroundPen = kSurroundPen;
  const std::string reset = Capability("sgr0"), bold = Capability("bold"), reverse = Capability("rev");
  const std::string setForeground = Capability("setaf"), setBackground = Capability("setab");
  for (int text = 0; text < 16; ++text) {
    const int foreground = kTerminalColour[text & 7] + (sixteenColours_ && text >= 8 ? 8 : 0);
    codes_.foregrounds[static_cast<std::size_t>(text)] = colours_ ? Expanded(setForeground, foreground) : "";
  }
  for (int background = 0; background < 8; ++background)
    codes_.backgrounds[static_cast<std::size_t>(background)] =
        colours_ ? Expanded(setBackground, kTerminalColour[background]) : "";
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
}

std::string TerminalDevice::Problem() {
  std::string enter, restore;
  return ProbeTerminal(enter, restore, false);
}

bool TerminalDevice::Start(std::string& reason) {
  std::string restore;
  reason = ProbeTerminal(enterBytes_, restore, true);
  if (!reason.empty()) return false;
  restoreLength = std::min(restore.size(), sizeof restoreBytes);
  std::memcpy(restoreBytes, restore.data(), restoreLength);
  if (tcgetattr(STDIN_FILENO, &savedModes) != 0) {
    reason = "needs an interactive terminal (cannot read the terminal's modes)";
    return false;
  }

  // The way back is in place before the first mode changes. The handlers
  // stay until the process ends: they only set flags, so a Ctrl-Z or Ctrl-C
  // that the restored terminal turns into a signal while the program
  // finishes can neither stop it nor cut its ending short.
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  if (!restoreRegistered) {
    std::atexit(RestoreAtExit);
    restoreRegistered = true;
  }
  HandleUnlessIgnored(SIGINT, OnInterrupt);
  for (int signal : kEndingSignals) HandleUnlessIgnored(signal, OnEnding);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) HandleUnlessIgnored(signal, OnEnding);
  Handle(SIGWINCH, OnResize);
  // Started with SIGTSTP ignored, the program has no job control to bring
  // it back from a stop: Ctrl-Z then does nothing.
  struct sigaction stopping {};
  suspendable_ = sigaction(SIGTSTP, nullptr, &stopping) != 0 || stopping.sa_handler != SIG_IGN;
  if (suspendable_) Handle(SIGTSTP, OnSuspend);
  Handle(SIGCONT, OnContinue);
  for (int signal : kFatalSignals) Handle(signal, OnFatal);

  const int colours = tigetnum("colors");
  colours_ = colours >= 8 && !Capability("setaf").empty() && !Capability("setab").empty();
  sixteenColours_ = colours >= 16;
  utf8_ = LocaleIsUtf8();
  ReadTerminalCodes();
  decoder_.escapeDelayMs = EscapeDelayFrom(std::getenv("ESCDELAY"));
  decoder_.known = TerminfoKeySequences();
  if (!TakeTerminal()) {
    reason = "needs an interactive terminal (cannot set the terminal's modes)";
    return false;
  }
  started_ = true;
  HandleResize();
  return true;
}

// Raw modes and full-screen mode, from the modes the terminal has now (a
// user may have changed them while the program was suspended).
bool TerminalDevice::TakeTerminal() {
  if (!fullScreen && tcgetattr(STDIN_FILENO, &savedModes) != 0) return false;
  const termios raw = RawModes(savedModes);
  fullScreen = 1;
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
    fullScreen = 0;
    return false;
  }
  WriteAll(enterBytes_);
  frames_.Invalidate();
  noticeShown_ = false;
  return true;
}

// The cursor goes to the bottom row first, so that on a terminal without an
// alternate screen the shell goes on below the last screen.
void TerminalDevice::GiveTerminalBack() {
  if (fullScreen) WriteAll(Expanded(tigetstr("cup"), rows_ - 1, 0));
  RestoreTerminal();
}

void TerminalDevice::Stop() {
  if (!started_) return;
  started_ = false;
  GiveTerminalBack();
  ReleaseTerminalDescription();
}

// As a shell's job control expects: the terminal restored, then stopped
// (the whole job for Ctrl-Z, as the terminal's own suspend key would; this
// process alone for a SIGTSTP sent to it); on continuing, the terminal
// taken back and the whole screen painted again.
void TerminalDevice::Suspend(bool wholeJob) {
  if (!suspendable_) return;
  GiveTerminalBack();
  signal(SIGTSTP, SIG_DFL);
  if (wholeJob)
    kill(0, SIGTSTP);
  else
    raise(SIGTSTP);
  Handle(SIGTSTP, OnSuspend);
  continueSignalled = 0;
  TakeTerminal();
  HandleResize();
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

void TerminalDevice::Present(const Console& console) {
  if (!started_) return;
  shown_ = &console;
  HandleSignals();
  std::string out;
  if (!tooSmall_) {
    frames_.Render(console, out);
  } else if (!noticeShown_) {
    frames_.Notice(kSizeNotice, out);
    noticeShown_ = true;
  }
  WriteAll(out);
}

void TerminalDevice::HandleResize() {
  resizeSignalled = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  // The terminal may have rewrapped or scrolled what it showed: paint it all.
  frames_.SetTerminalSize(rows_, columns_);
  tooSmall_ = rows_ < SCREEN_ROWS || columns_ < SCREEN_COLUMNS;
  noticeShown_ = false;
  if (shown_ != nullptr) Present(*shown_);
}

// Signals are acted on here, in the program's own flow, never in a handler.
void TerminalDevice::HandleSignals() {
  if (endingSignal != 0) throw ProgramExit{128 + endingSignal, ""};
  if (suspendSignalled) {
    suspendSignalled = 0;
    Suspend(false);
  }
  if (continueSignalled) {
    // Continued after a stop the program did not see coming (SIGSTOP): the
    // shell may have put its own modes and screen in place meanwhile.
    continueSignalled = 0;
    if (fullScreen) {
      const termios raw = RawModes(savedModes);
      tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
      WriteAll(enterBytes_);
    } else {
      TakeTerminal();
    }
    HandleResize();
  }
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
      FeedKeyRead(decoder_, {bytes, static_cast<std::size_t>(count)}, sizeof bytes, NowMs(), keys);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      endingSignal = SIGHUP;  // the terminal has gone away
    }
  } else {
    FeedKeyTime(decoder_, NowMs(), keys);  // nothing waits to be read
  }
  for (int key : keys) {
    if (key == DECODED_BREAK) breakTyped_ = true;
    keys_.push_back(key);
  }
}

int TerminalDevice::ReadKeyByte() {
  for (;;) {
    HandleSignals();
    if (breakSignalled) return kBreakRequested;
    if (tooSmall_) {
      // Keys typed at the notice would act on a screen nobody can see; only
      // Ctrl-C and Ctrl-Z still count.
      const bool breakAsked = std::find(keys_.begin(), keys_.end(), DECODED_BREAK) != keys_.end();
      const bool suspendAsked = std::find(keys_.begin(), keys_.end(), DECODED_SUSPEND) != keys_.end();
      keys_.clear();
      if (breakAsked) return kBreakRequested;
      if (suspendAsked) Suspend(true);
    } else if (!keys_.empty()) {
      // Keys are taken in order: a Ctrl-Z after q is never reached.
      const int key = keys_.front();
      keys_.pop_front();
      if (key == DECODED_SUSPEND) {
        Suspend(true);
        continue;
      }
      return key == DECODED_BREAK ? kBreakRequested : key;
    }
    ReadAvailableInput(-1);
  }
}

bool TerminalDevice::BreakPending() { return breakSignalled != 0 || breakTyped_; }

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
