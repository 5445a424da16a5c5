// Runs the program on a pseudo-terminal of its own, again and again: waits
// for its first screen, types q and at once a stream of Ctrl-Z, Ctrl-C,
// Ctrl-\ and other control bytes while it leaves, and checks each ending.
// The program must end by itself (never stopped, never killed by a signal),
// with status 0 or 255 (a Ctrl-C read before the banner is a break) and the
// terminal's modes as they were. What it wrote last is not judged here: a
// Ctrl-C or Ctrl-Z that the restored terminal turns into a signal also
// discards output the terminal has not read yet, as it does for any program.
//
//   exit_race PROGRAM DIRECTORY RUNS
//
// Exit status 0 when every run ended well, 1 otherwise (the first fault is
// printed), 2 on a faulty command line.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Reads what is there within the time; false once the terminal has closed.
// The master is non-blocking, so a read never waits past the poll.
bool ReadSome(int master, std::string& output, int milliseconds) {
  pollfd watched{master, POLLIN, 0};
  if (poll(&watched, 1, milliseconds) <= 0) return true;
  char bytes[4096];
  const ssize_t count = read(master, bytes, sizeof bytes);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (count <= 0) return false;
  output.append(bytes, static_cast<std::size_t>(count));
  return true;
}

// Types what the terminal's input queue takes now: a full queue (the
// program has stopped reading, or has gone) skips the round, never waits.
void TypeWhatFits(int master, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(master, bytes, count);
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void EndChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

std::string RunOnce(const char* program, const char* directory, int run, int& exitStatus) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return std::string("forkpty: ") + std::strerror(errno);
  if (child == 0) {
    if (chdir(directory) != 0) _exit(120);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(121);
  }
  const int flags = fcntl(master, F_GETFL);
  if (flags < 0 || fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0) {
    EndChild(child);
    close(master);
    return std::string("fcntl: ") + std::strerror(errno);
  }
  termios before{};
  tcgetattr(master, &before);
  std::string output;
  const auto screenDeadline = Clock::now() + std::chrono::seconds(10);
  while (output.find("Help is On") == std::string::npos && Clock::now() < screenDeadline)
    if (!ReadSome(master, output, 50)) break;
  if (output.find("Help is On") == std::string::npos) {
    EndChild(child);
    close(master);
    return "no first screen (\"Help is On\") within 10 s";
  }
  // q, then the stream: some bytes land while the program still reads keys,
  // some while it restores the terminal, some after.
  static constexpr char kStream[] = "\x1a\x03\x1a\x1c\x03\x1a\x11\x13\x1a\x03\x04\x1a\x1b\x1a\x03";
  const std::size_t offset = static_cast<std::size_t>(run) % (sizeof kStream - 1);
  // Half the runs send q on its own first, a moment ahead of the stream.
  TypeWhatFits(master, "q", 1);
  if (run % 2 == 0) usleep(static_cast<useconds_t>(run % 7) * 300);
  const std::string stream = std::string(kStream + offset) + std::string(kStream, offset);
  TypeWhatFits(master, stream.data(), stream.size());
  int status = 0;
  pid_t ended = 0;
  const auto endDeadline = Clock::now() + std::chrono::seconds(20);
  while (ended == 0 && Clock::now() < endDeadline) {
    TypeWhatFits(master, kStream, sizeof kStream - 1);
    ReadSome(master, output, 1);
    ended = waitpid(child, &status, WNOHANG | WUNTRACED);
  }
  std::string fault;
  exitStatus = ended != 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (ended == 0) {
    fault = "still running 20 s after q";
  } else if (WIFSTOPPED(status)) {
    fault = "stopped by signal " + std::to_string(WSTOPSIG(status)) + " while leaving";
  } else if (WIFSIGNALED(status)) {
    fault = "killed by signal " + std::to_string(WTERMSIG(status));
  } else if (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 255) {
    fault = "exit status " + std::to_string(WEXITSTATUS(status));
  }
  if (!fault.empty()) EndChild(child);
  // What the program wrote last, up to the terminal's close.
  const auto closeDeadline = Clock::now() + std::chrono::seconds(10);
  bool open = fault.empty();
  while (open && output.size() <= (1u << 20) && Clock::now() < closeDeadline)
    open = ReadSome(master, output, 20);
  if (open && fault.empty() && output.size() <= (1u << 20))
    fault = "the terminal still open 10 s after the program ended";
  termios after{};
  if (fault.empty() && tcgetattr(master, &after) == 0 && !SameModes(before, after))
    fault = "the terminal's modes changed";
  close(master);
  return fault;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: exit_race PROGRAM DIRECTORY RUNS\n");
    return 2;
  }
  char program[4096];
  if (realpath(argv[1], program) == nullptr) {
    std::fprintf(stderr, "exit_race: no program %s\n", argv[1]);
    return 2;
  }
  const int runs = std::atoi(argv[3]);
  int breaks = 0;
  for (int run = 0; run < runs; ++run) {
    int exitStatus = 0;
    const std::string fault = RunOnce(program, argv[2], run, exitStatus);
    if (!fault.empty()) {
      std::printf("run %d of %d: %s\n", run + 1, runs, fault.c_str());
      return 1;
    }
    if (exitStatus == 255) ++breaks;
  }
  std::printf("%d runs ended well (%d of them by a Ctrl-C read before the banner)\n", runs, breaks);
  return 0;
}
