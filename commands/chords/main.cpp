#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "commands/chords/chords_command.h"
#include "library/location/library_location.h"

namespace {

std::size_t TerminalColumns() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

// Run from a build tree (beside its built library), the command reads that
// library; installed, the shipped one.
std::string ShippedOrBuiltLibrary() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path folder = program.parent_path();
    if (fs::is_regular_file(folder / "CMakeCache.txt", error) && HoldsLibrary((folder / "library").string()))
      return (folder / "library").string();
  }
  return ShippedLibraryDirectory();
}

}  // namespace

int main(int argc, char** argv) {
  ChordsEnvironment environment;
  environment.libraryVariable = std::getenv("FRETOLUX_LIBRARY");
  environment.userLibrary = UserLibraryDirectory();
  environment.shippedLibrary = ShippedOrBuiltLibrary();
  environment.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  environment.terminalColumns = environment.outputIsTerminal ? TerminalColumns() : 0;
  const char* noColor = std::getenv("NO_COLOR");
  environment.noColor = noColor != nullptr && noColor[0] != '\0';
  return RunChords(argc, argv, environment, std::cout, std::cerr);
}
