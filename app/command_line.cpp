#include "app/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/command_line_words.h"
#include "base/help_format.h"
#include "library/records/bounded_read.h"

namespace {

// The words --positions takes: the systems', and none (the default).
std::vector<std::string> PositionWords() {
  std::vector<std::string> words;
  for (const PositionSystemWord& row : POSITION_SYSTEM_WORDS) words.emplace_back(row.word);
  words.emplace_back("none");
  return words;
}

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
  // Points into the CLI::App that declared the option, which owns it, so it may be used only while
  // that App lives.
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
      ->type_name("intervals|names")
      ->check(CLI::IsMember({"intervals", "names"}).description(""));
  app.add_flag("--left-handed", values.run.leftHanded, "The diagram mirrored, the nut on the right");
  app.add_option("--positions", values.positions,
                 "r and E step through the positions of the item\n(none, the default: no positions)")
      ->type_name(PositionSystemChoices("|", "|") + "|none")
      ->check(CLI::IsMember(PositionWords()).description(""));
  app.add_option("--voice", values.voice, "The tones of p: square (the default) or pluck")
      ->type_name("square|pluck")
      ->check(CLI::IsMember({"square", "pluck"}).description(""));
}

// The most bytes a configuration file may hold: a few dozen lines of options
// take a few hundred.
constexpr std::size_t kConfigLimit = 64 * 1024;

// One line of the file that sets an option: "--key=value" as the command line
// would give it.
struct ConfigSetting {
  int line = 0;
  std::string key;
  std::string argument;
};

bool IsLibraryKey(const std::string& key) { return key == "library" || key == "user"; }

// Reads the file whole, only when it is a regular file of at most
// kConfigLimit bytes, without waiting on it: a FIFO, a terminal or a device
// named as the file is refused at once. A missing default file is no file.
// Empty when read, else the problem, "FILE: REASON".
std::string ReadConfigFile(const std::string& path, bool named, bool& present, std::string& text) {
  present = false;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return !named && errno == ENOENT ? "" : path + ": " + std::strerror(errno);
  struct stat status {};
  std::string problem;
  if (fstat(fd, &status) != 0) {
    problem = path + ": " + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = path + ": not a regular file";
  } else if (const int error = ReadAtMost(fd, kConfigLimit + 1, text); error != 0) {
    problem = path + ": " + std::strerror(error);
  } else if (text.size() > kConfigLimit) {
    problem = path + ": larger than " + std::to_string(kConfigLimit / 1024) + " KiB";
  }
  close(fd);
  present = problem.empty();
  return problem;
}

// The file's lines one at a time, each parsed as its option would be, so that
// a bad line is told with its number and in the program's words.
std::string CheckConfigFile(const std::string& path, const std::string& text,
                            std::vector<ConfigSetting>& settings) {
  std::istringstream file(text);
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
    // Only the options of a run: --help, --version and --config are the
    // command line's alone.
    CLI::App check;
    check.set_help_flag();
    OptionValues ignored;
    DeclareRunOptions(check, ignored);
    const CLI::Option* option =
        key.empty() || key.starts_with('-') ? nullptr : check.get_option_no_throw("--" + key);
    if (option == nullptr) return where + "no option named " + Quoted(key);
    for (const ConfigSetting& earlier : settings)
      if (earlier.key == key)
        return where + Quoted(key) + " is set again (first on line " + std::to_string(earlier.line) + ")";
    const std::string argument = "--" + key + "=" + value;
    const char* arguments[] = {"fretolux", argument.c_str()};
    try {
      check.parse(2, arguments);
    } catch (const CLI::ParseError& e) {
      return where + ParseErrorWords(e.what());
    }
    settings.push_back({number, key, argument});
  }
  return "";
}

// The options of the whole program, the configuration file's among them.
void DeclareAllOptions(CLI::App& app, OptionValues& values) {
  app.footer(kFooter);
  app.set_version_flag("--version", "fretolux " FRETOLUX_VERSION, "Print the version and exit");
  DeclareRunOptions(app, values);
  CLI::Option* config =
      app.add_option("--config", values.configFile,
                     "Read the options from FILE\n(default $XDG_CONFIG_HOME/fretolux/config)");
  config->type_name("FILE");
  app.add_flag("--no-config", values.noConfig, "Read no configuration file")->excludes(config);
}

}  // namespace

// A relative path counts as unset: "conf" with home "/home/me" gives
// "/home/me/.config/fretolux/config".
std::string DefaultConfigFile(const char* configHome, const char* home) {
  if (configHome != nullptr && configHome[0] == '/') return std::string(configHome) + "/fretolux/config";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/fretolux/config";
  return "";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, const char* libraryVariable,
                             const std::string& configFile) {
  CommandLine result;
  const auto parse = [&result](CLI::App& app, const std::vector<const char*>& arguments) {
    try {
      app.parse(static_cast<int>(arguments.size()), arguments.data());
      return true;
    } catch (const CLI::CallForHelp&) {
      result.output = app.help();
    } catch (const CLI::CallForAllHelp&) {
      result.output = app.help("", CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion& e) {
      result.output = std::string(e.what()) + "\n";
    } catch (const CLI::ParseError& e) {
      result.status = USAGE_STATUS;
      result.error = "fretolux: " + ParseErrorWords(e.what()) + " (see fretolux --help)";
    }
    return false;
  };
  // First the command line alone: its faults, --help and --version (which
  // answer whatever the file holds), the file to read and the options given.
  std::vector<const char*> arguments(argv, argv + argc);
  OptionValues given;
  CLI::App line{"Fretboard diagrams of scales and arpeggios in the terminal.", "fretolux"};
  line.formatter(std::make_shared<FittedHelp>());
  DeclareAllOptions(line, given);
  if (!parse(line, arguments)) return result;

  // Then the file's settings for every option the command line left out,
  // before the command line's own: -L and -u are one choice, so either on
  // the command line sets aside both keys of the file.
  const bool named = !given.configFile.empty();
  const std::string chosenFile = named ? given.configFile : configFile;
  std::vector<ConfigSetting> settings;  // the arguments point into it
  if (!given.noConfig && !chosenFile.empty()) {
    std::string text;
    bool present = false;
    std::string problem = ReadConfigFile(chosenFile, named, present, text);
    if (problem.empty() && present) problem = CheckConfigFile(chosenFile, text, settings);
    if (!problem.empty()) {
      result.status = USAGE_STATUS;
      result.error = "fretolux: " + problem;
      return result;
    }
    const bool libraryGiven = line.count("--library") > 0 || line.count("--user") > 0;
    std::vector<const char*> merged{argv[0]};
    for (const ConfigSetting& setting : settings)
      if (IsLibraryKey(setting.key) ? !libraryGiven : line.count("--" + setting.key) == 0)
        merged.push_back(setting.argument.c_str());
    merged.insert(merged.end(), arguments.begin() + 1, arguments.end());
    arguments = std::move(merged);
  }

  CLI::App app{"Fretboard diagrams of scales and arpeggios in the terminal.", "fretolux"};
  app.formatter(std::make_shared<FittedHelp>());
  OptionValues values;
  DeclareAllOptions(app, values);
  if (!parse(app, arguments)) return result;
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
  // Caught before stat, which would call an empty path a missing file and so hide the real reason.
  if (choice.directory.empty()) {
    problem = choice.source == LibrarySource::kUser
                  ? "fretolux: no per-user library folder: neither XDG_DATA_HOME nor HOME is an absolute path"
                  : "fretolux: the library folder named by " + from + " is empty";
    return false;
  }
  struct stat status {};
  int error = 0;
  // errno is copied at once, since building the message could change it.
  if (::stat(choice.directory.c_str(), &status) != 0) {
    error = errno;
  } else if (!S_ISDIR(status.st_mode)) {
    error = ENOTDIR;
  } else if (::chdir(choice.directory.c_str()) != 0) {
    error = errno;
  }
  if (error == 0) return true;
  problem = "fretolux: library folder " + choice.directory + " (" + from + "): " + std::strerror(error);
  // Seeding helps only where the folder is missing, not where it is a plain file or access is
  // denied.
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
  // Cleared so that an error from an earlier call is not blamed on this write.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Buffered text may fail only when flushed, so success needs both the full count and a good
  // flush.
  if (std::fflush(stdout) == 0 && written) return true;
  problem = std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO);
  return false;
}
