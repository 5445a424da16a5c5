#pragma once

#include <ostream>

#include "base/command_environment.h"
#include "base/command_frame.h"

// fretolux-identify, run in-process: the command line in, the output and the
// messages out, and the exit status returned: 0 done, 1 a library that
// cannot be read or output that cannot be written, 2 a bad command line or bad notes.

inline constexpr char IDENTIFY_PROGRAM[] = "fretolux-identify";
inline constexpr int IDENTIFY_FILE_STATUS = COMMAND_FILE_STATUS;
inline constexpr int IDENTIFY_USAGE_STATUS = COMMAND_USAGE_STATUS;

int RunIdentify(int argc, const char* const* argv, const CommandEnvironment& environment, std::ostream& out,
                std::ostream& err);
