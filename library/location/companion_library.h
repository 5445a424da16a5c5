#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/command_environment.h"

// The folder a companion command (fretolux-print, fretolux-identify) reads:
// the one -L, -u or FRETOLUX_LIBRARY names, else the current directory,
// where that holds a library; where nothing was named and the current
// directory holds none, the per-user folder, then the installed shipped
// library. A folder named with --library that holds none is a failure, as
// is finding none at all.
struct CompanionLibrary {
  std::string directory;  // empty on a failure
  // One line for stderr saying which library was read and why.
  std::string note;
  // Whether that is the library the user would expect, so that the note is
  // said only when asked (--verbose): the folder named or the current one,
  // or the per-user or shipped one where the current directory holds no
  // library file at all. False where a folder named, or the current one,
  // holds part of a library and another was read instead.
  bool expected = true;
  // Every folder looked at, the one read among them.
  std::vector<std::string> examined;
  std::string failure;  // one line, without the command's name
};

CompanionLibrary FindCompanionLibrary(const std::optional<std::string>& libraryOption, bool userOption,
                                      const char* environmentValue, const std::string& userLibrary,
                                      const std::string& shippedLibrary);

// The environment of a companion command with its library's places: the
// per-user folder and the shipped library, which is the built one when the
// program runs from its build tree (so build/fretolux-identify reads what the
// build made), else the installed one.
CommandEnvironment CompanionEnvironment();
// The shipped library for a program at EXECUTABLE, as above.
std::string CompanionShippedLibrary(const std::string& executable);
