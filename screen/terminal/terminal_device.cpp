#include "screen/terminal/terminal_device.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "base/system_facts.h"
#include "screen/console/console.h"
#include "screen/console/cp437_glyphs.h"
#include "screen/console/program_exit.h"
#include "screen/terminal/cursor_report.h"
#include "screen/terminal/size_notice.h"
#include "screen/terminal/terminal_signals.h"
#include "screen/terminal/terminfo_probe.h"

namespace {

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

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

std::string TerminalDevice::Problem() {
  std::string enter, restore;
  return ProbeTerminal(enter, restore, false);
}

bool TerminalDevice::Start(std::string& reason) {
  std::string restore;
  reason = ProbeTerminal(enterBytes_, restore, true);
  if (!reason.empty()) return false;
  // The way back is in place before the first mode changes.
  SetTerminalRestore(restore);
  if (tcgetattr(STDIN_FILENO, &SavedTerminalModes()) != 0) {
    reason = "needs an interactive terminal (cannot read the terminal's modes)";
    return false;
  }
  InstallSignalHandlers();
  utf8_ = LocaleIsUtf8();
  alternateScreen_ = HasAlternateScreen();
  ReadTerminalCodes(utf8_, codes_);
  decoder_.escapeDelayMs = EscapeDelayFrom(std::getenv("ESCDELAY"));
  decoder_.known = TerminfoKeySequences();
  started_ = true;
  HandleResize();
  lineStart_ = ToLineStart(columns_);
  cursorQuery_ = CursorPositionQuery();
  return true;
}

// The terminal is taken at the first output or key read, not before: a
// start-up that fails (a library file that cannot be read) leaves the
// terminal exactly as it was.
void TerminalDevice::TakeTerminalOnce() {
  if (taken_) return;
  taken_ = true;
  if (!TakeTerminal())
    throw ProgramExit{1, "", "fretolux: needs an interactive terminal (cannot set the terminal's modes)\n"};
}

// How long the terminal may take to say where its cursor stands: an
// emulator answers within milliseconds, one at the far end of a slow link
// in a few tenths of a second.
constexpr long long kCursorAnswerWaitNs = 300'000'000LL;

// The column the cursor stands in, as the terminal answers the request, or 0
// where it cannot say or does not answer in time. Keys typed meanwhile are
// decoded as if read now; an answer that comes too late is dropped by the
// decoder as the report it is.
int TerminalDevice::AskCursorColumn() {
  if (cursorQuery_.empty()) return 0;
  WriteToTerminal(cursorQuery_);
  const long long asked = NowNs();
  const long long deadline = asked + kCursorAnswerWaitNs;
  std::string read;
  std::optional<int> column;
  while (!(column = TakeCursorReport(read))) {
    const long long left = deadline - NowNs();
    if (left <= 0) break;
    pollfd watched{STDIN_FILENO, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
    const int ready = ppoll(&watched, 1, &timeout, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (watched.revents & POLLIN) == 0) break;
    char bytes[256];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) break;
    read.append(bytes, static_cast<std::size_t>(count));
  }
  watchedNs_ += NowNs() - asked;  // the wait watched the terminal, as a key read does
  if (!read.empty()) {
    std::vector<int> keys;
    FeedKeyRead(decoder_, {reinterpret_cast<const std::uint8_t*>(read.data()), read.size()}, read.size() + 1,
                static_cast<long>(watchedNs_ / 1000000LL), keys);
    TakeKeys(keys);
  }
  return column.value_or(0);
}

// Before the first take, as a shell does before its prompt: attributes
// another program left are reset, so nothing is painted in them; where
// output stopped mid-line, the cursor goes to the start of the next line.
// At the first column the line is left as it is, whatever it shows: nothing
// of it is erased. A terminal that cannot say where its cursor stands gets
// the spaces that wrap only from mid-line.
void TerminalDevice::StartLine() {
  lineStarted_ = true;
  WriteToTerminal(LineStartResets());
  const int column = AskCursorColumn();
  if (column > 1)
    WriteToTerminal("\r\n");
  else if (column == 0)
    WriteToTerminal(lineStart_);
}

// Raw modes and full-screen mode, from the modes the terminal has now (a
// user may have changed them while the program was suspended). The first
// time, the cursor goes to a line of its own first: the alternate screen
// gives it back there, so the program's last words start at the first
// column.
bool TerminalDevice::TakeTerminal() {
  if (!InFullScreen() && tcgetattr(STDIN_FILENO, &SavedTerminalModes()) != 0) return false;
  const termios raw = RawModes(SavedTerminalModes());
  MarkFullScreen(true);
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
    MarkFullScreen(false);
    return false;
  }
  ReadSize();
  if (!lineStarted_) StartLine();
  WriteToTerminal(EnterBytes());
  frames_.Invalidate();
  noticeShown_ = false;
  return true;
}

// Full-screen mode, with every mode another program may have left that the
// frames would suffer from put back.
std::string TerminalDevice::EnterBytes() const { return enterBytes_ + ModeResets(rows_); }

// Where the terminal keeps its own screen apart, the program's goes with
// full-screen mode. Without an alternate screen the last one stays: the
// cursor goes below it, so the shell goes on there; after the exit sequence
// the screen is cleared for the banner, as that sequence clears it.
void TerminalDevice::GiveTerminalBack(bool exitSequence) {
  if (!InFullScreen()) return;
  if (alternateScreen_ || !exitSequence) {
    std::string out = codes_.moveTo(rows_ - 1, 0);
    if (!alternateScreen_) out += "\r\n";
    WriteToTerminal(out);
    RestoreTerminal();
  } else {
    RestoreTerminal();
    WriteToTerminal(codes_.clearScreen);
  }
}

void TerminalDevice::Stop(bool exitSequence) {
  if (!started_) return;
  started_ = false;
  GiveTerminalBack(exitSequence);
  ReleaseTerminalDescription();
}

// As a shell's job control expects: the terminal restored, then stopped
// (the whole job for Ctrl-Z, as the terminal's own suspend key would; this
// process alone for a SIGTSTP sent to it); on continuing, the terminal
// taken back and the whole screen painted again.
void TerminalDevice::Suspend(bool wholeJob) {
  if (!JobControlAllowed()) return;
  GiveTerminalBack(false);
  StopForJobControl(wholeJob);
  TakeTerminal();
  HandleResize();
}

void TerminalDevice::PrintFarewell(std::string_view text) const {
  std::string out;
  // Never taken, the terminal may still have its cursor mid-line; its modes
  // stay as they are.
  if (!taken_ && !text.empty()) out = lineStart_;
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
  TakeTerminalOnce();
  HandleSignals();
  std::string out;
  if (!tooSmall_) {
    frames_.Render(console, out);
  } else if (!noticeShown_) {
    frames_.Notice(SizeNotice(rows_, columns_), out);
    noticeShown_ = true;
  }
  WriteToTerminal(out);
}

void TerminalDevice::ReadSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

void TerminalDevice::HandleResize() {
  TakeResizeSignal();
  ReadSize();
  // The terminal may have rewrapped or scrolled what it showed: paint it all.
  frames_.SetTerminalSize(rows_, columns_);
  tooSmall_ = rows_ < SCREEN_ROWS || columns_ < SCREEN_COLUMNS;
  noticeShown_ = false;
  if (shown_ != nullptr) Present(*shown_);
}

// Signals are acted on here, in the program's own flow, never in a handler.
void TerminalDevice::HandleSignals() {
  if (EndingSignal() != 0) throw ProgramExit{128 + EndingSignal(), ""};
  if (TakeSuspendSignal()) Suspend(false);
  if (TakeContinueSignal()) {
    // Continued after a stop the program did not see coming (SIGSTOP): the
    // shell may have put its own modes and screen in place meanwhile.
    if (InFullScreen()) {
      const termios raw = RawModes(SavedTerminalModes());
      tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
      ReadSize();
      WriteToTerminal(EnterBytes());
    } else if (taken_) {
      TakeTerminal();
    }
    HandleResize();
  }
  if (TakeResizeSignal()) HandleResize();
}

void TerminalDevice::ReadAvailableInput(long long deadlineNs) {
  long long timeoutNs = -1;
  const long keyDeadline = KeyDecoderDeadline(decoder_);
  const long long now = NowNs();
  if (keyDeadline >= 0) timeoutNs = std::max(0LL, keyDeadline * 1000000LL - watchedNs_);
  if (deadlineNs >= 0) {
    const long long left = std::max(0LL, deadlineNs - now);
    timeoutNs = timeoutNs < 0 ? left : std::min(timeoutNs, left);
  }
  const int wake = WakeDescriptor();
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
  timespec timeout{static_cast<time_t>(timeoutNs / 1000000000LL),
                   static_cast<long>(timeoutNs % 1000000000LL)};
  const int ready = ppoll(watched, wake >= 0 ? 2 : 1, timeoutNs < 0 ? nullptr : &timeout, nullptr);
  watchedNs_ += NowNs() - now;
  const long watchedMs = static_cast<long>(watchedNs_ / 1000000LL);
  std::vector<int> keys;
  if (ready > 0 && (watched[1].revents & POLLIN)) DrainWakes();
  if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    unsigned char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      FeedKeyRead(decoder_, {bytes, static_cast<std::size_t>(count)}, sizeof bytes, watchedMs, keys);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      NoteTerminalGone();
    }
  } else {
    FeedKeyTime(decoder_, watchedMs, keys);  // nothing waits to be read
  }
  TakeKeys(keys);
}

void TerminalDevice::TakeKeys(const std::vector<int>& keys) {
  for (int key : keys) {
    if (key == DECODED_BREAK) breakTyped_ = true;
    keys_.push_back(key);
  }
}

int TerminalDevice::ReadKeyByte() { return ReadKeyByteUntil(-1); }

int TerminalDevice::ReadKeyByteWithin(int milliseconds) {
  return ReadKeyByteUntil(NowNs() + static_cast<long long>(std::max(milliseconds, 0)) * 1000000LL);
}

int TerminalDevice::ReadKeyByteUntil(long long deadlineNs) {
  TakeTerminalOnce();
  for (;;) {
    HandleSignals();
    if (BreakSignalled()) return kBreakRequested;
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
    if (deadlineNs >= 0 && NowNs() >= deadlineNs) return kNoKey;
    ReadAvailableInput(deadlineNs);
  }
}

bool TerminalDevice::BreakPending() { return BreakSignalled() || breakTyped_; }

void TerminalDevice::ToneOn(int hertz) { tone_.On(hertz); }

void TerminalDevice::ToneOff() { tone_.Off(); }

// The clock decides when the wait ends; meanwhile the tone is fed, keys are
// gathered (a Ctrl-C ends the program at the next output) and a resize is
// repainted.
void TerminalDevice::WaitMilliseconds(int milliseconds) {
  TakeTerminalOnce();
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
