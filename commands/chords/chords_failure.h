#pragma once

#include <string>
#include <utility>

#include "base/command_frame.h"
#include "base/command_line_words.h"

// The faults of fretolux-chords, thrown as the frame's CommandFailure and
// said once by it: a chord or a command line that cannot be (status 2), and
// a library that cannot be read or a chord no hand plays within the limits
// (status 1).
inline CommandFailure BadChordsInput(std::string message) { return UsageFailure(std::move(message)); }
inline CommandFailure ChordsFault(std::string message) { return {COMMAND_FILE_STATUS, std::move(message)}; }
