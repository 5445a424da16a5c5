#pragma once

#include <cstddef>
#include <string>

// What a companion command reads of the world it runs in, read once by its
// main and handed to the command, so the tests run it in a world of their
// own. The library's places are added by the library layer
// (CompanionEnvironment in library/location), which knows its files.
struct CommandEnvironment {
  const char* libraryVariable = nullptr;  // FRETOLUX_LIBRARY, null when unset
  bool outputIsTerminal = false;          // standard output: colour by default
  std::size_t terminalColumns = 0;        // its width, 0 when unknown
  bool noColor = false;                   // NO_COLOR set and not empty
  bool dumbTerminal = false;              // TERM=dumb: a terminal that takes no escapes
  bool utf8 = true;                       // the locale's character set is UTF-8
  std::string executable;                 // the running program's path, empty when unknown
  std::string userLibrary;                // the per-user folder, read before the shipped one
  std::string shippedLibrary;             // the installed library (a build tree's own there), read last
};

// Sets the locale from the environment and reads the rest.
CommandEnvironment ReadCommandEnvironment();

// The build tree a program at EXECUTABLE was built in: its folder, where
// that is the folder CMake configured (it holds CMakeCache.txt); else empty.
std::string BuildTreeOf(const std::string& executable);
