#pragma once

#include <string>
#include <vector>

#include "commands/print/print_command.h"
#include "commands/print/print_request.h"

// The folder fretolux-print reads: the one --library, --user or
// FRETOLUX_LIBRARY names, else the current directory, where it holds a
// library; where nothing was named and the current directory holds none,
// the per-user folder, then the shipped library. A folder named with
// --library that holds none is a file failure, as is finding none at all.
struct ChosenLibrary {
  std::string folder;
  // Said on stderr with --verbose, or where the library read is not the one
  // the user would expect (CompanionLibrary::expected).
  std::string note;
  // Every folder looked at, the one read among them: -o writes none of
  // their library files.
  std::vector<std::string> examined;
};

ChosenLibrary ChoosePrintLibrary(const PrintRequest& request, const CommandEnvironment& environment);
