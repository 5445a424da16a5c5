#pragma once

#include <string>

// The positions engine's pace: every scale and arpeggio of the bench library
// in every key, in each of the three systems, on its first tuning.
namespace bench {

struct PositionsRate {
  double positionsPerSecond = 0;
  double itemsPerSecond = 0;  // one item in one key and one system, all its positions
  long positionsPerRound = 0;
  int itemsPerRound = 0;
};

PositionsRate MeasurePositionsRate(const std::string& libraryDirectory);

}  // namespace bench
