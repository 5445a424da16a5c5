#pragma once

#include <functional>
#include <string>
#include <vector>

// The companion commands' pace: a piece of work run again and again for half
// a second, and the command itself run the way a user runs it.
namespace bench {

struct TimedRounds {
  long done = 0;  // what the rounds did, added up
  long rounds = 0;
  double seconds = 0;
  double PerSecond() const { return static_cast<double>(done) / seconds; }
};

// Runs `round` until half a second has passed; each call says how much it did.
TimedRounds TimeRounds(const std::function<long()>& round);

// Runs the command with its output thrown away; it must succeed.
void RunQuietly(const std::vector<std::string>& arguments);

// Two commands run one after the other `runs` times each, alternately, so
// that both meet the same machine: the median milliseconds a run of each.
struct AlternatedRuns {
  double firstMs = 0;
  double secondMs = 0;
};
AlternatedRuns TimeAlternately(const std::vector<std::string>& first, const std::vector<std::string>& second,
                               int runs);

}  // namespace bench
