#pragma once

#include <string>

#include "library/file_failure.h"

// The library folder as the user chose it, for the remedies to name: empty
// when no option or variable chose it (the current directory: "here", plain
// fretolux-seed, and first the per-user library), else as the user named it
// with the command that seeds it ("fretolux-seed DIR", "fretolux-seed --user").
struct LibraryAdviceFolder {
  std::string folder;
  std::string seedCommand = "fretolux-seed";
};

// What the user reads on standard error when the library cannot be loaded,
// under the runtime error's line: the file and the reason, then what to do
// where that helps. Each line starts "fretolux: " and ends in '\n'.
std::string LoadAdvice(const FileFailure& failure, const LibraryAdviceFolder& where = {});
