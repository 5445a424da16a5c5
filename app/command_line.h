#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "library/location/library_location.h"
#include "music/model/positions.h"

// The options the program takes, read before the terminal is touched:
// --help and --version answer on stdout, a bad option or a bad line of the
// configuration file is one line on stderr, and only a run reaches the
// full-screen program. Every option of the screen is off unless asked for.

// Exit statuses of a start that never reaches the screen.
inline constexpr int USAGE_STATUS = 2;              // an unknown option or a missing value
inline constexpr int NO_LIBRARY_FOLDER_STATUS = 1;  // the library folder cannot be entered

// How the diagram and the sound may depart from the program's own ways.
enum class NoteSpelling : std::uint8_t { kTable, kKey };  // the sharp/flat tables, or spelled for the key
enum class ToneVoice : std::uint8_t { kSquare, kPluck };

struct RunOptions {
  NoteSpelling spelling = NoteSpelling::kTable;
  bool markRoot = false;                    // --root
  bool intervalLabels = false;              // --labels intervals
  bool leftHanded = false;                  // --left-handed
  std::optional<PositionSystem> positions;  // --positions: r and E step through them
  ToneVoice voice = ToneVoice::kSquare;
};

struct CommandLine {
  bool run = false;    // start the program on `library`
  int status = 0;      // the exit status when not run
  std::string output;  // for stdout: the usage or the version
  std::string error;   // one line for stderr
  LibraryChoice library;
  RunOptions options;
};

// $XDG_CONFIG_HOME/fretolux/config, else ~/.config/fretolux/config; empty
// when neither variable is an absolute path.
std::string DefaultConfigFile(const char* configHome, const char* home);

// `libraryVariable` is FRETOLUX_LIBRARY as found in the environment (null
// when unset). `configFile` is read unless --config names another or
// --no-config none; a missing default file is no error. Options on the
// command line win over the file's.
CommandLine ParseCommandLine(int argc, const char* const* argv, const char* libraryVariable,
                             const std::string& configFile = "");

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
