// fretolux-print and what surrounds it: the locale, the library folders it
// looks in, the files it may write and a standard output that fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <streambuf>

#include "tests/print/print_test_support.h"
#include "tests/support/library_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kShipped = FRETOLUX_LIBRARY_DIR;

bool AllAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Under a locale that is not UTF-8 every output is ASCII: names take the
// stand-ins of the interactive program, json and svg escape what they hold.
TEST(PrintEnvironment, AnotherLocaleGetsAsciiOnly) {
  LibraryDirectory folder;
  // Code page 437 bytes whose UTF-8 forms hold 0x9B and 0x9D.
  folder.WriteScales({MakeItem("\x9B\x9D\xE9 scale", {1, 5, 8})});
  CommandEnvironment latin;
  latin.utf8 = false;
  const struct {
    std::vector<std::string> arguments;
    const char* holds;
  } cases[] = {
      {{"-f", "text", "--all"}, "The notes of C c"},
      {{"-f", "ansi", "--all"}, "The notes of C c"},
      {{"-f", "json", "--all"}, "\\u00a2\\u00a5\\u0398 scale"},
      {{"-f", "svg", "--all"}, "&#xA2;&#xA5;&#x398; scale"},
      {{"--list", "scales"}, " scale\n"},
      {{"--list", "scales", "-f", "json"}, "[\"\\u00a2\\u00a5\\u0398 scale\"]"},
  };
  for (const auto& c : cases) {
    const PrintRun run = RunPrintWith(c.arguments, latin);
    EXPECT_EQ(run.status, 0) << c.arguments.front() << ": " << run.err;
    EXPECT_TRUE(AllAscii(run.out)) << c.arguments[1] << "\n" << run.out;
    EXPECT_NE(run.out.find(c.holds), std::string::npos) << c.arguments[1] << "\n" << run.out;
  }
  const PrintRun missing = RunPrintWith({"\x9B\x9D nothing"}, latin);
  EXPECT_EQ(missing.status, PRINT_USAGE_STATUS);
  EXPECT_TRUE(AllAscii(missing.err)) << missing.err;
  // UTF-8 is kept as UTF-8.
  EXPECT_NE(RunPrintWith({"-f", "text", "--all"}).out.find("\u00A2\u00A5\u0398 scale"), std::string::npos);
}

TEST(PrintEnvironment, ListsHonourJson) {
  const PrintRun run = RunPrintWith({"-L", kShipped, "--list", "tunings", "-f", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json names = nlohmann::json::parse(run.out);
  ASSERT_TRUE(names.is_array());
  EXPECT_EQ(names[0], "Standard");
  EXPECT_EQ(names[1], "Drop D");
  EXPECT_EQ(RunPrintWith({"-L", kShipped, "--list", "scales", "-f", "svg"}).err,
            "fretolux-print: --list writes text or json, not svg\n");
}

// Nothing named and no library here: the per-user one before the shipped
// one, said on stderr only with --verbose, as it is the one expected; a
// folder holding part of a library, passed over, is always said.
TEST(PrintEnvironment, ThePerUserLibraryBeforeTheShippedOne) {
  LibraryDirectory user;
  user.WriteScales({MakeItem("Mine", {1, 4, 8})});
  LibraryDirectory here;  // now the current directory, emptied
  for (const char* name : {"scalefil", "arpegfil", "tuningfi"}) fs::remove(here.Path() / name);
  CommandEnvironment environment;
  environment.userLibrary = user.Path().string();
  environment.shippedLibrary = kShipped;
  const PrintRun quiet = RunPrintWith({"Mine"}, environment);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const PrintRun run = RunPrintWith({"--verbose", "Mine"}, environment);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "fretolux-print: reading the per-user library in " + user.Path().string() +
                         ": no library in . (the current directory)\n");
  environment.userLibrary = (here.Path() / "none").string();
  EXPECT_EQ(RunPrintWith({"Dorian"}, environment).err, "");
  const PrintRun shipped = RunPrintWith({"-v", "Dorian"}, environment);
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  EXPECT_EQ(shipped.err, "fretolux-print: reading the shipped library in " + kShipped +
                             ": no library in . (the current directory) nor in the per-user folder " +
                             environment.userLibrary + "\n");
  // Named, nothing is said, unless asked.
  EXPECT_EQ(RunPrintWith({"-L", user.Path().string(), "Mine"}, environment).err, "");
  EXPECT_EQ(RunPrintWith({"-v", "-L", user.Path().string(), "Mine"}, environment).err,
            "fretolux-print: reading the library in " + user.Path().string() + " (--library)\n");
  CommandEnvironment variable = environment;
  variable.libraryVariable = kShipped.c_str();
  EXPECT_EQ(RunPrintWith({"Dorian"}, variable).err, "");
  // Part of a library here: another one read instead is never a surprise kept quiet.
  std::ofstream(here.Path() / "tuningfi").put('\0');
  EXPECT_EQ(RunPrintWith({"Dorian"}, environment).err,
            "fretolux-print: reading the shipped library in " + kShipped +
                ": no library in . (the current directory) nor in the per-user folder " +
                environment.userLibrary + "\n");
}

// -o writes no file of a library folder looked at: not the one read, not a
// folder that holds only some of the files, not one missing there yet.
TEST(PrintEnvironment, MinusONeverWritesALibraryFile) {
  LibraryDirectory partial;
  fs::remove(partial.Path() / "arpegfil");
  fs::remove(partial.Path() / "tuningfi");
  const std::string scales = partial.ReadFile("scalefil");
  CommandEnvironment environment;
  environment.shippedLibrary = kShipped;
  for (const char* name : {"scalefil", "arpegfil", "tuningfi", "scales.txt", "./arpegfil"}) {
    const PrintRun run = RunPrintWith({"-o", name, "Dorian"}, environment);
    EXPECT_EQ(run.status, PRINT_USAGE_STATUS) << name;
    EXPECT_NE(run.err.find("which is never written"), std::string::npos) << run.err;
  }
  EXPECT_EQ(partial.ReadFile("scalefil"), scales);
  EXPECT_FALSE(fs::exists(partial.Path() / "arpegfil"));
  EXPECT_FALSE(fs::exists(partial.Path() / "tuningfi"));
  EXPECT_FALSE(fs::exists(partial.Path() / "scales.txt"));
  // The folder read, by another path.
  const PrintRun shipped = RunPrintWith({"-o", kShipped + "/../library/tuningfi", "Dorian"}, environment);
  EXPECT_EQ(shipped.status, PRINT_USAGE_STATUS) << shipped.err;
  // Elsewhere a file of that name is a file like any other.
  fs::create_directory(partial.Path() / "out");
  EXPECT_EQ(RunPrintWith({"-o", "out/scalefil", "Dorian"}, environment).status, 0);
}

TEST(PrintEnvironment, MinusAsOutputIsStandardOutput) {
  LibraryDirectory folder;
  const PrintRun run = RunPrintWith({"-L", kShipped, "-o", "-", "--frets", "0-3", "Major"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 38), "The notes of C Major are C D E F G A B");
  EXPECT_FALSE(fs::exists(folder.Path() / "-"));
}

// A stream that refuses every byte, as a full disk does.
class FullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(PrintEnvironment, AFailedWriteToStandardOutputIsOneLineAndStatusOne) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-L", kShipped, "Major"}, std::vector<std::string>{"--help"},
        std::vector<std::string>{"--version"},
        std::vector<std::string>{"-L", kShipped, "--list", "scales"}}) {
    std::vector<const char*> argv = {"fretolux-print"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    const int status = RunPrint(static_cast<int>(argv.size()), argv.data(), CommandEnvironment{}, out, err);
    EXPECT_EQ(status, PRINT_FILE_STATUS) << arguments.back();
    const std::string said = err.str();
    EXPECT_EQ(said.rfind("fretolux-print: standard output: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

}  // namespace
