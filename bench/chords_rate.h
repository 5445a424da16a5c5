#pragma once

#include <string>

// fretolux-chords' pace: the voicings of every library arpeggio in every key
// in standard tuning, searched per second in the process, and the command's
// first answer as a user runs it (start-up and the library read included).
namespace bench {

struct ChordsRate {
  double searchesPerSecond = 0;  // one arpeggio in one key
  double voicingsPerSecond = 0;
  int arpeggios = 0;
  double firstAnswerMs = 0;  // fretolux-chords C, the first run
  double commandPerSecond = 0;
};

ChordsRate MeasureChordsRate(const std::string& program, const std::string& libraryDirectory);

}  // namespace bench
