#include "commands/practice/sound/click_sound.h"

#include <array>
#include <cmath>
#include <numbers>

#include "commands/practice/sound/sample_clock.h"

namespace {

struct ClickShape {
  double hertz;
  double height;
};

// Higher and louder for the stronger accents, as a player's count is.
constexpr std::array<ClickShape, 4> kShapes{{
    {2000, 1.0},   // strong
    {1500, 0.7},   // normal
    {1500, 0.45},  // weak
    {1000, 0.3},   // subdivision
}};
constexpr double kDecaySeconds = 0.0025;
constexpr int kFadeFrames = 96;  // the last 2 ms go to silence, so no click ends on a jump

using Wave = std::array<float, CLICK_FRAMES>;

Wave Rendered(const ClickShape& shape) {
  Wave wave{};
  for (int frame = 0; frame < CLICK_FRAMES; ++frame) {
    const double seconds = static_cast<double>(frame) / SAMPLE_RATE;
    double sample = shape.height * std::exp(-seconds / kDecaySeconds) *
                    std::cos(2 * std::numbers::pi * shape.hertz * seconds);
    const int left = CLICK_FRAMES - frame;
    if (left <= kFadeFrames) sample *= static_cast<double>(left - 1) / kFadeFrames;
    wave[static_cast<std::size_t>(frame)] = static_cast<float>(sample);
  }
  return wave;
}

}  // namespace

std::span<const float> ClickWave(ClickLevel level) {
  static const std::array<Wave, 4> waves{Rendered(kShapes[0]), Rendered(kShapes[1]), Rendered(kShapes[2]),
                                         Rendered(kShapes[3])};
  return waves[static_cast<std::size_t>(level)];
}
