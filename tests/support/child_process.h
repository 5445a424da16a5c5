#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Waits on forked children, each wait with a deadline of its own: a child
// that hangs fails the test saying what was awaited, never the whole run.

using ChildDeadline = std::chrono::steady_clock::time_point;
inline ChildDeadline DeadlineIn(int seconds) {
  return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

// Reaps the child into `status` (waitpid's), stopped children included when
// `stops` is set. False once the deadline has passed (the child is left as
// it is, for the caller to kill) or when it is no child to wait for.
bool WaitForChild(pid_t child, int& status, ChildDeadline deadline, bool stops = false);

struct ChildResult {
  std::string output;  // everything the children wrote to the pipe
  int status = 0;      // waitpid's status of the last child reaped
  std::string fault;   // empty when every child ended in time
};

// Reads the pipe's read end to its end, then reaps the children, all within
// `seconds`; children still running then are killed and `fault` says
// "timed out after N s waiting for <what>". Closes the read end.
ChildResult AwaitChildren(const std::vector<pid_t>& children, int readEnd, int seconds,
                          const std::string& what);
inline ChildResult AwaitChild(pid_t child, int readEnd, int seconds, const std::string& what) {
  return AwaitChildren({child}, readEnd, seconds, what);
}
