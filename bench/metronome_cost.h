#pragma once

#include <string>
#include <vector>

// fretolux-practice's metronome, running on a terminal of its own with ALSA's
// default device pointed at a file: what one core spends on it, and how far
// each onset in the stream is from its ideal place.
namespace bench {

struct MetronomeCost {
  double seconds = 0;       // measured
  double cpuPercent = 0;    // of one core, over those seconds
  int onsets = 0;           // found in the captured stream
  double worstOnsetMs = 0;  // from the ideal grid of the first onset
  std::string problem;      // empty when measured
};

MetronomeCost MeasureMetronome(const std::string& practiceProgram,
                               const std::vector<std::string>& environment, const std::string& dir,
                               const std::string& audioPath);

}  // namespace bench
