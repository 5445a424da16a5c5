#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "commands/print/print_command.h"
#include "library/location/library_location.h"

namespace {

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::size_t TerminalColumns() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

// Run from a build tree (the folder CMake configured, beside its built
// library), the command reads that library; installed, the shipped one.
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
  std::setlocale(LC_ALL, "");
  PrintEnvironment environment;
  environment.libraryVariable = std::getenv("FRETOLUX_LIBRARY");
  environment.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  environment.terminalColumns = environment.outputIsTerminal ? TerminalColumns() : 0;
  const char* noColor = std::getenv("NO_COLOR");
  environment.noColor = noColor != nullptr && noColor[0] != '\0';
  environment.utf8 = LocaleIsUtf8();
  environment.userLibrary = UserLibraryDirectory();
  environment.shippedLibrary = ShippedOrBuiltLibrary();
  return RunPrint(argc, argv, environment, std::cout, std::cerr);
}
