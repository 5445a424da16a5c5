#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// fretolux-print, run in-process: the command line in, the output and the
// messages out, and the exit status returned: 0 done, 1 a library or output
// file that cannot be read or written, 2 a bad command line.

inline constexpr char PRINT_PROGRAM[] = "fretolux-print";
inline constexpr int PRINT_FILE_STATUS = 1;
inline constexpr int PRINT_USAGE_STATUS = 2;

struct PrintEnvironment {
  const char* libraryVariable = nullptr;  // FRETOLUX_LIBRARY, null when unset
  bool outputIsTerminal = false;          // standard output: colour by default
  std::size_t terminalColumns = 0;        // its width, 0 when unknown
  bool noColor = false;                   // NO_COLOR set and not empty
  bool utf8 = true;                       // the locale's character set is UTF-8
  std::string userLibrary;                // the per-user folder, read before the shipped one
  std::string shippedLibrary;             // the installed library, read when no other is found
};

int RunPrint(int argc, const char* const* argv, const PrintEnvironment& environment, std::ostream& out,
             std::ostream& err);
