#pragma once

#include <cstdlib>
#include <random>
#include <string>

// The sweeps over every case (each item in every key, each chord on every
// tuning) run whole in the optimised build. Under the sanitizers, which run
// them five to fifty times slower, each takes a sample drawn from a seed
// its failure messages name; FRETOLUX_SWEEP_SEED chooses another.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SANITIZED_BUILD = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool SANITIZED_BUILD = true;
#else
inline constexpr bool SANITIZED_BUILD = false;
#endif
#else
inline constexpr bool SANITIZED_BUILD = false;
#endif

class SweepSample {
 public:
  // Takes one case in `oneIn` under the sanitizers, every case otherwise.
  explicit SweepSample(unsigned oneIn) : oneIn_(oneIn), pick_(Seed()) {}

  bool Takes() { return !SANITIZED_BUILD || pick_() % oneIn_ == 0; }
  // For a failure message: ", seed N" when sampled, nothing otherwise.
  std::string SeedText() const { return SANITIZED_BUILD ? ", seed " + std::to_string(Seed()) : ""; }
  // The least a sweep must check: `whole` cases, or half its share of them
  // (room for the luck of the draw).
  int AtLeast(int whole) const { return SANITIZED_BUILD ? whole / static_cast<int>(2 * oneIn_) : whole; }

  static unsigned Seed() {
    const char* text = std::getenv("FRETOLUX_SWEEP_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20270102u;
  }

 private:
  unsigned oneIn_;
  std::mt19937 pick_;
};
