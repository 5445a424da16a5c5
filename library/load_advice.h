#pragma once

#include <string>

#include "library/file_failure.h"

// What the user reads on standard error when the library cannot be loaded,
// under the runtime error's line: the file and the reason, then what to do
// where that helps. Each line starts "fretolux: " and ends in '\n'.
std::string LoadAdvice(const FileFailure& failure);

// The library folder when the program was told to use one other than the
// current directory, as the user named it, and the command that seeds it
// ("fretolux-seed DIR", "fretolux-seed --user"), for the remedies to name.
// Empty folder: the current directory, "here" and plain fretolux-seed.
void SetAdviceLibraryFolder(const std::string& folder, const std::string& seedCommand);
