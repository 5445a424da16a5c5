/*
 * Runs the command-line tool through the shell and checks exit status, captured output and the
 * bytes of the files it builds. Each test first makes a LibraryDirectory and then uses relative
 * names for its inputs and outputs, so the directory object must outlive the runs. Text goes in
 * with WriteRaw, RunTool starts the process, and built files come back through ReadRaw, either
 * compared byte for byte or decoded into records. The statuses expected are 0 for success, 1 for
 * refused data or failed input and output, and 2 for bad usage.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/records/record_bytes.h"
#include "tests/library/library_test_support.h"
#include "tests/support/library_directory.h"

// The library tool as the build runs it: a process, its status, its messages
// and the file it makes.

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  // Exit code, or -1 when the wait status shows no normal exit; a failed std::system call, which
  // returns -1, ends up there too.
  int status;
  std::string out;
  std::string err;
};

// Runs the tool in the current directory with the given arguments.
ToolRun RunTool(const std::string& arguments) {
  // The string reaches the shell unquoted. That lets a test put a redirection such as "<bad.txt"
  // among the arguments, and it means that names passed here must hold no spaces or other
  // characters the shell acts on.
  const std::string command = std::string(FRETOLUX_LIBRARY_TOOL) + " " + arguments + " >tool.out 2>tool.err";
  const int raw = std::system(command.c_str());
  // Both captures have to be read before the files are removed below. The two names are the same
  // for each run, so runs in one directory must follow one another.
  ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadRaw("tool.out"), ReadRaw("tool.err")};
  fs::remove("tool.out");
  fs::remove("tool.err");
  return run;
}

// Cuts the bytes into whole records in file order. Empty input gives an empty vector.
std::vector<ItemRecord> DecodeItems(const std::string& bytes) {
  std::vector<ItemRecord> items;
  ItemBytes record;
  // The bound tests the end of the record, so a short tail is dropped: with 47-byte records, 100
  // bytes give records at 0 and 47, and the next would end at 141, past the data.
  for (std::size_t at = 0; at + record.size() <= bytes.size(); at += record.size()) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record.size(), record.begin());
    items.push_back(DecodeItem(record));
  }
  return items;
}

// Copies the used codes into a plain vector, so that a failed comparison prints them. Slots count
// from 1, and UsableCount, not the raw count field, sets the limit.
std::vector<int> Codes(const ItemRecord& item) {
  std::vector<int> codes;
  for (int k = 1; k <= UsableCount(item); ++k) codes.push_back(item.intervals[k]);
  return codes;
}

TEST(LibraryTool, RefusesBadTextWithItsLineAndWritesNothing) {
  struct Case {
    const char* kind;
    const char* text;
    const char* message;
  };
  // After ':' a formula is written in scale degrees, after '=' in semitones, which is why "12" is
  // out of range in one case. Names clash regardless of letter case, and the message then quotes
  // the earlier spelling. "#9" and "b3" clash because both lie three semitones above the root once
  // octaves are folded.
  const Case cases[] = {
      {"items", "# ok\nMajor : 1 2 3 4 5 6 7\nMajor : 1 3 5\n",
       "bad.txt:3: the name \"Major\" is already used on line 2"},
      {"items", "Twenty-one characters : 1 3 5\n",
       "bad.txt:1: the name \"Twenty-one characters\" has 21 characters"},
      {"items", "No root : 2 3 5\n", "bad.txt:1: the formula has no root"},
      {"items", "Nothing :\n", "bad.txt:1: the formula has no root"},
      {"items", "Odd : 1 b8 5\n", "bad.txt:1: cannot read \"b8\" as an interval"},
      {"items", "Twice : 1 b3 #9\n", "bad.txt:1: \"#9\" is the same note as \"b3\""},
      {"items", "Too far = 0 4 12\n", "bad.txt:1: cannot read \"12\" as semitones 0..11"},
      {"items", "Forgot the colon 1 3 5\n", "bad.txt:1: no ':' or '=' after the name"},
      {"items", " : 1 3 5\n", "bad.txt:1: the name is empty"},
      {"tunings", "Odd : E A D G B H\n", "bad.txt:1: cannot read \"H\" as notes"},
      {"tunings", "Octaves : E2 A2 D3 G3 B3 E\n", "bad.txt:1: an octave is written for some strings only"},
      {"tunings", "Five : E A D G B\n", "bad.txt:1: a tuning has 6 notes, this one 5"},
      {"tunings", "Compact : EADGB\n", "bad.txt:1: a tuning has 6 notes, this one 5"},
      {"tunings", "Nine : E A D G B E A D G\n", "bad.txt:1: a tuning has 6 notes, this one 9"},
      {"tunings", "Same\nSame : E B G D A E\nSame : E B G D A D\n",
       "bad.txt:3: the name \"Same\" is already used"},
      {"items", "Minor blues : 1 b3 4 b5 5 b7\nMINOR Blues : 1 b3 5\n",
       "bad.txt:2: the name \"MINOR Blues\" is already used on line 1, as \"Minor blues\""},
      {"tunings", "Drop C# : D# A# F# C# G# C#\ndrop c# : D A F C G C\n",
       "bad.txt:2: the name \"drop c#\" is already used on line 1, as \"Drop C#\""},
  };
  LibraryDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteRaw("bad.txt", c.text);
    const ToolRun run = RunTool(std::string("build ") + c.kind + " bad.txt made");
    EXPECT_EQ(run.status, 1);
    // Looks for the message anywhere in standard error, so the case need not give the program name
    // or the rest of the line.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Neither the target nor its ".partial" companion may remain after a refusal. The directory is
    // shared by all the cases and nothing deletes these files, so a leftover from one case fails
    // the later ones as well.
    EXPECT_FALSE(fs::exists("made"));
    EXPECT_FALSE(fs::exists("made.partial"));
  }
}

TEST(LibraryTool, RefusesMoreEntriesThanAListHolds) {
  LibraryDirectory directory;
  std::string text;
  // One entry more than the 99 a list holds. The names differ and the formula is valid, so the
  // number of entries is the one thing left to refuse.
  for (int i = 1; i <= 100; ++i) text += "Scale " + std::to_string(i) + " : 1 3 5\n";
  WriteRaw("many.txt", text);
  const ToolRun run = RunTool("build items many.txt made");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("100 entries, more than a list holds (99)"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists("made"));
}

TEST(LibraryTool, ReadsIntervalsInEveryFormIntoAscendingCodes) {
  struct Case {
    const char* line;
    std::vector<int> codes;
  };
  // A code is the semitones above the root, folded into one octave, plus 1. In D, 9 is 14
  // semitones, which folds to 2 and gives code 3; #11 is 18, then 6, code 7; 13 is 21, then 9,
  // code 10. The expected codes ascend whatever order the line uses.
  const Case cases[] = {
      {"A : 1 3 5", {1, 5, 8}},
      {"B = 0 4 7", {1, 5, 8}},
      {"C : 5 b7 1 3", {1, 5, 8, 11}},
      {"D : 1 3 5 b7 9 #11 13", {1, 3, 5, 7, 8, 10, 11}},
      {"E : 1 b9 #9 11 b13", {1, 2, 4, 6, 9}},
      {"F : 1 #4 #5 bb7 7", {1, 7, 9, 10, 12}},
      {"G = 11, 0, 6", {1, 7, 12}},
      {"H : 1 b2 b3 b4 b5 b6 bb7", {1, 2, 4, 5, 7, 9, 10}},
      {"I : 1 #2 3 #6 7", {1, 4, 5, 11, 12}},
      {"J : 1 \u266D3 5", {1, 4, 8}},
  };
  LibraryDirectory directory;
  // Comment and blank lines come first; the size check below shows that they make no records.
  std::string text = "# comment\n\n   # indented comment\n";
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  WriteRaw("good.txt", text);
  const ToolRun run = RunTool("build items good.txt made");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ItemRecord> items = DecodeItems(ReadRaw("made"));
  // Stops the test on a mismatch, because the loop uses the same index into cases.
  ASSERT_EQ(items.size(), std::size(cases));
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The names run A, B, C in file order, so this shows that entries keep their order while the
    // codes inside each are sorted.
    EXPECT_EQ(std::string(NameText(items[i].name)), std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(Codes(items[i]), cases[i].codes) << cases[i].line;
  }
}

// Tunings are written lowest string first; the record holds the top row of
// the diagram, the highest string, first.
TEST(LibraryTool, ReadsTuningsLowestStringFirstIntoRecordsTopRowFirst) {
  // Five spellings of one tuning. All must give the same notes, so the octave digits leave no
  // trace in the record.
  const char* forms[] = {"E A D G B E", "EADGBE", "eadgbe", "E2 A2 D3 G3 B3 E4", "E, A, D, G, B, E"};
  LibraryDirectory directory;
  std::string text;
  int entry = 0;
  for (const char* form : forms) text += "T" + std::to_string(++entry) + " : " + form + "\n";
  text += "Half : E\u266D A\u266D D\u266D G\u266D B\u266D E\u266D\n";
  WriteRaw("tunings.txt", text);
  const ToolRun run = RunTool("build tunings tunings.txt made");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = ReadRaw("made");
  // Six records of 33 bytes, 198 in all. The copies below rely on this size and check no bounds of
  // their own.
  ASSERT_EQ(bytes.size(), 6 * 33u);
  for (std::size_t i = 0; i < 6; ++i) {
    TuningBytes record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * 33), 33, record.begin());
    const TuningRecord tuning = DecodeTuning(record);
    // Notes count from C = 1. E A D G B E reversed is E B G D A E, or 5, 12, 8, 3, 10, 5; the
    // sixth entry has each string a semitone lower, so each number is one less.
    const std::vector<int> topFirst =
        i < 5 ? std::vector<int>{5, 12, 8, 3, 10, 5} : std::vector<int>{4, 11, 7, 2, 9, 4};
    for (int s = 1; s <= 6; ++s)
      EXPECT_EQ(tuning.notes[s], topFirst[static_cast<std::size_t>(s - 1)]) << i << " row " << s;
  }
  const ToolRun printed = RunTool("print tunings made");
  EXPECT_NE(printed.out.find("T1                   : E A D G B E\n"), std::string::npos) << printed.out;
  // The record keeps a note number, not its spelling, so the D flat and G flat written above come
  // back as C# and F#.
  EXPECT_NE(printed.out.find("Half                 : Eb Ab C# F# Bb Eb\n"), std::string::npos) << printed.out;
}

TEST(LibraryTool, PrintingAShippedFileAndBuildingTheTextGivesTheSameFile) {
  LibraryDirectory directory;
  // The first element alone spells out std::pair: the list's element type is deduced from it, and
  // the bare braces convert to that type.
  for (const auto& [kind, file] :
       {std::pair{"items", "scalefil"}, {"items", "arpegfil"}, {"tunings", "tuningfi"}}) {
    SCOPED_TRACE(file);
    const std::string shipped = std::string(FRETOLUX_LIBRARY_DIR) + "/" + file;
    const ToolRun printed = RunTool(std::string("print ") + kind + " " + shipped);
    ASSERT_EQ(printed.status, 0) << printed.err;
    WriteRaw("printed.txt", printed.out);
    // From the second round on, "again" still holds the previous result, so the build also has to
    // replace an existing file completely.
    const ToolRun built = RunTool(std::string("build ") + kind + " printed.txt again");
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(ReadRaw("again"), ReadRaw(shipped));
  }
}

// "-" is standard input where the tool reads and standard output where it
// writes, and messages name it so.
TEST(LibraryTool, MinusIsStandardInputOrOutput) {
  LibraryDirectory directory;
  const std::string shipped = std::string(FRETOLUX_LIBRARY_DIR) + "/scalefil";
  const ToolRun named = RunTool("print items " + shipped);
  ASSERT_EQ(named.status, 0) << named.err;
  const ToolRun piped = RunTool("print items - <" + shipped);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, named.out);
  WriteRaw("printed.txt", named.out);
  // Text comes in and record bytes go out through the standard streams, so anything else printed
  // on standard output would break the comparison below.
  const ToolRun both = RunTool("build items - - <printed.txt");
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out, ReadRaw(shipped));
  const ToolRun toFile = RunTool("build items - made <printed.txt");
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(ReadRaw("made"), ReadRaw(shipped));
  WriteRaw("bad.txt", "Broken : 1 9 H\n");
  const ToolRun bad = RunTool("build items - - <bad.txt");
  EXPECT_EQ(bad.status, 1);
  // A refused text must leave standard output empty, just as it leaves no file behind when a name
  // is given.
  EXPECT_EQ(bad.out, "");
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(bad.err.rfind("fretolux-library: standard input:1: ", 0), 0u) << bad.err;
  WriteRaw("partial", "abc");
  EXPECT_EQ(RunTool("print items - <partial").err,
            "fretolux-library: standard input: 3 bytes is not a whole number of 47-byte records\n");
}

TEST(LibraryTool, NamesWithAnyBytesSurvivePrintingAndBuilding) {
  LibraryDirectory directory;
  std::string bytes;
  // Names that collide with the text format: separators, a comment sign, a backslash, spaces at
  // either end, and bytes that are not valid UTF-8. The space after \xE9 also ends the escape;
  // without it the c of cp437 would be read as another hex digit.
  for (const char* name : {" lead:in=", "#hash\\slash", "tail ", "\x81\xE9 cp437"}) {
    ItemRecord item{};
    item.name = MakeName(name);
    // Two used slots, root and fifth. The rest stay as ItemRecord{} leaves them instead of holding
    // junk as in TestItem, since whole records are compared at the end and the text lists just the
    // intervals in use.
    item.count = 2;
    item.intervals[1] = 1;
    item.intervals[2] = 8;
    bytes += Bytes(item);
  }
  WriteRaw("odd", bytes);
  const ToolRun printed = RunTool("print items odd");
  ASSERT_EQ(printed.status, 0) << printed.err;
  WriteRaw("printed.txt", printed.out);
  const ToolRun built = RunTool("build items printed.txt again");
  ASSERT_EQ(built.status, 0) << built.err << printed.out;
  EXPECT_EQ(ReadRaw("again"), bytes) << printed.out;
}

TEST(LibraryTool, PrintsRecordsOutsideTheRangesWithAWarning) {
  LibraryDirectory directory;
  ItemRecord item = TestItem(1, 1);
  item.name.length = 255;
  item.count = 40;
  for (int k = 1; k <= 12; ++k) item.intervals[k] = static_cast<IntervalCode>(k);
  // Breaks two rules at once: 13 is above the highest code, 12, and the sequence 1, 13, 3 no
  // longer ascends. Both remarks are expected in the warning.
  item.intervals[2] = 13;
  WriteRaw("hostile", Bytes(item));
  TuningRecord tuning = TestTuning(1);
  // TestTuning keeps its notes within 1..12, so this is the single bad value and the warning names
  // nothing else.
  tuning.notes[3] = 99;
  WriteRaw("hostiletunings", Bytes(tuning));

  const ToolRun items = RunTool("print items hostile");
  EXPECT_EQ(items.status, 0);
  EXPECT_NE(
      items.out.find("# entry 1 is not valid: name length 255 (shown cut to 20); count 40 (shown as 12); "
                     "code 13; codes not distinct and ascending\n"),
      std::string::npos)
      << items.out;
  const ToolRun tunings = RunTool("print tunings hostiletunings");
  EXPECT_EQ(tunings.status, 0);
  EXPECT_NE(tunings.out.find("# entry 1 is not valid: note 99\n"), std::string::npos) << tunings.out;
  EXPECT_NE(tunings.out.find(" note(99) "), std::string::npos) << tunings.out;

  // The first 40 bytes of a 47-byte record. Values out of range are still printed with status 0,
  // but a file that does not divide into records is refused with status 1.
  WriteRaw("partial", Bytes(item).substr(0, 40));
  const ToolRun partial = RunTool("print items partial");
  EXPECT_EQ(partial.status, 1);
  EXPECT_NE(partial.err.find("40 bytes is not a whole number of 47-byte records"), std::string::npos);
}

TEST(LibraryTool, AnswersHelpAndVersionOnStdoutAndBadUsageWithOneLineAndStatusTwo) {
  LibraryDirectory directory;
  for (const char* help : {"--help", "-h", "build --help", "print -h"}) {
    const ToolRun run = RunTool(help);
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_NE(run.out.find("Usage: fretolux-library"), std::string::npos) << help << ":\n" << run.out;
    EXPECT_EQ(run.err, "") << help;
  }
  EXPECT_NE(RunTool("build --help").out.find("KIND TEXT FILE"), std::string::npos);
  const ToolRun version = RunTool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "fretolux-library 2.1\n");

  struct Case {
    const char* arguments;
    const char* named;
  };
  // Each case pairs the arguments with a word the message must contain: the offending argument, or
  // the name of the one that is missing.
  const Case cases[] = {
      {"", "command"},
      {"bogus", "bogus"},
      {"--frob", "--frob"},
      {"build items only-text", "FILE"},
      {"print scales scalefil", "scales"},
      {"print items scalefil extra", "extra"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err.rfind("fretolux-library: ", 0), 0u) << run.err;
    // The first newline must be the last character. For an empty string both sides would wrap to
    // the same huge value and agree, so the prefix check above is what rules out silence.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
  }
}

// Output that never arrives is noticed: one line on stderr, status 1; and
// a file that cannot be read is said the same way, PROG: WHAT: REASON.
TEST(LibraryTool, WriteErrorsOnStandardOutputAndUnreadableFilesAreSaidOnOneLine) {
  LibraryDirectory directory;
  for (const char* arguments : {"print items scalefil", "print tunings tuningfi", "--help", "--version"}) {
    SCOPED_TRACE(arguments);
    // Built by hand because RunTool adds its own redirection of standard output. Writes to
    // /dev/full fail with "No space left on device"; short output can sit in a buffer, so the
    // error may not appear until it is flushed.
    const std::string command =
        std::string(FRETOLUX_LIBRARY_TOOL) + " " + arguments + " >/dev/full 2>tool.err";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(ReadRaw("tool.err"), "fretolux-library: standard output: No space left on device\n");
  }
  const ToolRun missing = RunTool("print items nothing-here");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "fretolux-library: nothing-here: No such file or directory\n");
  // Both paths are missing and the message names the text file, so a bad input is reported ahead
  // of a bad target.
  const ToolRun noFolder = RunTool("build items nothing.txt no/such/folder/file");
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err, "fretolux-library: nothing.txt: No such file or directory\n");
  WriteRaw("one.txt", "One : 1 3 5\n");
  // Now the text is valid and the target's folder is what fails; the message gives the target as
  // it was typed.
  const ToolRun unwritable = RunTool("build items one.txt no/such/folder/file");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "fretolux-library: no/such/folder/file: No such file or directory\n");
  WriteRaw("partial", std::string(40, 'x'));
  EXPECT_EQ(RunTool("print items partial").err,
            "fretolux-library: partial: 40 bytes is not a whole number of 47-byte records\n");
}

}  // namespace
