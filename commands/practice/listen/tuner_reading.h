#pragma once

#include <string>

#include "music/model/positions.h"

// What a tuner shows for a heard pitch: the nearest note and how far the
// pitch lies from it, the string of the tuning it is nearest to and how
// far from that string's open pitch, and whether it is in tune.
struct TunerReading {
  int midi = 0;            // the nearest equal-tempered note
  std::string note;        // its name with its octave, sharps ("F#2")
  double cents = 0;        // from that note, -50 to +50
  int string = 0;          // the nearest open string, 0 the lowest
  double stringCents = 0;  // from that string's open pitch (negative: tune up)
  bool inTune = false;     // the nearest note is the string's and within the tolerance
};

inline constexpr double DEFAULT_TUNE_TOLERANCE_CENTS = 5.0;

TunerReading ReadTuner(double hertz, const OpenStrings& strings, double a4,
                       double toleranceCents = DEFAULT_TUNE_TOLERANCE_CENTS);
