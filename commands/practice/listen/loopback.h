#pragma once

#include <optional>
#include <span>

#include "commands/practice/sound/sample_clock.h"

// The loop-back calibration: clicks played at known samples, heard back
// through the capture device (the microphone at the speaker, or the output
// wired to the input). The latency is how much later than its click each is
// heard, the median over the clicks, so a stray noise moves nothing; none
// where fewer than half the clicks came back within half a second.
inline constexpr int LOOPBACK_CLICKS = 8;
inline constexpr int LOOPBACK_SPACING_MS = 600;
std::optional<int> LoopbackLatencyMs(std::span<const SampleTime> clicks, std::span<const SampleTime> onsets);
