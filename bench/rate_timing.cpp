/*
 * Times repeated work against the steady clock, and runs commands through fork and execv with
 * standard output sent to /dev/null. A failed command surfaces in the parent as an exception.
 */
#include "bench/rate_timing.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace bench {

TimedRounds TimeRounds(const std::function<long()>& round) {
  using Clock = std::chrono::steady_clock;
  constexpr double kSeconds = 0.5;
  TimedRounds timed;
  // The clock is read after a whole round, so at least one round runs and seconds ends at 0.5 or
  // more, which keeps PerSecond from dividing by zero.
  const Clock::time_point start = Clock::now();
  while (timed.seconds < kSeconds) {
    timed.done += round();
    ++timed.rounds;
    timed.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return timed;
}

void RunQuietly(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execv does not search PATH, so arguments[0] must be a path.
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the command failed: " + arguments[0]);
}

}  // namespace bench
