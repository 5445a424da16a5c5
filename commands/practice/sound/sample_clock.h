#pragma once

#include <cstdint>

// The practice program's one clock: the count of samples in its output
// stream since it began. Every click, note and drone is placed on it, the
// screen reads the beat off it, and nothing is timed by a sleeping thread.
inline constexpr int SAMPLE_RATE = 48000;  // mono
using SampleTime = std::int64_t;

// A run of evenly spaced pulses: pulse k sounds at origin + k * spacing,
// where the spacing (samples a second * 60 / pulses a minute) is kept as an
// exact fraction and every onset is rounded on its own, so a click track of
// any length never drifts from its ideal places by more than half a sample.
struct PulseGrid {
  SampleTime origin = 0;
  std::int64_t pulsesPerMinute = 60;

  SampleTime OnsetOf(std::int64_t pulse) const {
    const std::int64_t numerator = pulse * SAMPLE_RATE * 60;
    return origin + (numerator + pulsesPerMinute / 2) / pulsesPerMinute;
  }
  // The last pulse that has begun at `sample` (-1 before the first).
  std::int64_t PulseAt(SampleTime sample) const {
    if (sample < origin) return -1;
    std::int64_t pulse = (sample - origin) * pulsesPerMinute / (SAMPLE_RATE * 60);
    while (OnsetOf(pulse + 1) <= sample) ++pulse;
    while (pulse > 0 && OnsetOf(pulse) > sample) --pulse;
    return pulse;
  }
};

inline constexpr SampleTime SamplesOfMilliseconds(std::int64_t milliseconds) {
  return milliseconds * SAMPLE_RATE / 1000;
}

// Whole milliseconds until `samples` more are heard, rounded up: a wait that
// ends at the sample or just after it, never before.
inline constexpr int MillisecondsToHear(SampleTime samples) {
  return samples <= 0 ? 0 : static_cast<int>((samples * 1000 + SAMPLE_RATE - 1) / SAMPLE_RATE);
}
