#pragma once

#include <string>
#include <utility>

#include "base/command_line_words.h"
#include "commands/identify/identify_command.h"

// Every fault of fretolux-identify is thrown as one of these and said once,
// on one line, by RunIdentify.
struct IdentifyFailure {
  int status = IDENTIFY_USAGE_STATUS;
  std::string message;
};

inline IdentifyFailure BadInput(std::string message) { return {IDENTIFY_USAGE_STATUS, std::move(message)}; }
inline IdentifyFailure LibraryFault(std::string message) {
  return {IDENTIFY_FILE_STATUS, std::move(message)};
}
