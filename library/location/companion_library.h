#pragma once

#include <optional>
#include <string>

// The folder a companion command (fretolux-print, fretolux-identify) reads:
// the one -L, -u or FRETOLUX_LIBRARY names, else the current directory,
// where that holds a library; else the installed shipped library. A folder
// named with --library that holds none is a failure, as is finding none.
struct CompanionLibrary {
  std::string directory;  // empty on a failure
  std::string failure;    // one line, without the command's name
};

CompanionLibrary FindCompanionLibrary(const std::optional<std::string>& libraryOption, bool userOption,
                                      const char* environmentValue, const std::string& shippedLibrary);
