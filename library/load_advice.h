#pragma once

#include <string>

#include "library/file_failure.h"

// What the user reads on standard error when the library cannot be loaded,
// under the runtime error's line: the file and the reason, then what to do
// where that helps. Each line starts "fretolux: " and ends in '\n'.
std::string LoadAdvice(const FileFailure& failure);
