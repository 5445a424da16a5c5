#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// fretolux-chords, run in-process: the command line in, the chord book out,
// and the exit status returned: 0 done, 1 a library that cannot be read,
// output that cannot be written or a chord with no playable voicing within
// the limits, 2 a bad command line or a chord that cannot be.

inline constexpr char CHORDS_PROGRAM[] = "fretolux-chords";
inline constexpr int CHORDS_FAILURE_STATUS = 1;
inline constexpr int CHORDS_USAGE_STATUS = 2;

struct ChordsEnvironment {
  const char* libraryVariable = nullptr;  // FRETOLUX_LIBRARY, null when unset
  std::string userLibrary;
  std::string shippedLibrary;
  bool outputIsTerminal = false;
  std::size_t terminalColumns = 0;  // 0 when unknown
  bool noColor = false;             // NO_COLOR set and not empty
};

int RunChords(int argc, const char* const* argv, const ChordsEnvironment& environment, std::ostream& out,
              std::ostream& err);
