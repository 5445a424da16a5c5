#include "app/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/cli/command_line_words.h"

namespace {

constexpr const char* kFooter =
    "Without --library or --user the library is the folder that FRETOLUX_LIBRARY\n"
    "names, or else the current directory. fretolux-seed copies the shipped\n"
    "library into a folder (fretolux-seed --user: the per-user one).\n"
    "The configuration file ($XDG_CONFIG_HOME/fretolux/config) takes the long\n"
    "options as keys (spelling = key); the command line wins.\n"
    "See fretolux(1).";

// What the options write into; one set of declarations serves the command
// line, the check of each configuration line and CLI11's reading of the file.
struct OptionValues {
  std::string library;
  bool user = false;
  RunOptions run;
  // The words of the options with values; RunOptions is filled from them.
  std::string spelling, labels, positions, voice;
  std::string configFile;
  bool noConfig = false;
  CLI::Option* libraryOption = nullptr;
};

void DeclareRunOptions(CLI::App& app, OptionValues& values) {
  values.libraryOption = app.add_option("-L,--library", values.library, "Read and save the library in DIR")
                             ->type_name("DIR")
                             ->take_last();
  app.add_flag("-u,--user", values.user,
               "Read and save the per-user library\n($XDG_DATA_HOME/fretolux or ~/.local/share/fretolux)");
  app.add_option("--spelling", values.spelling,
                 "Note names from the sharp/flat tables (table, the default)\nor spelled for the key (key)")
      ->type_name("key|table")
      ->check(CLI::IsMember({"key", "table"}).description(""));
  app.add_flag("--root", values.run.markRoot, "Mark the root's notes in a colour of their own");
  app.add_option("--labels", values.labels,
                 "d also offers interval labels (intervals;\nnames, the default: names and dots only)")
      ->type_name("intervals")
      ->check(CLI::IsMember({"intervals", "names"}).description(""));
  app.add_flag("--left-handed", values.run.leftHanded, "The diagram mirrored, the nut on the right");
  app.add_option("--positions", values.positions,
                 "r and E step through the positions of the item\n(none, the default: no positions)")
      ->type_name("nps|caged|window")
      ->check(CLI::IsMember({"nps", "caged", "window", "none"}).description(""));
  app.add_option("--voice", values.voice, "The tones of p: square (the default) or pluck")
      ->type_name("square|pluck")
      ->check(CLI::IsMember({"square", "pluck"}).description(""));
}

// The file's lines one at a time, each parsed as its option would be, so that
// a bad line is told with its number before CLI11 reads the whole file.
std::string CheckConfigFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return path + ": " + std::strerror(errno);
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#' || line[first] == ';') continue;
    const auto equals = line.find('=');
    std::string key = line.substr(first, equals == std::string::npos ? std::string::npos : equals - first);
    key.erase(key.find_last_not_of(" \t\r") + 1);
    std::string value = equals == std::string::npos ? "true" : line.substr(equals + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r") + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    const std::string where = path + ":" + std::to_string(number) + ": ";
    CLI::App check;
    OptionValues ignored;
    DeclareRunOptions(check, ignored);
    const CLI::Option* option =
        key.empty() || key.starts_with('-') ? nullptr : check.get_option_no_throw("--" + key);
    if (option == nullptr) return where + "no option named \"" + key + "\"";
    const std::string argument = "--" + key + "=" + value;
    const char* arguments[] = {"fretolux", argument.c_str()};
    try {
      check.parse(2, arguments);
    } catch (const CLI::ParseError& e) {
      return where + LowerFirstLetter(e.what());
    }
  }
  return "";
}

}  // namespace

std::string DefaultConfigFile(const char* configHome, const char* home) {
  if (configHome != nullptr && configHome[0] == '/') return std::string(configHome) + "/fretolux/config";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/fretolux/config";
  return "";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, const char* libraryVariable,
                             const std::string& configFile) {
  CommandLine result;
  // First the command line alone: which file to read, if any.
  OptionValues values;
  std::string chosenFile = configFile;
  bool answerOnly = false;
  {
    CLI::App first;
    first.allow_extras();
    first.set_help_flag();
    first.add_option("--config", values.configFile);
    first.add_flag("--no-config", values.noConfig);
    // --help and --version answer whatever the file holds.
    first.add_flag("-h,--help,--help-all,--version", answerOnly);
    try {
      first.parse(argc, argv);
    } catch (const CLI::ParseError&) {
      // the full parse below reports it
    }
  }
  const bool named = !values.configFile.empty();
  if (named) chosenFile = values.configFile;
  const bool readFile =
      !values.noConfig && !answerOnly && !chosenFile.empty() && (named || std::ifstream(chosenFile).good());
  if (readFile) {
    const std::string problem = CheckConfigFile(chosenFile);
    if (!problem.empty()) {
      result.status = USAGE_STATUS;
      result.error = "fretolux: " + problem;
      return result;
    }
  }

  CLI::App app{"Fretboard diagrams of scales and arpeggios in the terminal.", "fretolux"};
  app.footer(kFooter);
  app.set_version_flag("--version", "fretolux " FRETOLUX_VERSION, "Print the version and exit");
  values = OptionValues{};
  DeclareRunOptions(app, values);
  CLI::Option* config =
      app.set_config("--config", readFile ? chosenFile : "",
                     "Read the options from FILE\n(default $XDG_CONFIG_HOME/fretolux/config)");
  config->type_name("FILE");
  app.add_flag("--no-config", values.noConfig, "Read no configuration file")->excludes(config);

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
  result.options = values.run;
  result.options.spelling = values.spelling == "key" ? NoteSpelling::kKey : NoteSpelling::kTable;
  result.options.intervalLabels = values.labels == "intervals";
  result.options.voice = values.voice == "pluck" ? ToneVoice::kPluck : ToneVoice::kSquare;
  result.options.positions = ParsePositionSystem(values.positions);  // none, or no option: nullopt
  result.library = ChooseLibraryDirectory(
      values.libraryOption->count() > 0 ? std::optional<std::string>(values.library) : std::nullopt,
      values.user, libraryVariable);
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
  if (choice.source == LibrarySource::kUser || choice.source == LibrarySource::kShipped)
    return "fretolux-seed --user";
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
