#include "app/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/command_line_words.h"

namespace {

constexpr const char* kFooter =
    "Without --library or --user the library is the folder that FRETOLUX_LIBRARY\n"
    "names, or else the current directory. fretolux-seed copies the shipped\n"
    "library into a folder (fretolux-seed --user: the per-user one).\n"
    "See fretolux(1).";

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, const char* libraryVariable) {
  CLI::App app{"Fretboard diagrams of scales and arpeggios in the terminal.", "fretolux"};
  app.footer(kFooter);
  app.set_version_flag("--version", "fretolux " FRETOLUX_VERSION, "Print the version and exit");
  std::string library;
  CLI::Option* libraryOption = app.add_option("-L,--library", library, "Read and save the library in DIR")
                                   ->type_name("DIR")
                                   ->take_last();
  bool user = false;
  app.add_flag("-u,--user", user,
               "Read and save the per-user library\n($XDG_DATA_HOME/fretolux or ~/.local/share/fretolux)");

  CommandLine result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    return result;
  } catch (const CLI::CallForAllHelp&) {
    result.output = app.help("", CLI::AppFormatMode::All);
    return result;
  } catch (const CLI::CallForVersion& e) {
    result.output = std::string(e.what()) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.status = USAGE_STATUS;
    result.error = "fretolux: " + LowerFirstLetter(e.what()) + " (see fretolux --help)";
    return result;
  }
  result.run = true;
  result.library = ChooseLibraryDirectory(
      libraryOption->count() > 0 ? std::optional<std::string>(library) : std::nullopt, user, libraryVariable);
  return result;
}

bool EnterLibraryDirectory(const LibraryChoice& choice, std::string& problem) {
  if (choice.source == LibrarySource::kCurrent) return true;
  const std::string from = LibrarySourceName(choice.source);
  if (choice.directory.empty()) {
    problem = choice.source == LibrarySource::kUser
                  ? "fretolux: no per-user library folder: neither XDG_DATA_HOME nor HOME is an absolute path"
                  : "fretolux: the library folder named by " + from + " is empty";
    return false;
  }
  struct stat status {};
  int error = 0;
  if (::stat(choice.directory.c_str(), &status) != 0) {
    error = errno;
  } else if (!S_ISDIR(status.st_mode)) {
    error = ENOTDIR;
  } else if (::chdir(choice.directory.c_str()) != 0) {
    error = errno;
  }
  if (error == 0) return true;
  problem = "fretolux: library folder " + choice.directory + " (" + from + "): " + std::strerror(error);
  if (choice.source == LibrarySource::kUser && error == ENOENT) problem += "; fretolux-seed --user makes it";
  return false;
}

std::string SeedCommandFor(const LibraryChoice& choice) {
  if (choice.source == LibrarySource::kUser) return "fretolux-seed --user";
  const std::string& folder = choice.directory;
  constexpr const char* kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-";
  std::string word = folder;
  if (folder.empty() || folder.find_first_not_of(kPlain) != std::string::npos) {
    word = "'";
    for (const char c : folder) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    word += "'";
  }
  return std::string("fretolux-seed ") + (folder.starts_with('-') ? "-- " : "") + word;
}

bool WriteToStandardOutput(const std::string& text, std::string& problem) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return true;
  problem = std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO);
  return false;
}
