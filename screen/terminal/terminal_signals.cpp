/*
 * Turns signals into flags that ordinary code reads later, and keeps what is needed to put the
 * terminal back. A handler sets its flag first and then writes a byte to a pipe, so a poll on that
 * pipe returns even if the signal came just before it. The restore bytes and saved modes must be
 * filled in before full screen is marked on, because the normal restore and the crash handler both
 * rely on that mark.
 */
#include "screen/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

volatile sig_atomic_t breakSignalled = 0;
volatile sig_atomic_t endingSignal = 0;
volatile sig_atomic_t resizeSignalled = 0;
volatile sig_atomic_t suspendSignalled = 0;
volatile sig_atomic_t continueSignalled = 0;
volatile sig_atomic_t fullScreen = 0;
int wakePipe[2] = {-1, -1};
termios savedModes{};
char restoreBytes[256];
std::size_t restoreLength = 0;
bool installed = false;
bool jobControl = true;

// A crash: the restore, then the signal again with its default action.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// Every other signal whose default is to end the process (the real-time
// ones too), Ctrl-Break's SIGINT aside: the program ends with 128 + its number.
constexpr int kEndingSignals[] = {SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR};

void Wake() {
  const int saved = errno;
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    // The pipe does not block: when it is full the write fails, which does no harm, as the bytes
    // already in it wake the poll.
    [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
  // The interrupted code may be about to read errno from its own call.
  errno = saved;
}

void OnInterrupt(int) {
  breakSignalled = 1;
  Wake();
}

void OnEnding(int signal) {
  // The first ending signal decides the exit status; later ones do not replace it.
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
  // The signal is blocked while its handler runs, so this one is delivered on return, with the
  // default action.
  raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the poll must wake
  sigaction(signal, &action, nullptr);
}

void HandleUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  Handle(signal, handler);
}

void RestoreAtExit() { RestoreTerminal(); }

bool Take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  // Cleared before the caller acts, so a signal arriving during that work sets the flag again and
  // is not lost.
  flag = 0;
  return true;
}

}  // namespace

void SetTerminalRestore(std::string_view bytes) {
  restoreLength = std::min(bytes.size(), sizeof restoreBytes);
  std::memcpy(restoreBytes, bytes.data(), restoreLength);
}

termios& SavedTerminalModes() { return savedModes; }

bool InFullScreen() { return fullScreen != 0; }

void MarkFullScreen(bool on) { fullScreen = on ? 1 : 0; }

void RestoreTerminal() {
  if (!fullScreen) return;
  WriteToTerminal(restoreBytes, restoreLength);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  // Cleared last: a crash partway through the restore still finds the mark set, and OnFatal
  // restores again.
  fullScreen = 0;
}

void InstallSignalHandlers() {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  if (!installed) {
    std::atexit(RestoreAtExit);
    installed = true;
  }
  HandleUnlessIgnored(SIGINT, OnInterrupt);
  for (int signal : kEndingSignals) HandleUnlessIgnored(signal, OnEnding);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) HandleUnlessIgnored(signal, OnEnding);
  Handle(SIGWINCH, OnResize);
  struct sigaction stopping {};
  jobControl = sigaction(SIGTSTP, nullptr, &stopping) != 0 || stopping.sa_handler != SIG_IGN;
  if (jobControl) Handle(SIGTSTP, OnSuspend);
  Handle(SIGCONT, OnContinue);
  for (int signal : kFatalSignals) Handle(signal, OnFatal);
}

bool JobControlAllowed() { return jobControl; }

void StopForJobControl(bool wholeJob) {
  // With OnSuspend in place the signal would only set a flag and nothing would stop.
  signal(SIGTSTP, SIG_DFL);
  if (wholeJob)
    kill(0, SIGTSTP);
  else
    raise(SIGTSTP);
  Handle(SIGTSTP, OnSuspend);
  // The SIGCONT that ended this stop is already accounted for, as the caller takes the terminal
  // back itself.
  continueSignalled = 0;
}

bool BreakSignalled() { return breakSignalled != 0; }

int EndingSignal() { return endingSignal; }

// SIGHUP is 1, so the program ends with 129 unless an earlier signal was recorded.
void NoteTerminalGone() {
  if (endingSignal == 0) endingSignal = SIGHUP;
}

bool TakeResizeSignal() { return Take(resizeSignalled); }

bool TakeSuspendSignal() { return Take(suspendSignalled); }

bool TakeContinueSignal() { return Take(continueSignalled); }

int WakeDescriptor() { return wakePipe[0]; }

void DrainWakes() {
  char drain[64];
  // Ends when the empty pipe makes read fail instead of wait, which needs its O_NONBLOCK.
  while (wakePipe[0] >= 0 && read(wakePipe[0], drain, sizeof drain) > 0) {
  }
}

void WriteToTerminal(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone: nothing to show it
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}
