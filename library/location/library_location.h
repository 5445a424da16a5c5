#pragma once

#include <optional>
#include <string>

#include "library/records/library_file_names.h"

// Where the program finds its library: the three files scalefil, arpegfil and
// tuningfi in one folder. Pure: it reads the environment and the file system
// only where a routine says so, and writes nothing, so the program and the
// companion commands choose the folder the same way.

// How the library folder was chosen, strongest first.
enum class LibrarySource {
  kOption,       // -L/--library DIR
  kUser,         // -u/--user: the per-user folder
  kEnvironment,  // FRETOLUX_LIBRARY
  kCurrent,      // none of those: the current directory
  kShipped,      // none of those, and the current directory holds no library file
};

struct LibraryChoice {
  std::string directory;
  LibrarySource source = LibrarySource::kCurrent;
};

// The per-user library folder: $XDG_DATA_HOME/fretolux where XDG_DATA_HOME
// is set to an absolute path, else $HOME/.local/share/fretolux. Empty when
// neither gives an absolute path (no HOME at all).
std::string UserLibraryDirectory();
// The same from the given values (null for unset), for callers that read the
// environment themselves and for tests.
std::string UserLibraryDirectory(const char* xdgDataHome, const char* home);

// -L/--library DIR, then -u/--user, then FRETOLUX_LIBRARY (when not empty),
// then "." (the current directory). The directory is not checked here.
LibraryChoice ChooseLibraryDirectory(const std::optional<std::string>& libraryOption, bool userOption,
                                     const char* environmentValue);

// The option or variable the choice came from, for messages ("--library",
// "--user", "FRETOLUX_LIBRARY", "the current directory").
const char* LibrarySourceName(LibrarySource source);

// The shipped library as installed: read-only, the copy fretolux-seed hands
// out. The install's data folder reached from the running program's folder
// (../share/fretolux in the usual layout) where a library is there, so a
// package or `make install` under any prefix or layout finds its own, else
// the data folder the build installs to.
std::string ShippedLibraryDirectory();
// The same for a program at `executablePath`.
std::string ShippedLibraryDirectory(const std::string& executablePath);

// Whether `directory` holds all three library files as regular files
// (symlinks followed).
bool HoldsLibrary(const std::string& directory);
// Whether `directory` holds any of the three names, of any kind: a damaged
// or half-copied library counts, so that it is reported, never passed over.
bool HoldsAnyLibraryFile(const std::string& directory);

// The folder the program starts on. Where no option, variable or
// configuration chose one and the current directory holds none of the three
// files (a first run in the home folder), the per-user library if it holds
// one, else the shipped one if it does (read-only: browsing and editing, a
// save refused); otherwise `choice` as it is.
LibraryChoice LibraryToStartOn(const LibraryChoice& choice, const std::string& userLibrary,
                               const std::string& shippedLibrary);
