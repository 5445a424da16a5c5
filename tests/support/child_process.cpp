/*
 * Collects the output of forked children and reaps them against one shared deadline. The pipe is
 * read to its end first, so a child with much to write cannot block on a full pipe while its
 * parent waits for it to exit. Once the deadline is missed, the remaining children are killed.
 */
#include "tests/support/child_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace {

int MillisecondsLeft(ChildDeadline deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Never negative, since poll takes a negative timeout as no limit.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// False when the deadline passed before the end of the pipe.
bool ReadToEnd(int readEnd, ChildDeadline deadline, std::string& output) {
  char buffer[4096];
  for (;;) {
    pollfd watched{readEnd, POLLIN, 0};
    // The end shows only when every write end is closed, the caller's own copy included.
    const int ready = poll(&watched, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return ready < 0;  // an error ends the reading as the end would
    const ssize_t count = read(readEnd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return true;
    output.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

bool WaitForChild(pid_t child, int& status, ChildDeadline deadline, bool stops) {
  const int options = WNOHANG | (stops ? WUNTRACED : 0);
  for (;;) {
    // Asked before the deadline is checked, so a child that has already ended is reaped even with
    // no time left.
    const pid_t ended = waitpid(child, &status, options);
    if (ended == child) return true;
    if (ended < 0 && errno != EINTR) return false;
    if (MillisecondsLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

ChildResult AwaitChildren(const std::vector<pid_t>& children, int readEnd, int seconds,
                          const std::string& what) {
  const ChildDeadline deadline = DeadlineIn(seconds);
  ChildResult result;
  bool inTime = ReadToEnd(readEnd, deadline, result.output);
  close(readEnd);
  for (const pid_t child : children) {
    if (inTime && WaitForChild(child, result.status, deadline)) continue;
    inTime = false;
    kill(child, SIGKILL);
    // Reaps the killed child so that no zombie stays, and keeps its status out of the result.
    waitpid(child, nullptr, 0);
  }
  if (!inTime) result.fault = "timed out after " + std::to_string(seconds) + " s waiting for " + what;
  return result;
}
