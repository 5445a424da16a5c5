#pragma once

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
  bool outputIsTerminal = false;          // standard output: chooses ansi over text
  std::string shippedLibrary;             // the installed library, read when no other is found
};

int RunPrint(int argc, const char* const* argv, const PrintEnvironment& environment, std::ostream& out,
             std::ostream& err);
