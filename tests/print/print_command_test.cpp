/*
 * Runs the print command with lists of arguments and checks its exit status, standard output and
 * standard error, which PrintRun carries together. Most runs go through Shipped, which reads the
 * shipped library; the others call RunPrintWith, often after a LibraryDirectory has set up a
 * scratch library as the current directory. A CommandEnvironment stands in for the terminal, the
 * library variable and the shipped path, so the choice of library and of output format can be
 * tested without touching the real ones. Text output is compared literally, while JSON is parsed
 * first and compared by value.
 */
#include "commands/print/print_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "library/records/record_bytes.h"
#include "tests/print/print_test_support.h"
#include "tests/support/library_directory.h"

namespace {

// Kept as a string for the whole run because libraryVariable later holds a bare pointer into it.
const std::string kShipped = FRETOLUX_LIBRARY_DIR;

using print_test::Shipped;

// Without a newline find gives npos, and substr then returns the whole output.
std::string FirstLine(const PrintRun& run) { return run.out.substr(0, run.out.find('\n')); }

TEST(PrintCommand, FMajorIsSpelledWithBFlatAndDrawnOnSixStrings) {
  const PrintRun run = Shipped({"-k", "F", "Major"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The highest string comes first and open strings stand left of the double bar. Roots are in
  // parentheses. F major takes one letter for each degree, so the fourth is Bb and not A#, both in
  // the heading and on the neck.
  const std::string expected =
      "The notes of F Major are F G A Bb C D E\n"
      "\n"
      "  E -E--||(F)-|----|-G--|----|-A--|-Bb-|----|-C--|----|-D--|----|-E--|\n"
      "  B ----||-C--|----|-D--|----|-E--|(F)-|----|-G--|----|-A--|-Bb-|----|\n"
      "  G -G--||----|-A--|-Bb-|----|-C--|----|-D--|----|-E--|(F)-|----|-G--|\n"
      "  D -D--||----|-E--|(F)-|----|-G--|----|-A--|-Bb-|----|-C--|----|-D--|\n"
      "  A -A--||-Bb-|----|-C--|----|-D--|----|-E--|(F)-|----|-G--|----|-A--|\n"
      "  E -E--||(F)-|----|-G--|----|-A--|-Bb-|----|-C--|----|-D--|----|-E--|\n"
      "     0     1    2    3    4    5    6    7    8    9    10   11   12\n"
      "                     *         *         *         *              **\n";
  EXPECT_EQ(run.out, expected);
}

TEST(PrintCommand, LeftHandedWindowAndIntervalsInText) {
  const PrintRun run =
      Shipped({"-k", "C", "-a", "Dominant 7th #9", "--left-handed", "--frets", "5-17", "-l", "intervals"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Left-handed output mirrors the neck: frets fall from 17 to 5 and the string names move to the
  // right. The window starts above the nut, so there is no open-string column. On the E string
  // fret 6 is Bb, labelled b7, and fret 8 is C, the root. D# is labelled #9 and not b3, following
  // the item's name.
  const std::string expected =
      "The notes of C Dominant 7th #9 are C D# E G Bb\n"
      "\n"
      "|----|----|-5--|----|----|-3--|-#9-|----|----|(1)-|----|-b7-|----| E\n"
      "|-3--|-#9-|----|----|(1)-|----|-b7-|----|----|-5--|----|----|-3--| B\n"
      "|(1)-|----|-b7-|----|----|-5--|----|----|-3--|-#9-|----|----|(1)-| G\n"
      "|-5--|----|----|-3--|-#9-|----|----|(1)-|----|-b7-|----|----|-5--| D\n"
      "|----|----|(1)-|----|-b7-|----|----|-5--|----|----|-3--|-#9-|----| A\n"
      "|----|----|-5--|----|----|-3--|-#9-|----|----|(1)-|----|-b7-|----| E\n"
      "  17   16   15   14   13   12   11   10   9    8    7    6    5\n"
      "  *         *              **             *         *         *\n";
  EXPECT_EQ(run.out, expected);
}

TEST(PrintCommand, AnsiSetsTheRootApartInBoldColour) {
  const PrintRun run = Shipped({"-k", "G", "-f", "ansi", "--frets", "0-3", "Major triad"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Colour replaces the parentheses around the root. Escape codes take up no columns, so the
  // dashes are counted from the visible letter alone and the frets stay aligned.
  EXPECT_NE(run.out.find("-\x1b[1;31mG\x1b[0m--"), std::string::npos) << run.out;
  // The other notes bold in the terminal's own colour: readable on light and
  // dark backgrounds alike, where cyan on white is not.
  EXPECT_NE(run.out.find("-\x1b[1mB\x1b[0m--"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\x1b[36m"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("(G)"), std::string::npos);
}

TEST(PrintCommand, AnsiOnATerminalTextElsewhere) {
  // No format is given here: a terminal gets ansi and anything else gets text, so escape codes do
  // not end up in pipes or files.
  CommandEnvironment terminal;
  terminal.outputIsTerminal = true;
  const PrintRun onTerminal = RunPrintWith({"-L", kShipped, "Major"}, terminal);
  EXPECT_NE(onTerminal.out.find("\x1b["), std::string::npos);
  const PrintRun piped = RunPrintWith({"-L", kShipped, "Major"});
  EXPECT_EQ(piped.out.find("\x1b["), std::string::npos);
}

TEST(PrintCommand, KeysKeepTheirOwnSpellingAndTheTablesOnRequest) {
  EXPECT_EQ(FirstLine(Shipped({"-k", "Db", "Major"})), "The notes of Db Major are Db Eb F Gb Ab Bb C");
  // Key spelling uses each letter once, hence B# for the seventh and not C.
  EXPECT_EQ(FirstLine(Shipped({"-k", "C#", "Major"})), "The notes of C# Major are C# D# E# F# G# A# B#");
  // The fixed sharps table ignores the one-letter rule: F major then has both A and A# and no B.
  EXPECT_EQ(FirstLine(Shipped({"-k", "F", "--spelling", "sharps", "Major"})),
            "The notes of F Major are F G A A# C D E");
  EXPECT_EQ(FirstLine(Shipped({"-k", "C", "--spelling", "flats", "Minor (Aeolian)"})),
            "The notes of C Minor (Aeolian) are C D Eb F G Ab Bb");
  // The table applies to the key as well, so C# asked for with flats is announced as Db.
  EXPECT_EQ(FirstLine(Shipped({"-k", "C#", "--spelling", "flats", "Major"})),
            "The notes of Db Major are Db Eb F Gb Ab Bb C");
}

TEST(PrintCommand, NamesMatchInEitherCaseWholeOrByAUniquePrefix) {
  // A whole name wins over longer names it begins, such as Major triad, and case does not matter.
  EXPECT_EQ(FirstLine(Shipped({"major"})), "The notes of C Major are C D E F G A B");
  // Unquoted words are joined with a space before the lookup, so this searches for the prefix
  // "lydian dom".
  EXPECT_EQ(FirstLine(Shipped({"lydian", "dom"})), "The notes of C Lydian dominant are C D E F# G A Bb");
  // A name only an arpeggio has is found without -a; -a looks at arpeggios only.
  EXPECT_EQ(FirstLine(Shipped({"Major", "triad"})), "The notes of C Major triad are C E G");
  // With -a the scale Major is out of reach, and as a mere prefix the word does not settle on one
  // arpeggio, so the request is refused instead of guessed.
  EXPECT_EQ(Shipped({"-a", "Major"}).status, PRINT_USAGE_STATUS);
  EXPECT_EQ(FirstLine(Shipped({"-a", "sus2"})), "The notes of C Sus2 are C D G");
}

TEST(PrintCommand, ListsAndAllFollowLibraryOrder) {
  const PrintRun tunings = Shipped({"--list", "tunings"});
  ASSERT_EQ(tunings.status, 0);
  EXPECT_EQ(tunings.out.substr(0, 16), "Standard\nDrop D\n");
  const PrintRun scales = Shipped({"--list", "scales"});
  const PrintRun all = Shipped({"--all", "-f", "json"});
  ASSERT_EQ(all.status, 0) << all.err;
  // The two outputs are read in step: line n of the JSON has to name the same item as line n of
  // the list, which proves both the order and that nothing is left out.
  std::istringstream names(scales.out), lines(all.out);
  std::string name, line;
  int count = 0;
  while (std::getline(names, name)) {
    ASSERT_TRUE(std::getline(lines, line)) << name;
    EXPECT_EQ(nlohmann::json::parse(line)["item"], name);
    ++count;
  }
  // The loop ended on the list of names without reading another JSON line, so a surplus object
  // would still be waiting here.
  EXPECT_FALSE(std::getline(lines, line));
  // Without a lower bound, two empty outputs would pass the loop.
  EXPECT_GT(count, 40);
  const PrintRun arpeggios = Shipped({"--all", "-a"});
  // In text, a blank line separates one diagram from the next heading.
  EXPECT_NE(arpeggios.out.find("\n\nThe notes of C Minor triad are C Eb G\n"), std::string::npos);
  // One object a line with --all, even for a list of one.
  LibraryDirectory one;
  one.WriteScales({MajorScale()});
  const PrintRun single = RunPrintWith({"-L", one.Path().string(), "--all", "-f", "json"});
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(std::count(single.out.begin(), single.out.end(), '\n'), 1) << single.out;
  EXPECT_EQ(nlohmann::json::parse(single.out)["item"], "Major");
}

TEST(PrintCommand, TuningByNameOrByNotesLowestStringFirst) {
  // Returns the whole tuning object, from which the callers pick the name or the strings.
  const auto strings = [](const PrintRun& run) { return nlohmann::json::parse(run.out)["tuning"]; };
  EXPECT_EQ(strings(Shipped({"-f", "json", "-t", "dadgad", "Major"}))["name"], "DADGAD");
  // The notes arrive as one argument with spaces; the words match no tuning of the library, so
  // they are read as strings.
  const nlohmann::json typed = strings(Shipped({"-f", "json", "-k", "D", "-t", "D A D F# A D", "Major"}));
  EXPECT_EQ(typed["strings"], nlohmann::json::parse(R"(["D","A","D","F#","A","D"])"));
  // The strings keep the spelling typed, whatever the key.
  const nlohmann::json sharp =
      strings(Shipped({"-f", "json", "-k", "F", "-t", "F# C# F# C# F# C#", "Major"}));
  EXPECT_EQ(sharp["strings"][0], "F#");
  EXPECT_EQ(sharp["strings"][1], "C#");
}

// Every bad input: status 2 and one line saying what is accepted.
TEST(PrintCommand, BadInputsExitTwoWithOneLine) {
  // Each message is the expected start of standard error. Entries ending in a newline fix the
  // whole line; the others stop before lists or explanations that are not pinned here. The value
  // -1-5 checks that a leading dash after --frets is still taken as its value and not as an
  // option.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"-k", "H", "Major"},
       "fretolux-print: bad key \"H\": use one of C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb\n"},
      {{"-k", "C##", "Major"}, "fretolux-print: bad key \"C##\": use one of"},
      {{"-t", "Nashville", "Major"},
       "fretolux-print: no tuning \"Nashville\": give a tuning of the library (--list tunings) or 4 to 8 "
       "notes, "
       "lowest string first, such as \"D A D G A D\"\n"},
      {{"-t", "E A D", "Major"}, "fretolux-print: bad tuning \"E A D\": 3 notes: a tuning has 4 to 8\n"},
      {{"-t", "F# B E A D G B E A", "Major"}, "fretolux-print: bad tuning \"F# B E A D G B E A\": 9 notes"},
      {{"-t", "E2 A D G B E", "Major"}, "fretolux-print: bad tuning \"E2 A D G B E\": an octave is written"},
      {{"-t", "Open", "Major"}, "fretolux-print: \"Open\" fits several tunings: Open G, Open D,"},
      {{"--frets", "12-5", "Major"},
       "fretolux-print: bad --frets \"12-5\": use A-B with 0 <= A < B <= 24, such as 5-17\n"},
      {{"--frets", "0-25", "Major"}, "fretolux-print: bad --frets \"0-25\": use A-B"},
      {{"--frets", "5", "Major"}, "fretolux-print: bad --frets \"5\": use A-B"},
      {{"--frets", "-1-5", "Major"}, "fretolux-print: bad --frets \"-1-5\": use A-B"},
      {{"--frets", "3-3", "Major"}, "fretolux-print: bad --frets \"3-3\": use A-B"},
      {{"-l", "numbers", "Major"},
       "fretolux-print: bad --labels \"numbers\": use names, intervals or dots\n"},
      {{"--spelling", "mixed", "Major"},
       "fretolux-print: bad --spelling \"mixed\": use key, sharps or flats\n"},
      {{"-f", "ps", "Major"},
       "fretolux-print: bad --format \"ps\": use text, ansi, svg, json, png, pdf or html\n"},
      {{"--list", "chords"}, "fretolux-print: bad --list \"chords\": use scales, arpeggios or tunings\n"},
      {{"Majr"}, "fretolux-print: no scale or arpeggio named \"Majr\"; closest: Major,"},
      {{"-a", "Dorian"}, "fretolux-print: no arpeggio named \"Dorian\"; closest:"},
      {{"Harmonic"}, "fretolux-print: \"Harmonic\" fits several scales: Harmonic minor, Harmonic major"},
      {{}, "fretolux-print: no NAME given: name a scale or an arpeggio, or use --all or --list\n"},
      {{"--all", "Major"}, "fretolux-print: --all takes no NAME, but \"Major\" was given\n"},
      {{"--all", "--list", "scales"}, "fretolux-print: --all and --list do not go together\n"},
      {{"--colour"}, "fretolux-print: unknown option --colour (see fretolux-print --help)\n"},
      {{"-k"}, "fretolux-print: --key: 1 required NOTE missing (see fretolux-print --help)\n"},
  };
  for (const auto& c : cases) {
    const PrintRun run = Shipped(c.arguments);
    EXPECT_EQ(run.status, PRINT_USAGE_STATUS) << c.message;
    // Comparing a prefix of the message's length also fails when the output is shorter than
    // expected.
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
    // Exactly one newline means that no usage text follows the error.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Arguments are checked before anything is printed, so a failed run leaves nothing on standard
    // output for a pipe to pick up.
    EXPECT_EQ(run.out, "") << c.message;
  }
}

// A value of any length comes back cut to its start, the message one short line.
TEST(PrintCommand, LongValuesAreCutInTheMessage) {
  const std::string huge(100000, 'x');
  // The limit is 64 characters of the value, followed by three dots.
  const std::string cut = std::string(64, 'x') + "...";
  // For an unknown option the two dashes count towards the 64, which leaves 62 letters;
  // cut.substr(2) accounts for that. The tuning is cut inside its first word, so its second word
  // does not show.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"-k", huge, "Major"}, "fretolux-print: bad key \"" + cut + "\": use one of"},
      {{"-t", huge + " " + huge, "Major"}, "fretolux-print: no tuning \"" + cut + "\": give"},
      {{huge}, "fretolux-print: no scale or arpeggio named \"" + cut + "\""},
      {{"--" + huge}, "fretolux-print: unknown option --" + cut.substr(2)},
  };
  for (const auto& c : cases) {
    const PrintRun run = Shipped(c.arguments);
    EXPECT_EQ(run.status, PRINT_USAGE_STATUS);
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
    // The bound covers the whole message with its advice and suggestions. On failure just the
    // first 400 characters are printed, to keep the test log readable.
    EXPECT_LT(run.err.size(), 400u) << run.err.substr(0, 400);
  }
}

TEST(PrintCommand, HelpAndVersionOnStandardOutput) {
  // Help that was asked for is a success, so it goes to standard output with status 0, unlike the
  // usage errors above.
  const PrintRun help = RunPrintWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--left-handed"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const PrintRun version = RunPrintWith({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "fretolux-print 2.1\n");
}

TEST(PrintCommand, WritesToAFileWithMinusO) {
  LibraryDirectory folder;
  const std::string file = (folder.Path() / "out.svg").string();
  const PrintRun run = Shipped({"-f", "svg", "-o", file, "Dorian"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.ReadFile("out.svg").substr(0, 5), "<?xml");
  // The parent folder does not exist, so opening the output fails. That is PRINT_FILE_STATUS,
  // distinct from the status for bad arguments, and the message carries the system's own error
  // text.
  const PrintRun failed = Shipped({"-o", (folder.Path() / "no" / "such.txt").string(), "Dorian"});
  EXPECT_EQ(failed.status, PRINT_FILE_STATUS);
  EXPECT_EQ(failed.err, "fretolux-print: " + (folder.Path() / "no" / "such.txt").string() +
                            ": No such file or directory\n");
  // The library it reads is never written, not even when asked to.
  const std::string before = folder.ReadFile("scalefil");
  // The relative name resolves in the current directory, which is the library being read here. The
  // refusal counts as a usage error, and comparing the contents shows that the file was not
  // truncated either.
  const PrintRun overwrite = RunPrintWith({"-o", "scalefil", "Major"});
  EXPECT_EQ(overwrite.status, PRINT_USAGE_STATUS);
  EXPECT_EQ(overwrite.err,
            "fretolux-print: -o scalefil is the library file scalefil, which is never written\n");
  EXPECT_EQ(folder.ReadFile("scalefil"), before);
}

TEST(PrintCommand, LibraryFromTheCurrentFolderTheVariableOrTheShippedOne) {
  LibraryDirectory folder;  // the current directory: Major, Major triad, Standard
  // This item is in no other library used here, so finding it shows that the current folder was
  // read.
  folder.WriteScales({MakeItem("Only here", {1, 4, 8})});
  EXPECT_EQ(RunPrintWith({"Only"}).out.substr(0, 30), "The notes of C Only here are C");

  CommandEnvironment environment;
  environment.libraryVariable = kShipped.c_str();
  // The current folder has no Dorian, so success means that the variable takes precedence over it.
  EXPECT_EQ(RunPrintWith({"Dorian"}, environment).status, 0);

  // A folder without a library: the shipped one, read only, unless the
  // folder was named with -L.
  std::filesystem::remove(folder.Path() / "tuningfi");
  // With the variable cleared and one of the three files gone, the current folder no longer counts
  // as a library, although the other two files remain.
  environment.libraryVariable = nullptr;
  environment.shippedLibrary = kShipped;
  EXPECT_EQ(RunPrintWith({"Dorian"}, environment).status, 0);
  // A folder named with -L does not fall back: the same environment that just succeeded now fails,
  // so a mistyped path cannot silently show another library.
  const PrintRun named = RunPrintWith({"-L", folder.Path().string(), "Dorian"}, environment);
  EXPECT_EQ(named.status, PRINT_FILE_STATUS);
  EXPECT_EQ(named.err, "fretolux-print: no library in " + folder.Path().string() +
                           " (--library): it needs scalefil, arpegfil and tuningfi\n");
  environment.shippedLibrary = (folder.Path() / "nowhere").string();
  const PrintRun none = RunPrintWith({"Dorian"}, environment);
  EXPECT_EQ(none.status, PRINT_FILE_STATUS);
  EXPECT_NE(none.err.find("no library in . (the current directory)"), std::string::npos) << none.err;
  // Looking for a library must not create the file that was found missing.
  EXPECT_EQ(std::filesystem::exists(folder.Path() / "tuningfi"), false);
}

// Records as a file may hold them: out-of-range counts, codes and notes, a
// name of control bytes, a partial record and more than 99 records.
TEST(PrintCommand, MalformedLibraryFilesAreReadWithoutHarm) {
  LibraryDirectory folder;
  ItemRecord wild{};
  // The length byte claims far more than the name holds, and the count below is negative; neither
  // may be used as a loop bound unchecked.
  wild.name.length = 200;
  for (char& c : wild.name.characters) c = '\x1b';
  wild.count = -3;
  ItemRecord many = MakeItem("Many", {1, 5, 8});
  // Intervals count from 1 for the root, so 1, 5 and 8 are C, E and G. The count of 300 invites
  // reading past the record, and 0, 99 and -12 are no intervals; the notes below show that all of
  // this is ignored.
  many.count = 300;
  many.intervals[4] = 0;
  many.intervals[5] = 99;
  many.intervals[6] = -12;
  // 120 records exceed the 99 that are read. The two odd ones go to the front so that they fall
  // within the limit.
  std::vector<ItemRecord> scales(120, MakeItem("Filler", {1, 3}));
  scales[0] = many;
  scales[1] = wild;
  folder.WriteScales(scales);
  // Codes run highest string first, with 1 for C and 12 for B, and wrap by twelves. Reversed, 5,
  // 12, 25, -1, 13 and 0 become E, B, C, Bb, C and B, as expected below.
  TuningRecord odd = MakeTuning("Odd", {0, 13, -1, 25, 12, 5});
  folder.WriteTunings({odd});
  {
    // Appending seven bytes leaves an incomplete record at the end. The braces close the stream,
    // so the bytes are on disk before the command reads the file.
    std::ofstream arpeggios(folder.Path() / "arpegfil", std::ios::binary | std::ios::app);
    arpeggios << "partial";
  }
  const PrintRun run = RunPrintWith({"-f", "json", "Many"});
  // Damage to the files is reported on standard error while the run still succeeds with what could
  // be read.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("scalefil: records after the 99th not read"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("arpegfil: 7 bytes after the last whole record not read"), std::string::npos)
      << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["notes"], nlohmann::json::parse(R"(["C","E","G"])"));
  // Lowest string first, each named from the fixed table.
  EXPECT_EQ(json["tuning"]["strings"], nlohmann::json::parse(R"(["E","B","C","Bb","C","B"])"));

  const PrintRun all = RunPrintWith({"--all", "-f", "svg"});
  ASSERT_EQ(all.status, 0);
  // A raw escape byte is not allowed in XML and could steer a terminal, so the name has to come
  // out in another form.
  EXPECT_EQ(all.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n') > 99, true);
  const PrintRun listed = RunPrintWith({"--list", "scales"});
  // One name a line: 99 lines for the 120 records written.
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 99);
  // The name of 0x1b bytes is listed as left arrows, twenty of them before the newline, however
  // large its length claims to be.
  EXPECT_NE(listed.out.find("\u2190\u2190\u2190\u2190\u2190\u2190\u2190\u2190\u2190\u2190\u2190\u2190\u2190"
                            "\u2190\u2190\u2190\u2190\u2190\u2190\u2190\n"),
            std::string::npos);
}

// What is no plain file is no library file: a folder, or a FIFO that would
// block a reader for ever.
// A name is data in every format: markup characters escaped in SVG and JSON.
TEST(PrintCommand, NamesWithMarkupCharactersStayText) {
  LibraryDirectory folder;
  folder.WriteScales({MakeItem("<a&\"b'>", {1, 5, 8})});
  // The prefix is matched against the raw name, so the user types the characters as they are;
  // escaping happens on output.
  const PrintRun svg = RunPrintWith({"-f", "svg", "<a"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(svg.out.find("&lt;a&amp;&quot;b&apos;&gt;"), std::string::npos);
  EXPECT_EQ(svg.out.find("<a&"), std::string::npos);
  const PrintRun json = RunPrintWith({"-f", "json", "<a"});
  // Parsing undoes the JSON escapes, so the name must come back unchanged.
  EXPECT_EQ(nlohmann::json::parse(json.out)["item"], "<a&\"b'>");
}

TEST(PrintCommand, AFolderOrAFifoInPlaceOfALibraryFileIsNoLibrary) {
  LibraryDirectory folder;
  std::filesystem::remove(folder.Path() / "arpegfil");
  std::filesystem::create_directory(folder.Path() / "arpegfil");
  std::filesystem::remove(folder.Path() / "scalefil");
  // The FIFO has no writer, so opening it for plain reading would hang the test. The file type has
  // to be checked before the file is opened.
  ASSERT_EQ(mkfifo((folder.Path() / "scalefil").c_str(), 0600), 0);
  const PrintRun run = RunPrintWith({"-L", folder.Path().string(), "Major"});
  EXPECT_EQ(run.status, PRINT_FILE_STATUS);
  EXPECT_NE(run.err.find("no library in"), std::string::npos);
  EXPECT_EQ(run.out, "");
  // The current folder falls back to the shipped library instead.
  CommandEnvironment environment;
  environment.shippedLibrary = kShipped;
  EXPECT_EQ(RunPrintWith({"Major"}, environment).status, 0);
}

}  // namespace

// Several NAMEs make one handout, in their order, where the words together
// name no item; "Minor" is the natural minor, as players mean it, and
// stderr names the others it begins.
TEST(PrintCommand, SeveralItemsForOneHandoutAndMinorAsPlayersMeanIt) {
  // Collects the heading of each diagram and skips the drawings, so the order of items can be
  // compared in one string. Moving at to the end of the line keeps the search going forward.
  const auto notesLines = [](const std::string& out) {
    std::string lines;
    std::size_t at = 0;
    while ((at = out.find("The notes of ", at)) != std::string::npos) {
      const std::size_t end = out.find('\n', at);
      lines += out.substr(at, end - at) + "\n";
      at = end;
    }
    return lines;
  };
  // Joined together the two arguments name no item, so each is looked up by itself and gets its
  // own diagram.
  const PrintRun two = Shipped({"-f", "text", "Minor pentatonic", "Minor blues"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(
      notesLines(two.out),
      "The notes of C Minor pentatonic are C Eb F G Bb\nThe notes of C Minor blues are C Eb F Gb G Bb\n");
  EXPECT_EQ(two.err, "");
  // The words unquoted still name one item.
  EXPECT_EQ(notesLines(Shipped({"Minor", "pentatonic"}).out),
            "The notes of C Minor pentatonic are C Eb F G Bb\n");
  const PrintRun pdf = Shipped({"-f", "pdf", "-o", "-", "Minor pentatonic", "Minor blues"});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  // One item of several that is no item names it.
  EXPECT_EQ(Shipped({"Minor pentatonic", "Nonesuch"})
                .err.rfind("fretolux-print: no scale or arpeggio named \"Nonesuch\"", 0),
            0u);
  // Minor begins several scales and would be ambiguous by the prefix rule, as Harmonic is above.
  // It is settled as Aeolian, with status 0, and the note goes to standard error so that the
  // diagram on standard output stays unchanged.
  const PrintRun minor = Shipped({"-k", "A", "Minor"});
  ASSERT_EQ(minor.status, 0) << minor.err;
  EXPECT_EQ(FirstLine(minor), "The notes of A Minor (Aeolian) are A B C D E F G");
  EXPECT_EQ(
      minor.err,
      "fretolux-print: \"Minor\" is read as Minor (Aeolian); it also begins Minor pentatonic, Minor blues, "
      "Minor 6 pentatonic, Minor b5 pentatonic, Minor hexatonic\n");
}
