#pragma once

#include <string>
#include <utility>

#include "commands/print/print_command.h"

// Every fault of fretolux-print is thrown as one of these and said once, on
// one line, by RunPrint: the status tells a bad command line from a file
// that cannot be read or written.
struct PrintFailure {
  int status = PRINT_USAGE_STATUS;
  std::string message;
};

inline PrintFailure UsageFailure(std::string message) { return {PRINT_USAGE_STATUS, std::move(message)}; }
inline PrintFailure FileFailure(std::string message) { return {PRINT_FILE_STATUS, std::move(message)}; }
