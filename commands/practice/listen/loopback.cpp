#include "commands/practice/listen/loopback.h"

#include <algorithm>
#include <cmath>
#include <vector>

std::optional<int> LoopbackLatencyMs(std::span<const SampleTime> clicks, std::span<const SampleTime> onsets) {
  std::vector<SampleTime> delays;
  const SampleTime reach = SamplesOfMilliseconds(500);
  for (const SampleTime click : clicks) {
    // The first onset at or after the click (a little before, for a
    // latency setting already too large), within the reach.
    const auto heard = std::find_if(onsets.begin(), onsets.end(), [&](SampleTime onset) {
      return onset >= click - SamplesOfMilliseconds(20) && onset <= click + reach;
    });
    if (heard != onsets.end()) delays.push_back(*heard - click);
  }
  if (delays.size() * 2 < clicks.size()) return std::nullopt;
  std::sort(delays.begin(), delays.end());
  const SampleTime median = delays[delays.size() / 2];
  return static_cast<int>(std::lround(1000.0 * static_cast<double>(median) / SAMPLE_RATE));
}
