/*
 * Provides the timing loops shared by the rate benchmarks. TimeRounds repeats a function in this
 * process, while TimeAlternately launches two commands in turn through RunQuietly and compares
 * their medians. All of them use a steady clock, and a command that cannot start or fails stops
 * the benchmark with an exception.
 */
#include "bench/rate_timing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace bench {

// The clock is checked between rounds, so a round is never cut short and at least one is made.
// Rounds of 0.2 s stop after the third, and the rate is then taken over the real 0.6 s.
TimedRounds TimeRounds(const std::function<long()>& round) {
  using Clock = std::chrono::steady_clock;
  constexpr double kSeconds = 0.5;
  TimedRounds timed;
  const Clock::time_point start = Clock::now();
  while (timed.seconds < kSeconds) {
    timed.done += round();
    ++timed.rounds;
    timed.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return timed;
}

void RunQuietly(const std::vector<std::string>& arguments) {
  // posix_spawn starts the command without copying the benchmark's own
  // memory, which grows section by section: a fork's cost would follow it
  // and tell one section's command from another's.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; error messages still reach the benchmark's own.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  // The path is used as given, without a search of PATH. The error comes back as the return value,
  // so child is valid only when it is 0.
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the command failed: " + arguments[0]);
}

// Runs must be at least 1, because the median takes an element out of each list.
AlternatedRuns TimeAlternately(const std::vector<std::string>& first, const std::vector<std::string>& second,
                               int runs) {
  using Clock = std::chrono::steady_clock;
  const auto timeOne = [](const std::vector<std::string>& command) {
    const Clock::time_point start = Clock::now();
    RunQuietly(command);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  std::vector<double> firstMs, secondMs;
  for (int run = 0; run < runs; ++run) {
    firstMs.push_back(timeOne(first));
    secondMs.push_back(timeOne(second));
  }
  const auto median = [](std::vector<double>& values) {
    // Only the middle element needs to be in place, so a full sort is not needed. Of five values
    // this picks the third smallest, and of four also the third, without averaging.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
  };
  return {median(firstMs), median(secondMs)};
}

}  // namespace bench
