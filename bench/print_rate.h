#pragma once

#include <string>

// fretolux-print's pace: diagrams drawn per second, in the process (the
// fretboard built and rendered, nothing else) and as a user runs it
// (`fretolux-print --all`, start-up and the library read included), and
// how often a second it starts, reads the library and draws one diagram.
namespace bench {

struct PrintRate {
  double textPerSecond = 0;
  double svgPerSecond = 0;
  double commandTextPerSecond = 0;
  double commandSvgPerSecond = 0;
  int diagramsPerRun = 0;
};

PrintRate MeasurePrintRate(const std::string& program, const std::string& libraryDirectory);

}  // namespace bench
