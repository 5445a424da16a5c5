#pragma once

#include <string>
#include <utility>

#include "base/command_line_words.h"
#include "commands/chords/chords_command.h"

// Every fault of fretolux-chords is thrown as one of these and said once, on
// one line, by RunChords.
struct ChordsFailure {
  int status = CHORDS_USAGE_STATUS;
  std::string message;
};

inline ChordsFailure BadChordsInput(std::string message) { return {CHORDS_USAGE_STATUS, std::move(message)}; }
inline ChordsFailure ChordsFault(std::string message) { return {CHORDS_FAILURE_STATUS, std::move(message)}; }
