#pragma once

#include <string>

// fretolux-identify's pace: sets of notes identified per second, in the
// process (chord names and the library's fitting items, the report and its
// text, nothing else) and as a user runs it (start-up and the library read
// included).
namespace bench {

struct IdentifyRate {
  double perSecond = 0;
  double commandPerSecond = 0;
  int arpeggios = 0;
  int scales = 0;
};

IdentifyRate MeasureIdentifyRate(const std::string& program, const std::string& libraryDirectory);

}  // namespace bench
