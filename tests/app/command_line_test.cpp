/*
 * Checks how the program's arguments, a library variable and a configuration file become one
 * CommandLine, and how the library folder chosen is then entered or named in a seed command. Most
 * tests are tables, each row compared on whether to run, the exit status and the texts. Parse
 * leaves the configuration file to the parser's default, while ParseWith hands it one in a folder
 * of its own. The folder tests change the working directory of the whole process, so their fixture
 * puts it back.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

// Puts the program name first, as main would receive it. The vector holds no closing null pointer,
// so the parser has to go by the count. The variable comes in as an argument, so a case sets it
// without touching the process's environment.
CommandLine Parse(std::vector<const char*> args, const char* variable = nullptr) {
  args.insert(args.begin(), "fretolux");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), variable);
}

TEST(CommandLine, HelpAndVersionAnswerOnStdoutWithoutRunning) {
  for (const char* help : {"--help", "-h"}) {
    const CommandLine line = Parse({help});
    EXPECT_FALSE(line.run) << help;
    EXPECT_EQ(line.status, 0) << help;
    EXPECT_TRUE(line.error.empty()) << help;
    EXPECT_NE(line.output.find("Usage: fretolux"), std::string::npos) << line.output;
    for (const char* option : {"--library DIR", "--user", "--version", "FRETOLUX_LIBRARY"})
      EXPECT_NE(line.output.find(option), std::string::npos) << option << " missing from\n" << line.output;
  }
  const CommandLine version = Parse({"--version"});
  EXPECT_FALSE(version.run);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "fretolux 2.1\n");
  // --help wins wherever it stands, even after a bad option's value.
  EXPECT_EQ(Parse({"-L", "somewhere", "--help"}).status, 0);
}

TEST(CommandLine, BadUsageIsOneLineNamingTheCulpritAndPointingToHelp) {
  struct Case {
    std::vector<const char*> args;
    const char* named;
  };
  // The named text is not always what was typed: -L without its folder is reported under the long
  // name, --library. In the last row lib is taken as the folder and only the word after it is
  // stray.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},          {{"-x"}, "-x"}, {{"stray"}, "stray"}, {{"-L"}, "--library"},
      {{"-L", "lib", "extra"}, "extra"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_FALSE(line.run) << c.named;
    EXPECT_EQ(line.status, USAGE_STATUS) << c.named;
    EXPECT_TRUE(line.output.empty()) << c.named;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    EXPECT_EQ(line.error.rfind("fretolux: ", 0), 0u) << line.error;
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
    EXPECT_NE(line.error.find("--help"), std::string::npos) << line.error;
  }
}

TEST(CommandLine, ChoosesTheLibraryFromOptionsThenVariable) {
  struct Case {
    std::vector<const char*> args;
    const char* variable;
    std::string directory;
    LibrarySource source;
  };
  // An empty variable counts as unset. An option beats the variable, and of several library
  // options the last one wins: -u then -L mine gives mine. The user rows take their folder from
  // UserLibraryDirectory, so they check the choice made, not how that folder is found.
  const Case cases[] = {
      {{}, nullptr, ".", LibrarySource::kCurrent},
      {{}, "", ".", LibrarySource::kCurrent},
      {{}, "/env/lib", "/env/lib", LibrarySource::kEnvironment},
      {{"-L", "mine"}, "/env/lib", "mine", LibrarySource::kOption},
      {{"--library", "a b"}, nullptr, "a b", LibrarySource::kOption},
      {{"--library=x", "-L", "y"}, nullptr, "y", LibrarySource::kOption},
      {{"-u", "-L", "mine"}, nullptr, "mine", LibrarySource::kOption},
      {{"--user"}, "/env/lib", UserLibraryDirectory(), LibrarySource::kUser},
      {{"-u"}, nullptr, UserLibraryDirectory(), LibrarySource::kUser},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args, c.variable);
    ASSERT_TRUE(line.run) << line.error;
    EXPECT_EQ(line.library.directory, c.directory);
    EXPECT_EQ(line.library.source, c.source) << c.directory;
  }
}

// What a remedy tells the user to type to seed the folder chosen.
TEST(CommandLine, TheSeedCommandForAFolderIsOneTheShellTakesAsItIs) {
  struct Case {
    LibraryChoice choice;
    std::string command;
  };
  // The user's own folder is named by --user, not by its path. Plain paths stay bare; a space, $
  // or leading ~ brings single quotes, within which the shell expands nothing. A quote inside
  // closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The --
  // keeps -lib from being read as an option.
  const Case cases[] = {
      {{"/home/a/.local/share/fretolux", LibrarySource::kUser}, "fretolux-seed --user"},
      {{"lib", LibrarySource::kOption}, "fretolux-seed lib"},
      {{"/srv/fretolux-2.1/lib_a+b", LibrarySource::kEnvironment}, "fretolux-seed /srv/fretolux-2.1/lib_a+b"},
      {{"my lib", LibrarySource::kOption}, "fretolux-seed 'my lib'"},
      {{"it's $HOME", LibrarySource::kOption}, "fretolux-seed 'it'\\''s $HOME'"},
      {{"~/lib", LibrarySource::kOption}, "fretolux-seed '~/lib'"},
      {{"-lib", LibrarySource::kOption}, "fretolux-seed -- -lib"},
  };
  for (const Case& c : cases) EXPECT_EQ(SeedCommandFor(c.choice), c.command) << c.choice.directory;
}

// Runs each case from a scratch folder and puts the working directory back.
class EnterLibraryDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "fx-enter-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, which is why the pattern is a string
    // that can be changed. The path is made canonical because current_path reports the resolved
    // one: under a temporary folder reached by a symbolic link the comparisons would fail.
    scratch_ = std::filesystem::canonical(::mkdtemp(pattern.data()));
    std::filesystem::current_path(scratch_);
  }
  void TearDown() override {
    // Leaves the scratch folder before deleting it; otherwise the process would be left in a
    // directory that no longer exists.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(scratch_);
  }
  std::filesystem::path previous_;
  std::filesystem::path scratch_;
};

TEST_F(EnterLibraryDirectoryTest, EntersAFolderGivenRelativeOrAbsolute) {
  std::filesystem::create_directories(scratch_ / "lib" / "inner");
  std::string problem;
  ASSERT_TRUE(EnterLibraryDirectory({"lib", LibrarySource::kOption}, problem)) << problem;
  EXPECT_EQ(std::filesystem::current_path(), scratch_ / "lib");
  ASSERT_TRUE(
      EnterLibraryDirectory({(scratch_ / "lib" / "inner").string(), LibrarySource::kEnvironment}, problem));
  EXPECT_EQ(std::filesystem::current_path(), scratch_ / "lib" / "inner");
  ASSERT_TRUE(EnterLibraryDirectory({".", LibrarySource::kCurrent}, problem));
  EXPECT_EQ(std::filesystem::current_path(), scratch_ / "lib" / "inner");
}

TEST_F(EnterLibraryDirectoryTest, AFolderThatCannotBeEnteredIsOneLineAndStaysPut) {
  std::ofstream(scratch_ / "plain") << "x";
  struct Case {
    LibraryChoice choice;
    std::vector<std::string> said;
  };
  // plain is a regular file, so entering it or anything below it fails as not a directory. For the
  // user's own folder the message gives the seed command too. An empty folder under kUser means
  // none is known, and the answer mentions HOME.
  const Case cases[] = {
      {{"missing", LibrarySource::kOption}, {"missing", "--library", "No such file or directory"}},
      {{"plain", LibrarySource::kEnvironment}, {"plain", "FRETOLUX_LIBRARY", "Not a directory"}},
      {{"plain/below", LibrarySource::kOption}, {"plain/below", "Not a directory"}},
      {{(scratch_ / "nobody" / "fretolux").string(), LibrarySource::kUser},
       {"--user", "No such file or directory", "fretolux-seed --user"}},
      {{"", LibrarySource::kUser}, {"no per-user library folder", "HOME"}},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(EnterLibraryDirectory(c.choice, problem)) << c.choice.directory;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_EQ(problem.rfind("fretolux: ", 0), 0u) << problem;
    for (const std::string& part : c.said) EXPECT_NE(problem.find(part), std::string::npos) << problem;
    EXPECT_EQ(std::filesystem::current_path(), scratch_);
  }
}

// The configuration file: its keys are the long options.
struct ConfigFileTest : ::testing::Test {
  // Initialised before file, which is built from it, so the order of the two matters. The process
  // id keeps runs side by side apart; tests within one process share the name, and the destructor
  // clears it away between them.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fretolux-config-" + std::to_string(getpid()));
  std::string file = (folder / "config").string();
  ConfigFileTest() { std::filesystem::create_directories(folder); }
  ~ConfigFileTest() override { std::filesystem::remove_all(folder); }
  // Replaces what the file held. The stream is a temporary, so it is flushed and closed when the
  // statement ends and the text is there for the parse that follows.
  void Write(const std::string& text, const std::string& path) const { std::ofstream(path) << text; }
  CommandLine ParseWith(std::vector<const char*> args) const {
    args.insert(args.begin(), "fretolux");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), nullptr, file);
  }
};

TEST_F(ConfigFileTest, EveryOptionCanBeKeptInTheFile) {
  Write(
      "# fretolux\n\nspelling = key\nroot = true\nlabels = intervals\n; more\nleft-handed = true\n"
      "positions = caged\nvoice = \"pluck\"\n",
      file);
  const CommandLine line = ParseWith({});
  ASSERT_TRUE(line.run) << line.error;
  EXPECT_EQ(line.options.spelling, NoteSpelling::kKey);
  EXPECT_TRUE(line.options.markRoot);
  EXPECT_TRUE(line.options.intervalLabels);
  EXPECT_TRUE(line.options.leftHanded);
  EXPECT_EQ(line.options.positions, PositionSystem::kCaged);
  EXPECT_EQ(line.options.voice, ToneVoice::kPluck);
}

TEST_F(ConfigFileTest, TheCommandLineWinsAndNoConfigReadsNone) {
  Write("spelling = key\nvoice = pluck\nroot = true\n", file);
  // Settings are merged key by key: spelling and root come from the command line, voice from the
  // file. The =false form turns off a flag the file turned on.
  const CommandLine line = ParseWith({"--spelling", "table", "--root=false"});
  ASSERT_TRUE(line.run) << line.error;
  EXPECT_EQ(line.options.spelling, NoteSpelling::kTable);
  EXPECT_FALSE(line.options.markRoot);
  EXPECT_EQ(line.options.voice, ToneVoice::kPluck) << "a key the command line did not name";

  const CommandLine none = ParseWith({"--no-config"});
  ASSERT_TRUE(none.run) << none.error;
  EXPECT_EQ(none.options.spelling, NoteSpelling::kTable);
  EXPECT_EQ(none.options.voice, ToneVoice::kSquare);
  EXPECT_EQ(ParseWith({"--no-config", "--config", file.c_str()}).status, USAGE_STATUS);
}

TEST_F(ConfigFileTest, ConfigNamesAnotherFileAndAMissingDefaultIsNoError) {
  const std::string other = (folder / "other").string();
  Write("left-handed = true\n", other);
  const CommandLine named = ParseWith({"--config", other.c_str()});
  ASSERT_TRUE(named.run) << named.error;
  EXPECT_TRUE(named.options.leftHanded);

  const CommandLine plain = ParseWith({});  // the default file does not exist
  ASSERT_TRUE(plain.run) << plain.error;
  EXPECT_FALSE(plain.options.leftHanded);

  // A file asked for by name has to exist, unlike the default. The pointer into the temporary path
  // stays valid until the whole statement ends, so past the parse.
  const CommandLine missing = ParseWith({"--config", (folder / "absent").c_str()});
  EXPECT_FALSE(missing.run);
  EXPECT_EQ(missing.status, USAGE_STATUS);
  EXPECT_EQ(missing.error, "fretolux: " + (folder / "absent").string() + ": No such file or directory");
}

TEST_F(ConfigFileTest, ABadLineIsOneLineNamingTheFileAndTheLine) {
  const struct {
    const char* text;
    std::string error;
  } cases[] = {
      {"root = true\nspelling = keys\n", file + ":2: --spelling: keys not in {key,table}"},
      {"colour = red\n", file + ":1: no option named \"colour\""},
      {"\n\n--root = true\n", file + ":3: no option named \"--root\""},
      {"positions = all\n", file + ":1: --positions: all not in {nps,caged,window,none}"},
      {"version = true\n", file + ":1: no option named \"version\""},
  };
  for (const auto& c : cases) {
    Write(c.text, file);
    EXPECT_EQ(ParseWith({"--help"}).status, 0) << "help answers whatever the file holds";
    const CommandLine line = ParseWith({"--root"});
    EXPECT_FALSE(line.run) << c.text;
    EXPECT_EQ(line.status, USAGE_STATUS) << c.text;
    EXPECT_EQ(line.error, "fretolux: " + c.error) << c.text;
  }
}

TEST_F(ConfigFileTest, RepeatsTheCommandLinesOwnOptionsAndLongValuesAreFaultsOfTheLine) {
  const std::string huge(10000, 'k');
  // On the command line a later library option replaces an earlier one, but a key repeated in the
  // file is an error that cites both lines, here 3 and 1. Long text is cut to its first 64
  // characters and three dots.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"spelling = key\n# again\nspelling = table\n",
       file + ":3: \"spelling\" is set again (first on line 1)"},
      {"help = true\n", file + ":1: no option named \"help\""},
      {"config = /etc/passwd\n", file + ":1: no option named \"config\""},
      {"spelling = " + huge + "\n",
       file + ":1: --spelling: " + huge.substr(0, 64) + "... not in {key,table}"},
      {huge + " = 1\n", file + ":1: no option named \"" + huge.substr(0, 64) + "...\""},
  };
  for (const auto& c : cases) {
    Write(c.text, file);
    const CommandLine line = ParseWith({});
    EXPECT_EQ(line.status, USAGE_STATUS) << c.error;
    EXPECT_EQ(line.error, "fretolux: " + c.error);
  }
}

// -L and -u are one choice: either on the command line sets aside the file's.
TEST_F(ConfigFileTest, TheCommandLinesLibraryChoiceWinsWhicheverOptionItGives) {
  const struct {
    const char* text;
    std::vector<const char*> arguments;
    LibrarySource source;
    std::string directory;
  } cases[] = {
      {"library = /from/file\n", {"-u"}, LibrarySource::kUser, ""},
      {"user = true\n", {"-L", "/typed"}, LibrarySource::kOption, "/typed"},
      {"library = /from/file\n", {"-L", "/typed"}, LibrarySource::kOption, "/typed"},
      {"library = /from/file\n", {}, LibrarySource::kOption, "/from/file"},
      {"user = true\n", {}, LibrarySource::kUser, ""},
  };
  for (const auto& c : cases) {
    Write(c.text, file);
    const CommandLine line = ParseWith(c.arguments);
    ASSERT_TRUE(line.run) << line.error;
    EXPECT_EQ(line.library.source, c.source) << c.text;
    // The user rows leave directory empty, and there only the source is compared.
    if (!c.directory.empty()) {
      EXPECT_EQ(line.library.directory, c.directory) << c.text;
    }
  }
}

// Only a regular file of at most 64 KiB is read, and nothing is waited on: a
// FIFO or a device in place of the file, given or at the default path, is
// refused at once. Run in a child, so that a wait fails the test, not the run.
TEST_F(ConfigFileTest, OnlyARegularFileOfBoundedSizeIsReadAndNothingWaits) {
  const std::string fifo = (folder / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (folder / "big").string();
  // Well formed apart from its size: one comment and a known key. The 70 KiB of x are 71680 bytes
  // against a bound of 65536, so nothing else can be the cause of the refusal.
  Write("# " + std::string(70 * 1024, 'x') + "\nroot = true\n", big);
  const struct {
    std::string path;
    bool named;
    std::string error;
  } cases[] = {
      {fifo, true, fifo + ": not a regular file"},
      {fifo, false, fifo + ": not a regular file"},
      {"/dev/zero", true, "/dev/zero: not a regular file"},
      {folder.string(), true, folder.string() + ": not a regular file"},
      {big, true, big + ": larger than 64 KiB"},
  };
  for (const auto& c : cases) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ends[0]);
      std::vector<const char*> args{"fretolux"};
      if (c.named) args.insert(args.end(), {"--config", c.path.c_str()});
      const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data(), nullptr, c.path);
      const std::string said = std::to_string(line.status) + " " + line.error;
      [[maybe_unused]] const ssize_t put = write(ends[1], said.data(), said.size());
      // Leaves without running destructors or exit handlers. The child is a copy of the test, and
      // a normal return would delete the fixture's folder under the parent and carry on with the
      // test run.
      _exit(0);
    }
    // While the parent holds its own copy of the writing end, the pipe never reports its end, even
    // after the child is gone.
    close(ends[1]);
    const ChildResult result = AwaitChild(child, ends[0], 10, "the configuration file " + c.path);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.output, std::to_string(USAGE_STATUS) + " fretolux: " + c.error);
  }
}

// A relative XDG_CONFIG_HOME is treated as unset and the folder under the home directory is used.
// With neither there is no path, shown as an empty name.
TEST(CommandLine, TheDefaultConfigFileFollowsXdgConfigHome) {
  EXPECT_EQ(DefaultConfigFile("/x/config", "/home/u"), "/x/config/fretolux/config");
  EXPECT_EQ(DefaultConfigFile(nullptr, "/home/u"), "/home/u/.config/fretolux/config");
  EXPECT_EQ(DefaultConfigFile("relative", "/home/u"), "/home/u/.config/fretolux/config");
  EXPECT_EQ(DefaultConfigFile(nullptr, nullptr), "");
}

}  // namespace
