#pragma once

#include <string>

#include "library/location/library_location.h"

// The few options the program takes, read before the terminal is touched:
// --help and --version answer on stdout, a bad option is one line on
// stderr, and only a run reaches the full-screen program.

// Exit statuses of a start that never reaches the screen.
inline constexpr int USAGE_STATUS = 2;              // an unknown option or a missing value
inline constexpr int NO_LIBRARY_FOLDER_STATUS = 1;  // the library folder cannot be entered

struct CommandLine {
  bool run = false;    // start the program on `library`
  int status = 0;      // the exit status when not run
  std::string output;  // for stdout: the usage or the version
  std::string error;   // one line for stderr
  LibraryChoice library;
};

// `libraryVariable` is FRETOLUX_LIBRARY as found in the environment (null
// when unset).
CommandLine ParseCommandLine(int argc, const char* const* argv, const char* libraryVariable);

// Makes the chosen library folder the current directory, so that the three
// files are read from and saved to it. The current directory itself is left
// alone. On failure `problem` holds one line for stderr.
bool EnterLibraryDirectory(const LibraryChoice& choice, std::string& problem);

// The command that seeds the chosen folder, typed where the program was
// started: "fretolux-seed --user" for the per-user folder, else
// "fretolux-seed DIR", DIR quoted for the shell where it needs it.
std::string SeedCommandFor(const LibraryChoice& choice);

// Writes the usage or the version to stdout and flushes it; a failed write
// (a full disk, a closed pipe) gives false and the reason in `problem`, so the
// caller can say so and end with status 1 instead of 0.
bool WriteToStandardOutput(const std::string& text, std::string& problem);
