/*
 * Gathers the facts about the process's surroundings that a command needs: environment variables,
 * terminal, locale and its own path. Whatever cannot be found out becomes a zero, null or empty
 * value and not an error. The library folders are left empty here.
 */
#include "base/command_environment.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "base/system_facts.h"

namespace {

std::size_t TerminalColumns() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace

CommandEnvironment ReadCommandEnvironment() {
  // Comes before the locale query below, because a program starts in the C locale whatever the
  // environment says.
  std::setlocale(LC_ALL, "");
  CommandEnvironment environment;
  // The pointer leads into the environment itself, so later changes to that variable may
  // invalidate it.
  environment.libraryVariable = std::getenv("FRETOLUX_LIBRARY");
  environment.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  environment.terminalColumns = environment.outputIsTerminal ? TerminalColumns() : 0;
  const char* noColor = std::getenv("NO_COLOR");
  environment.noColor = noColor != nullptr && noColor[0] != '\0';
  const char* term = std::getenv("TERM");
  environment.dumbTerminal = term != nullptr && std::string_view(term) == "dumb";
  environment.utf8 = LocaleIsUtf8();
  std::error_code error;
  // This link exists on Linux; where it cannot be read, the path stays empty.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) environment.executable = self.string();
  return environment;
}

std::string BuildTreeOf(const std::string& executable) {
  // Without this an empty path would make the test below look for CMakeCache.txt in the current
  // directory.
  if (executable.empty()) return {};
  const std::filesystem::path folder = std::filesystem::path(executable).parent_path();
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "CMakeCache.txt", error) ? folder.string() : std::string();
}
