// The fuzz targets' cases run as plain tests: the every-command script really
// walks the program, the judging helpers tell a stray index from a refused
// file, and the seeds (and whatever a fuzzer ever found) end as they must.

#include "tests/fuzz/fuzz_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the lists in the order SplitLibraryInput takes them apart: scales, arpeggios, tunings. A
// separator stands between neighbours and none follows the last, so an empty list still keeps its
// place.
std::string Join(const fuzz::LibraryBytes& library) {
  return library.scales + std::string(fuzz::FILE_SEPARATOR) + library.arpeggios +
         std::string(fuzz::FILE_SEPARATOR) + library.tunings;
}

// FRETOLUX_FUZZ_CORPUS has to be a string literal, because the compiler joins it to the "/" next
// to it before the name is added at run time.
std::string Seed(const std::string& name) { return fuzz::ReadWhole(FRETOLUX_FUZZ_CORPUS "/" + name); }

// The directory is read on the first call only. Later calls, from whichever test, get the same
// bytes by const reference, so a test that wants to change them has to work on a copy.
const fuzz::LibraryBytes& Shipped() {
  static const fuzz::LibraryBytes shipped = fuzz::ReadLibrary(FRETOLUX_LIBRARY_DIR);
  return shipped;
}

bool Holds(const std::string& file, std::string_view text) { return file.find(text) != std::string::npos; }

TEST(FuzzCases, TheEveryCommandScriptEditsEveryListSavesAndQuits) {
  // Stops the test when no scales were read: the size comparisons below would hold for an empty
  // library too.
  ASSERT_FALSE(Shipped().scales.empty());
  fuzz::LibraryBytes saved;
  EXPECT_EQ(fuzz::RunLibraryFilesCase(Join(Shipped()), &saved), 0);
  // One scale added and one deleted; one tuning added and one deleted.
  EXPECT_EQ(saved.scales.size(), Shipped().scales.size());
  EXPECT_EQ(saved.tunings.size(), Shipped().tunings.size());
  // One added and one deleted record leave a list as long as before, so the sizes alone would also
  // fit a run that edited nothing. The names are what prove that the edits reached the saved
  // bytes.
  EXPECT_TRUE(Holds(saved.scales, "Renamed"));
  EXPECT_TRUE(Holds(saved.scales, "Added"));
  EXPECT_TRUE(Holds(saved.tunings, "Retuned"));
  EXPECT_TRUE(Holds(saved.tunings, "New tuning"));
  EXPECT_NE(saved.arpeggios, Shipped().arpeggios) << "the first arpeggio was repicked";
}

TEST(FuzzCases, SplittingAnInputGivesThreeFilesAndEmptyOnesForMissingSeparators) {
  struct Case {
    std::string input, scales, arpeggios, tunings;
  };
  // Only the first two separators cut. "a@@b@@c@@d" therefore leaves "c@@d" whole in the tunings,
  // and "@@@@" is two separators with nothing around them, which gives three empty lists.
  const Case cases[] = {
      {"a@@b@@c", "a", "b", "c"}, {"a@@b", "a", "b", ""},           {"abc", "abc", "", ""},
      {"@@@@", "", "", ""},       {"a@@b@@c@@d", "a", "b", "c@@d"},
  };
  for (const Case& c : cases) {
    const fuzz::LibraryBytes split = fuzz::SplitLibraryInput(c.input);
    EXPECT_EQ(split.scales, c.scales) << c.input;
    EXPECT_EQ(split.arpeggios, c.arpeggios) << c.input;
    EXPECT_EQ(split.tunings, c.tunings) << c.input;
  }
}

TEST(FuzzCases, OnlyAnIndexCaughtByTheArrayCheckIsAStrayIndex) {
  struct Case {
    fuzz::RunEnding ending;
    bool stray, refused;
  };
  // The status alone cannot decide: 201 is a stray index when the message says "at index" and a
  // refused file when it names LoadLibrary. A failure in SaveLibrary and a normal end are neither.
  const Case cases[] = {
      {{201, "Runtime error 201 at index.\n"}, true, false},
      {{201, "Runtime error 201 at LoadLibrary:scalefil:count.\n"}, false, true},
      {{100, "Runtime error 100 at LoadLibrary:tuningfi:read.\n"}, false, true},
      {{101, "Runtime error 101 at SaveLibrary:scalefil:write.\n"}, false, false},
      {{0, ""}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fuzz::StrayIndex(c.ending), c.stray) << c.ending.farewell;
    EXPECT_EQ(fuzz::LoadRefused(c.ending), c.refused) << c.ending.farewell;
  }
}

TEST(FuzzCases, LibraryFileSeedsAndFindingsEndAsTheyMust) {
  struct Case {
    const char* what;
    std::string input;
    int status;
  };
  // The last row builds a hundred whole records for the scales, and its two separators leave the
  // other lists empty. It must end in a range error, while a record cut short must end in a read
  // error.
  const Case cases[] = {
      {"shipped", Seed("library_files/shipped"), 0},
      {"small", Seed("library_files/small"), 0},
      {"hostile records", Seed("library_files/hostile"), 0},
      {"the whole hostile library", Join(fuzz::HostileLibrary()), 0},
      {"three empty files", Seed("library_files/empty"), 0},
      {"no arpeggios", Seed("library_files/no_arpeggios"), 0},
      {"a partial record", Seed("library_files/partial_record"), ERROR_DISK_READ},
      {"a 100th scale", std::string(100 * ITEM_RECORD_BYTES, '\x01') + "@@@@", ERROR_RANGE_CHECK},
  };
  for (const Case& c : cases) EXPECT_EQ(fuzz::RunLibraryFilesCase(c.input), c.status) << c.what;
}

TEST(FuzzCases, KeyStreamSeedsAndFindingsEndAsTheyMust) {
  struct Case {
    const char* what;
    std::string input;
    int status;
  };
  // Status 0 belongs to streams that reach the quit command. SCRIPT_ENDED_STATUS belongs to those
  // whose keys run out while the program still waits for more.
  const Case cases[] = {
      {"every command, shipped", Seed("key_streams/every_command_shipped"), 0},
      {"every command, hostile", Seed("key_streams/every_command_hostile"), 0},
      {"browsers scrolled, hostile", Seed("key_streams/scroll_browsers_hostile"), 0},
      {"picker and string notes, hostile", Seed("key_streams/picker_and_strings_hostile"), 0},
      {"adding to a full list, hostile", Seed("key_streams/add_to_full_list_hostile"), SCRIPT_ENDED_STATUS},
      {"line editing, shipped", Seed("key_streams/line_editing_shipped"), SCRIPT_ENDED_STATUS},
      {"main commands, shipped", Seed("key_streams/main_commands_shipped"), SCRIPT_ENDED_STATUS},
  };
  for (const Case& c : cases) EXPECT_EQ(fuzz::RunKeyStreamCase(c.input, Shipped()), c.status) << c.what;
}

}  // namespace
