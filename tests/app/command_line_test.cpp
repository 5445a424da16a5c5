#include "app/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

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
    scratch_ = std::filesystem::canonical(::mkdtemp(pattern.data()));
    std::filesystem::current_path(scratch_);
  }
  void TearDown() override {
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

}  // namespace
