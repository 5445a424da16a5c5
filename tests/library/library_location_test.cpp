/*
 * Checks how the programs settle on a library folder, from the per-user path built out of the
 * environment to the choice made at the start. ChooseLibraryDirectory ranks what the user named
 * and records where the folder came from; LibraryToStartOn takes such a choice and may replace it,
 * but keeps one that was named. HoldsLibrary is tested on real files, and the shipped library is
 * looked for relative to a program path. Two helpers keep the tests apart: ScopedEnvironment puts
 * variables back, and TemporaryFolder removes what a test wrote.
 */
#include "library/location/library_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "library/location/companion_library.h"

namespace {

// Sets or unsets environment variables for one test and puts them back.
class ScopedEnvironment {
 public:
  // A null value unsets the variable while "" sets it to nothing, two states the lookup has to
  // cope with. The old value is saved before either change.
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Runs when a test ends, also after a failed ASSERT, so later tests in the same process see the
  // old environment. With one entry per name, the order of restoring does not matter.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  // Keeps the value from before the first Set. A test may set XDG_DATA_HOME twice; a second entry
  // holding the test's own value would be restored last and win over the real one.
  void Remember(const char* name) {
    for (const auto& entry : saved_)
      if (entry.first == name) return;
    // The text is copied at once, because the pointer from getenv need not survive the setenv or
    // unsetenv that follows.
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  // An empty optional means that the variable was not set, which differs from set to an empty
  // string and is restored by unsetting.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TemporaryFolder {
 public:
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
  // buffer. Tests that run side by side get separate folders.
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fx-location-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // Uses the overload with an error code, since an exception leaving a destructor would end the
  // whole test program.
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  // The content is no real library data; the tests that use it ask whether files are there, not
  // what they hold.
  void Touch(const std::string& name) const { std::ofstream(path_ / name) << "x"; }

 private:
  std::filesystem::path path_;
};

TEST(UserLibraryDirectory, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME is enough even without HOME. Unset, empty or relative, it gives way
  // to HOME, which must be absolute as well; with neither usable the result is "", meaning no
  // per-user folder.
  const Case cases[] = {
      {"/data", "/home/ann", "/data/fretolux"},
      {nullptr, "/home/ann", "/home/ann/.local/share/fretolux"},
      {"", "/home/ann", "/home/ann/.local/share/fretolux"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/fretolux"},
      {"/data", nullptr, "/data/fretolux"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {nullptr, "home/ann", ""},
  };
  for (const Case& c : cases) {
    // A null pointer must not be streamed as text, so unset variables are printed as a word.
    EXPECT_EQ(UserLibraryDirectory(c.xdg, c.home), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST(UserLibraryDirectory, ReadsTheEnvironment) {
  ScopedEnvironment environment;
  environment.Set("HOME", "/home/bea");
  environment.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(UserLibraryDirectory(), "/home/bea/.local/share/fretolux");
  environment.Set("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(UserLibraryDirectory(), "/srv/data/fretolux");
}

TEST(ChooseLibraryDirectory, OptionThenUserThenVariableThenCurrentDirectory) {
  ScopedEnvironment environment;
  environment.Set("HOME", "/home/cy");
  environment.Set("XDG_DATA_HOME", nullptr);
  const std::string user = "/home/cy/.local/share/fretolux";
  struct Case {
    std::optional<std::string> option;
    bool userOption;
    const char* variable;
    std::string directory;
    LibrarySource source;
  };
  // What counts for the option is that it was given: an empty one is still kOption with an empty
  // directory. The variable is judged by its content, so "" is passed over like an unset one and
  // the current directory is taken.
  const Case cases[] = {
      {"lib", true, "/env", "lib", LibrarySource::kOption},
      {"", false, nullptr, "", LibrarySource::kOption},
      {std::nullopt, true, "/env", user, LibrarySource::kUser},
      {std::nullopt, false, "/env", "/env", LibrarySource::kEnvironment},
      {std::nullopt, false, "", ".", LibrarySource::kCurrent},
      {std::nullopt, false, nullptr, ".", LibrarySource::kCurrent},
  };
  for (const Case& c : cases) {
    const LibraryChoice choice = ChooseLibraryDirectory(c.option, c.userOption, c.variable);
    EXPECT_EQ(choice.directory, c.directory) << LibrarySourceName(c.source);
    EXPECT_EQ(choice.source, c.source) << LibrarySourceName(c.source);
  }
}

TEST(HoldsLibrary, NeedsAllThreeFilesAsRegularFiles) {
  TemporaryFolder folder;
  // The steps below build on one another: the same folder goes from empty to two files, to a
  // directory in place of the third, to a link.
  const std::string path = folder.Path().string();
  EXPECT_FALSE(HoldsLibrary(path));
  folder.Touch("scalefil");
  folder.Touch("arpegfil");
  EXPECT_FALSE(HoldsLibrary(path));
  std::filesystem::create_directory(folder.Path() / "tuningfi");
  EXPECT_FALSE(HoldsLibrary(path)) << "a folder named tuningfi is no library file";
  std::filesystem::remove(folder.Path() / "tuningfi");
  folder.Touch("tuningfi.real");
  // The link's target is relative and resolves from the link's own folder, where tuningfi.real was
  // just made.
  std::filesystem::create_symlink("tuningfi.real", folder.Path() / "tuningfi");
  EXPECT_TRUE(HoldsLibrary(path)) << "a symlink to a file counts";
  // A folder that does not exist gives a plain false and no exception.
  EXPECT_FALSE(HoldsLibrary((folder.Path() / "missing").string()));
}

TEST(ShippedLibraryDirectory, BesideTheProgramsBinFolderWhenALibraryIsThere) {
  TemporaryFolder prefix;
  // Neither the program nor its bin folder is created, as the lookup works from the path's text.
  const std::filesystem::path program = prefix.Path() / "bin" / "fretolux";
  const std::string compiledIn = ShippedLibraryDirectory("");
  // Compares the end alone, because the part in front depends on how the build was configured.
  EXPECT_EQ(compiledIn.substr(compiledIn.size() - std::string("/share/fretolux").size()), "/share/fretolux");
  EXPECT_EQ(ShippedLibraryDirectory(program.string()), compiledIn) << "no library beside the program yet";

  std::filesystem::create_directories(prefix.Path() / "share" / "fretolux");
  for (const char* name : kLibraryFileNames)
    std::ofstream(prefix.Path() / "share" / "fretolux" / name) << "x";
  // From prefix/bin/fretolux the lookup goes up to the prefix and down to share/fretolux, and
  // takes that folder now that it holds the three files.
  EXPECT_EQ(ShippedLibraryDirectory(program.string()), (prefix.Path() / "share" / "fretolux").string());
}

}  // namespace

// The first run: only where nothing chose a folder and the current one holds
// none of the three names does the program move on, to the per-user library
// if it is whole, else the shipped one if that is whole.
TEST(LibraryToStartOn, MovesOnOnlyFromAFolderHoldingNoLibraryFile) {
  TemporaryFolder user, shipped, current;
  for (const char* name : {"scalefil", "arpegfil", "tuningfi"}) {
    user.Touch(name);
    shipped.Touch(name);
  }
  TemporaryFolder emptyUser;
  const std::string here = current.Path().string();
  struct Case {
    const char* what;
    LibraryChoice choice;
    std::string userLibrary;
    std::string shippedLibrary;
    // Names to create in the current folder before the row runs; one ending in a slash becomes a
    // directory.
    std::vector<std::string> filesHere;
    LibraryChoice expected;
  };
  // The expected result wherever the program must not move on: the same folder with the same
  // source.
  const LibraryChoice stays{here, LibrarySource::kCurrent};
  const Case cases[] = {
      {"nothing here: the per-user library",
       stays,
       user.Path().string(),
       shipped.Path().string(),
       {},
       {user.Path().string(), LibrarySource::kUser}},
      {"no per-user library: the shipped one",
       stays,
       emptyUser.Path().string(),
       shipped.Path().string(),
       {},
       {shipped.Path().string(), LibrarySource::kShipped}},
      {"no HOME: the shipped one",
       stays,
       "",
       shipped.Path().string(),
       {},
       {shipped.Path().string(), LibrarySource::kShipped}},
      {"neither: the current directory, for its error", stays, emptyUser.Path().string(), "", {}, stays},
      {"one file here: a damaged library, never passed over",
       stays,
       user.Path().string(),
       shipped.Path().string(),
       {"tuningfi"},
       stays},
      {"a folder by that name counts too",
       stays,
       user.Path().string(),
       shipped.Path().string(),
       {"scalefil/"},
       stays},
      {"--library names one: it stays",
       {here, LibrarySource::kOption},
       user.Path().string(),
       shipped.Path().string(),
       {},
       {here, LibrarySource::kOption}},
      {"FRETOLUX_LIBRARY names one: it stays",
       {here, LibrarySource::kEnvironment},
       user.Path().string(),
       shipped.Path().string(),
       {},
       {here, LibrarySource::kEnvironment}},
  };
  for (const Case& test : cases) {
    // The rows share one folder, so a file left by the row before would change the result. It is
    // made again under the same path, which the choices in the table already hold.
    std::filesystem::remove_all(current.Path());
    std::filesystem::create_directory(current.Path());
    for (const std::string& name : test.filesHere) {
      if (name.ends_with('/')) {
        std::filesystem::create_directory(current.Path() / name.substr(0, name.size() - 1));
      } else {
        current.Touch(name);
      }
    }
    const LibraryChoice got = LibraryToStartOn(test.choice, test.userLibrary, test.shippedLibrary);
    EXPECT_EQ(got.directory, test.expected.directory) << test.what;
    EXPECT_EQ(got.source, test.expected.source) << test.what;
  }
}

namespace {

// A companion command run from its build tree reads the library that build
// made; installed, or from a tree whose library is not built yet, the
// shipped one.
TEST(CompanionShippedLibrary, TheBuildTreesOwnLibraryFirst) {
  TemporaryFolder tree;
  const std::string program = (tree.Path() / "fretolux-identify").string();
  const std::string shipped = ShippedLibraryDirectory(program);
  // The baseline: with no CMakeCache.txt beside the program, the answer is that of
  // ShippedLibraryDirectory for the same path.
  EXPECT_EQ(CompanionShippedLibrary(program), shipped) << "not a build tree";
  std::ofstream(tree.Path() / "CMakeCache.txt") << "#";
  // The cache file marks a build tree, but that is not enough: without a library folder there the
  // shipped one still applies.
  EXPECT_EQ(CompanionShippedLibrary(program), shipped) << "a build tree whose library is not built";
  std::filesystem::create_directories(tree.Path() / "library");
  for (const char* name : kLibraryFileNames) std::ofstream(tree.Path() / "library" / name) << "x";
  EXPECT_EQ(CompanionShippedLibrary(program), (tree.Path() / "library").string());
  EXPECT_EQ(CompanionShippedLibrary(""), ShippedLibraryDirectory("")) << "the program's path unknown";
}

}  // namespace
