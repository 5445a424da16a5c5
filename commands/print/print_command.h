#pragma once

#include <ostream>

#include "base/command_environment.h"
#include "base/command_frame.h"

// fretolux-print, run in-process: the command line in, the output and the
// messages out, and the exit status returned: 0 done, 1 a library or output
// file that cannot be read or written, 2 a bad command line.

inline constexpr char PRINT_PROGRAM[] = "fretolux-print";
inline constexpr int PRINT_FILE_STATUS = COMMAND_FILE_STATUS;
inline constexpr int PRINT_USAGE_STATUS = COMMAND_USAGE_STATUS;

int RunPrint(int argc, const char* const* argv, const CommandEnvironment& environment, std::ostream& out,
             std::ostream& err);
