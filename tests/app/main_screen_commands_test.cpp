/*
 * Drives the main screen's spelling, play and help commands and checks what they draw and sound.
 * The fixture's Run starts a fresh program for each string of keys and hands back the tones it
 * played, while the picture stays in the shared console until the next run. Most checks therefore
 * capture one screen and compare it with that of another run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"

namespace {

struct MainScreenTest : ::testing::Test {
  LibraryDirectory library;

  // Runs a fresh program on the keys; the screen is what the user sees when
  // the keys run out.
  std::vector<HeadlessDevice::Tone> Run(std::string_view keys) {
    HeadlessDevice device;
    device.AddKeys(keys);
    RunProgram(device);
    return device.Tones();
  }
};

TEST_F(MainScreenTest, SwitchingSpellingRewritesEveryNameInPlace) {
  // Notes are numbered from 1 for C, so the item 1, 2, 7, 8 in the key of C reads C, C#, F#, G. In
  // the tuning, 2 puts C# on row 12 and 7 puts F# on row 16, so names with two spellings appear on
  // the strings as well as in the notes line.
  library.WriteScales({MakeItem("Sharps", {1, 2, 7, 8})});
  library.WriteTunings({MakeTuning("Mixed", {5, 2, 8, 3, 10, 7})});
  Run("dn");  // note names as markers
  const ScreenShot sharp = TakeScreenShot();
  ASSERT_EQ(ShownRow(20, 1, 40), "║The notes of C Sharps are C C# F# G    ");
  ASSERT_EQ(ShownRow(12, 1, 5), " C#C#");

  Run("dnc");
  EXPECT_EQ(ShownRow(20, 1, 40), "║The notes of C Sharps are C Db Gb G    ");
  EXPECT_EQ(ShownRow(16, 1, 12), " GbGb──G───┴");
  ScreenShot flats = sharp;
  // Rewrites the captured sharp screen instead of listing the flat one, so the comparison also
  // fails if the switch moves or changes anything besides the names.
  for (std::string& row : flats.rows) row = ToFlats(row);
  EXPECT_EQ(TakeScreenShot(), flats);

  Run("dncc");
  EXPECT_EQ(TakeScreenShot(), sharp);
}

TEST_F(MainScreenTest, PlayingSoundsTheRunAndLeavesTheScreen) {
  Run("");
  const ScreenShot first = TakeScreenShot();
  const std::vector<int> run = {262, 294, 330, 349, 392, 440, 494, 524};
  // Down arrives as 0 followed by "P", so it plays too.
  for (const std::string& keys : {std::string("p"), std::string("P"), Down()}) {
    const auto tones = Run(keys);
    ASSERT_EQ(tones.size(), run.size()) << "keys " << keys.size();
    for (std::size_t i = 0; i < run.size(); ++i) {
      EXPECT_EQ(tones[i].hertz, run[i]);
      // The tones follow each other without a gap: the eighth starts at 1400 ms. It lasts 100 ms
      // where the others last 200.
      EXPECT_EQ(tones[i].startMs, 200 * static_cast<long>(i));
      EXPECT_EQ(tones[i].durationMs, i + 1 < run.size() ? 200 : 100);
    }
    EXPECT_EQ(TakeScreenShot(), first);
  }
}

// A command that waits for keys keeps its help panel on the screen beside
// its own box.
TEST_F(MainScreenTest, HelpPanelStaysWhileItsCommandRunsAndOnlyWhenHelpIsOn) {
  // The rows with help off look at the same cells as rows with help on and expect blanks: 26 for
  // the top edge of the narrow panel, 50 for that of the wide one.
  const struct {
    std::string keys;
    int column, row;
    std::string shown;  // what stands there while the command waits
  } cases[] = {
      {"s", 1, 2, "╔═══════════Help═════════════════════════════════╗"},
      {"s", 2, 3, "This Option lets you select the "},
      {"a", 2, 7, "making a selection.  "},
      {"t", 2, 4, "Tuning which the Scale/Arpeggio    "},
      {"k", 50, 1, "╔═══════Help═════════════╗"},
      {"k", 51, 4, "of the Scale/Arpeggio  "},
      {";;s", 2, 3, "This Option lets you select the "},  // help off and on again
      {";s", 1, 2, std::string(50, ' ')},
      {";t", 2, 4, std::string(35, ' ')},
      {";k", 50, 1, std::string(26, ' ')},
      {";k", 51, 4, std::string(23, ' ')},
  };
  for (const auto& c : cases) {
    Run(c.keys);
    // The last column is inclusive: 50 characters from column 1 end at column 50.
    const int last = c.column + ShownWidth(c.shown) - 1;
    EXPECT_EQ(ShownRow(c.row, c.column, last), c.shown) << "keys " << c.keys;
  }
}

TEST_F(MainScreenTest, PlaySwitchAndHelpToggleShowNoPanel) {
  for (const std::string& keys : {std::string("p"), std::string("c"), std::string(";"), kF1}) {
    Run(keys);
    // Rows 1 to 9 take in both panel areas, the narrow one in rows 1 to 6 and the wide one in rows
    // 2 to 9.
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(ShownRow(row), std::string(80, ' ')) << "row " << row;
  }
}

}  // namespace
