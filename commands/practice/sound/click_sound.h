#pragma once

#include <cstdint>
#include <span>

// How loud a click is: the accent of a beat, the weaker pulses inside a
// compound beat (the eighths of 6/8), and the subdivisions.
enum class ClickLevel : std::uint8_t { kStrong, kNormal, kWeak, kSubdivision };

// A click: a short knock, well above the plucked notes in pitch and far
// shorter, so it stays apart from them in the mix. It starts at full height
// on its first sample (its onset is that sample, exactly) and dies to zero
// within CLICK_FRAMES. Values are in -1..1.
inline constexpr int CLICK_FRAMES = 720;  // 15 ms at 48000 a second
std::span<const float> ClickWave(ClickLevel level);
