#pragma once

#include <ostream>
#include <string>

// fretolux-identify, run in-process: the command line in, the output and the
// messages out, and the exit status returned: 0 done, 1 a library that
// cannot be read or output that cannot be written, 2 a bad command line or bad notes.

inline constexpr char IDENTIFY_PROGRAM[] = "fretolux-identify";
inline constexpr int IDENTIFY_FILE_STATUS = 1;
inline constexpr int IDENTIFY_USAGE_STATUS = 2;

struct IdentifyEnvironment {
  const char* libraryVariable = nullptr;  // FRETOLUX_LIBRARY, null when unset
  std::string userLibrary;                // the per-user folder, read before the shipped one
  std::string shippedLibrary;             // the installed library, read when no other is found
};

int RunIdentify(int argc, const char* const* argv, const IdentifyEnvironment& environment, std::ostream& out,
                std::ostream& err);
