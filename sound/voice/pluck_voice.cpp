/*
 * Computes a plucked tone one sample at a time, as a sum of decaying sine partials. The weights
 * are worked out on first use and kept; nothing else outlives a call, so a sample depends on its
 * arguments alone and frames may be asked for in any order.
 */
#include "sound/voice/pluck_voice.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kPartials = 8;
constexpr double kPluckPoint = 0.27;              // along the string from the bridge
constexpr double kFundamentalDecaySeconds = 0.5;  // to 1/e: a 200 ms tone keeps two thirds

struct Partials {
  std::array<double, kPartials> weight{};
};

const Partials& TheWeights() {
  static const Partials partials = [] {
    Partials p;
    double sum = 0;
    for (int n = 1; n <= kPartials; ++n) {
      const double weight = std::sin(n * std::numbers::pi * kPluckPoint) / (n * n);
      p.weight[static_cast<std::size_t>(n - 1)] = weight;
      sum += std::fabs(weight);
    }
    for (double& w : p.weight) w /= sum;  // the sum of the weights bounds the sample
    return p;
  }();
  return partials;
}

}  // namespace

double PluckSample(double hertz, long frame, int rate, double amplitude) {
  const double seconds = static_cast<double>(frame) / rate;
  const Partials& partials = TheWeights();
  double sample = 0;
  for (int n = 1; n <= kPartials; ++n)
    sample += partials.weight[static_cast<std::size_t>(n - 1)] *
              std::exp(-n * seconds / kFundamentalDecaySeconds) *
              std::sin(2 * std::numbers::pi * n * hertz * seconds);
  // The factor is 0 at frame 0 and 0.5 at frame 12; from frame 24 on the sample is left as it is.
  if (frame < PLUCK_EDGE_FRAMES)
    sample *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(frame) / PLUCK_EDGE_FRAMES);
  return amplitude * sample;
}
