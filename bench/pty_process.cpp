/*
 * Starts a program on a pseudo-terminal and times its answers from outside, by reading the
 * terminal and watching the process through /proc. Send and AwaitFirstWait both end in Settle,
 * which alternates between draining output and asking whether the program is blocked on input.
 * Reaped collects the exit status once and keeps it for AwaitExit and the destructor.
 */
#include "bench/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench/vt_screen.h"

namespace bench {

namespace {

// The system calls in which a program waits for its terminal with no time
// limit. A read with a time-out (an escape sequence being completed) is not
// waiting for the next key.
#if defined(__x86_64__)
constexpr long kRead = 0, kPoll = 7, kSelect = 23, kEpollWait = 232, kPselect6 = 270, kPpoll = 271,
               kEpollPwait = 281;
#elif defined(__aarch64__)
// -1 stands for calls that AArch64 lacks. A process blocked outside a system call also reports -1,
// but with fewer fields, so WaitingForKey gives up before it compares numbers.
constexpr long kRead = 63, kPoll = -1, kSelect = -1, kEpollWait = -1, kPselect6 = 72, kPpoll = 73,
               kEpollPwait = 22;
#else
#error "the benchmark knows the system call numbers of x86-64 and AArch64 only"
#endif

// Gives an empty string when the file cannot be read, for instance once the process is gone; the
// callers turn that into -1 or false.
std::string ReadProcFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Nanos Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<Nanos>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& dir) {
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  // The program must not inherit the benchmark's end of the terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Drain reads until nothing is left, so the last read has to fail at once instead of blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  // The arrays point into the caller's strings and are built before the fork, so the child has
  // nothing to allocate. Both need a closing null pointer for execve.
  std::vector<char*> args, vars;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  vars.push_back(nullptr);

  started_ = Now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) {
    // Only a session leader without a controlling terminal can acquire one, so setsid has to come
    // before TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    if (slave_ > 2) close(slave_);
    // _exit skips the exit handlers and buffered output copied from the parent. The directory
    // changes before execve, so a relative program path is resolved from dir, and PATH is not
    // searched.
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), vars.data());
    _exit(127);
  }
  // The benchmark keeps the terminal's other end open too, so the terminal
  // lives until the last output has been read.
}

PtyProcess::~PtyProcess() {
  // Once the process has been reaped its number may belong to another one, so it must not be
  // signalled again.
  if (!Reaped()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  close(master_);
  close(slave_);
}

// Polls without blocking. The result is remembered because a second waitpid for the same child
// would fail.
bool PtyProcess::Reaped() {
  if (reaped_) return true;
  if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

bool PtyProcess::Drain(std::string& output) {
  char buffer[65536];
  bool any = false;
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
      any = true;
      if (terminal_) {
        // The program may be blocked until its request is answered, so the reply goes out before
        // any more output is read.
        const std::string answer = terminal_(std::string_view(buffer, static_cast<std::size_t>(n)));
        if (!answer.empty() &&
            write(master_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
          throw std::runtime_error("short write of the terminal's answer");
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;
  }
}

// Returns -1 if the counter is missing. It covers all the program's reads since it started, so
// Send compares against an earlier value and not against zero.
long PtyProcess::CharsRead() const {
  const std::string io = ReadProcFile(pid_, "io");
  const std::size_t at = io.find("rchar:");
  return at == std::string::npos ? -1 : std::stol(io.substr(at + 6));
}

// The file holds the call's number in decimal and then its arguments in hexadecimal. A read counts
// if it is on descriptor 0. The other calls count if they have no time limit, whichever
// descriptors they watch.
bool PtyProcess::WaitingForKey() const {
  std::istringstream call(ReadProcFile(pid_, "syscall"));
  long number = -2;
  unsigned long long arg[6] = {};
  call >> number >> std::hex;
  for (auto& a : arg) call >> a;
  if (!call) return false;  // "running", or the process is gone
  // The time-out is a 32-bit int in a wider register: -1 may appear as 0xffffffff, and the cast
  // makes it negative again. The calls that take a pointer to a time-out are tested for null
  // instead.
  const auto infinite = [](unsigned long long timeout) { return static_cast<int>(timeout) < 0; };
  if (number == kRead) return arg[0] == 0;
  if (number == kPoll) return infinite(arg[2]);
  if (number == kPpoll) return arg[2] == 0;
  if (number == kSelect || number == kPselect6) return arg[4] == 0;
  if (number == kEpollWait || number == kEpollPwait) return infinite(arg[3]);
  return false;
}

// Returns when the program waits again or has ended, and throws at the time-out. A wait seen
// before the key was consumed is the old one, so the read counter must reach readTarget before
// WaitingForKey is believed.
Settled PtyProcess::Settle(Nanos sent, long readTarget, double timeoutSeconds) {
  Settled result;
  result.sent = sent;
  result.lastByte = sent;
  const Nanos deadline = sent + static_cast<Nanos>(timeoutSeconds * 1e9);
  pollfd pfd{master_, POLLIN, 0};
  // With no output, the process is looked at again every 0.2 ms, which bounds how late the end is
  // noticed.
  const timespec idle{0, 200'000};
  bool consumed = readTarget <= 0;
  for (;;) {
    const int ready = ppoll(&pfd, 1, &idle, nullptr);
    if (ready > 0 && Drain(result.output)) {
      result.lastByte = Now();
      continue;
    }
    if (Reaped()) {
      // Output written just before the exit is still in the terminal.
      Drain(result.output);
      result.exited = true;
      result.settled = Now();
      return result;
    }
    if (!consumed) consumed = CharsRead() >= readTarget;
    if (consumed && WaitingForKey()) {
      // Everything written before the program blocked is in the terminal now.
      if (Drain(result.output)) {
        result.lastByte = Now();
        continue;
      }
      result.settled = Now();
      return result;
    }
    if (Now() > deadline) throw std::runtime_error("the program did not settle within the time-out");
  }
}

Settled PtyProcess::AwaitFirstWait(double timeoutSeconds) { return Settle(started_, 0, timeoutSeconds); }

Settled PtyProcess::Send(std::string_view key, double timeoutSeconds) {
  // Read before the write, or the program could consume the key first and the target would never
  // be reached. With 1000 bytes read so far, a three-byte arrow key gives a target of 1003.
  const long before = CharsRead();
  const Nanos sent = Now();
  if (write(master_, key.data(), key.size()) != static_cast<ssize_t>(key.size()))
    throw std::runtime_error("short write to the terminal");
  return Settle(sent, before + static_cast<long>(key.size()), timeoutSeconds);
}

int PtyProcess::AwaitExit(double timeoutSeconds, std::string* output) {
  const Nanos deadline = Now() + static_cast<Nanos>(timeoutSeconds * 1e9);
  std::string sink;
  std::string& out = output ? *output : sink;
  pollfd pfd{master_, POLLIN, 0};
  while (!Reaped()) {
    if (Now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      // Keeps the destructor from signalling a process that has already been collected.
      reaped_ = true;
      return -1;
    }
    if (poll(&pfd, 1, 1) > 0) Drain(out);
  }
  Drain(out);
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Polls in slices of at most 5 ms, so it ends close to the deadline, or early if the program
// exits.
std::string PtyProcess::DrainFor(double seconds) {
  const Nanos deadline = Now() + static_cast<Nanos>(seconds * 1e9);
  std::string output;
  pollfd pfd{master_, POLLIN, 0};
  while (Now() < deadline && !Reaped())
    if (poll(&pfd, 1, 5) > 0) Drain(output);
  return output;
}

// Has to be asked while the program is alive, because the memory lines vanish from its status when
// it ends; the result is then -1.
long PtyProcess::PeakResidentKiB() const {
  const std::string status = ReadProcFile(pid_, "status");
  const std::size_t at = status.find("VmHWM:");
  return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}

}  // namespace bench
