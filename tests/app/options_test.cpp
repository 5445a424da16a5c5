#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_program.h"
#include "screen/console/console.h"
#include "screen/console/headless_device.h"
#include "tests/fuzz/fuzz_cases.h"
#include "tests/support/keys.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

RunOptions Options(std::vector<const char*> args) {
  args.insert(args.begin(), "fretolux");
  const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data(), nullptr, "");
  EXPECT_TRUE(line.run) << line.error;
  return line.options;
}

// The whole program on the keys with the options; the screen is what the user
// sees when the keys run out.
struct OptionsTest : ::testing::Test {
  LibraryDirectory library;
  void Run(const RunOptions& options, std::string_view keys) {
    auto state = std::make_unique<AppState>();
    state->options = options;
    HeadlessDevice device;
    device.AddKeys(keys);
    RunFretolux(*state, device);
  }
  static int TextColourAt(int column, int row) { return CellAt(TheConsole(), column, row).attribute & 0x0F; }
};

const std::string kToF = "k" + Right(5) + kEnter;
const std::string kToA = "k" + Right(9) + kEnter;

TEST_F(OptionsTest, EveryOptionTurnedOffExplicitlyShowsTheDefaultScreens) {
  const RunOptions off = Options({"--spelling", "table", "--root=false", "--labels", "names",
                                  "--left-handed=false", "--positions", "none", "--voice", "square"});
  EXPECT_EQ(off.spelling, NoteSpelling::kTable);
  EXPECT_FALSE(off.markRoot || off.intervalLabels || off.leftHanded || off.positions.has_value());
  EXPECT_EQ(off.voice, ToneVoice::kSquare);
  for (const std::string& keys : {std::string(""), kToF + "dn", "f" + Right(5) + kEnter, std::string("rEd"),
                                  std::string("k"), "ci" + kToF}) {
    SCOPED_TRACE("keys " + keys);
    Run({}, keys);
    const ScreenShot plain = TakeScreenShot();
    Run(off, keys);
    EXPECT_EQ(TakeScreenShot(), plain);
  }
  Run(off, kToF + "dn");
  EXPECT_EQ(ShownRow(20, 1, 42), "║The notes of F Major are F G A A# C D E  ");
  EXPECT_EQ(ShownRow(11, 1, 53), " E E───F───┬───G───┬───A───A#──┬───C───┬───D───┬───E ");
}

TEST_F(OptionsTest, KeySpellingOnTheMainScreenInFMajor) {
  Run(Options({"--spelling", "key"}), kToF + "dn");
  EXPECT_EQ(ShownRow(20, 1, 42), "║The notes of F Major are F G A Bb C D E  ");
  EXPECT_EQ(ShownRow(11, 1, 53), " E E───F───┬───G───┬───A───Bb──┬───C───┬───D───┬───E ");
  // c gives the key's other name, and the notes follow it.
  Run(Options({"--spelling", "key"}), "k" + Right(1) + kEnter + "dn");
  EXPECT_EQ(ShownRow(20, 1, 44), "║The notes of C# Major are C# D# E# F# G# A#");
  Run(Options({"--spelling", "key"}), "k" + Right(1) + kEnter + "dnc");
  EXPECT_EQ(ShownRow(20, 1, 44), "║The notes of Db Major are Db Eb F Gb Ab Bb ");
}

TEST_F(OptionsTest, KeySpellingNamesTheKeysInTheSelector) {
  Run({}, "k");
  EXPECT_EQ(ShownRow(3, 2, 37), "C  C# D  D# E  F  F# G  G# A  A# B  ");
  Run(Options({"--spelling", "key"}), "k");
  EXPECT_EQ(ShownRow(3, 2, 37), "C  C# D  Eb E  F  F# G  Ab A  Bb B  ");
  Run(Options({"--spelling", "key"}), "ck");
  EXPECT_EQ(ShownRow(3, 2, 37), "C  Db D  Eb E  F  Gb G  Ab A  Bb B  ");
}

TEST_F(OptionsTest, RootsTakeTheirColourInBothSchemes) {
  const RunOptions root = Options({"--root"});
  Run(root, "");
  // Top string: C at fret 8, column 36; E at fret 0, column 4.
  EXPECT_EQ(TextColourAt(36, 11), 4);
  EXPECT_EQ(TextColourAt(4, 11), 0);
  Run(root, "i");
  EXPECT_EQ(TextColourAt(36, 11), 12);
  EXPECT_EQ(TextColourAt(4, 11), 7);
  Run(root, "iI");
  EXPECT_EQ(TextColourAt(36, 11), 4);
  Run({}, "");
  EXPECT_EQ(TextColourAt(36, 11), 0) << "no root colour without the option";
}

TEST_F(OptionsTest, DCyclesNamesDotsAndIntervals) {
  const RunOptions labels = Options({"--labels", "intervals"});
  Run(labels, "d");
  EXPECT_EQ(ShownRow(11, 1, 53), " E 3───4───┬───5───┬───6───┬───7───1───┬───2───┬───3 ");
  Run(labels, "dd");
  EXPECT_EQ(ShownRow(11, 1, 53), " E E───F───┬───G───┬───A───┬───B───C───┬───D───┬───E ");
  Run(labels, "ddd");
  EXPECT_EQ(ShownRow(11, 1, 53), " E ♦───♦───┬───♦───┬───♦───┬───♦───♦───┬───♦───┬───♦ ");
  Run({}, "d");
  EXPECT_EQ(ShownRow(8, 2, 35), "Select Marker : (n)otes or (d)ots ") << "without the option d asks";
}

TEST_F(OptionsTest, LeftHandedFromStartFretFive) {
  Run(Options({"--left-handed"}), "f" + Right(5) + kEnter);
  EXPECT_EQ(ShownRow(11, 1, 55), "  ♦───┬───♦───┬───♦───♦───┬───♦───┬───♦───♦───┬───♦  E ");
  EXPECT_EQ(ShownRow(17, 1, 55), "  17  16  15  14  13  12  11  10  9   8   7   6   5    ");
  EXPECT_EQ(ShownRow(20, 1, 40), "║The notes of C Major are C D E F G A B ");
}

// A minor pentatonic, two notes a string: position 1 holds the lowest A
// (fret 5 on the low E string) in frets 5 to 8, position 2 starts from the
// next note there, C at fret 8, and covers frets 7 to 10.
TEST_F(OptionsTest, PositionsOneAndTwoOfAMinorPentatonic) {
  library.WriteScales({MakeItem("Minor pentatonic", {1, 4, 6, 8, 11})});
  const RunOptions nps = Options({"--positions", "nps"});
  Run(nps, kToA + "r");
  EXPECT_EQ(ShownRow(20, 1, 76),
            "║The notes of A Minor pentatonic are A C D E G - position 1 of 5, frets 5-8 ");
  EXPECT_EQ(ShownRow(17, 1, 12), "   5   6   7");
  // Low E string (row 16): A at fret 5 and C at 8 inside, E at 12 outside.
  const int text = TextColourAt(2, 16);
  EXPECT_EQ(TextColourAt(4, 16), text);
  EXPECT_EQ(TextColourAt(16, 16), text);
  EXPECT_EQ(TextColourAt(32, 16), 8);

  Run(nps, kToA + "rr");
  EXPECT_EQ(ShownRow(20, 1, 77),
            "║The notes of A Minor pentatonic are A C D E G - position 2 of 5, frets 7-10 ");
  EXPECT_EQ(ShownRow(17, 1, 12), "   7   8   9");
  EXPECT_EQ(TextColourAt(8, 16), text) << "C at fret 8";
  EXPECT_EQ(TextColourAt(16, 16), text) << "D at fret 10";
  EXPECT_EQ(TextColourAt(24, 16), 8) << "E at fret 12";

  // E steps back; from the whole neck it goes to the last position.
  Run(nps, kToA + "rrE");
  EXPECT_EQ(ShownRow(20, 48, 76), "- position 1 of 5, frets 5-8 ");
  Run(nps, kToA + "rE");
  EXPECT_EQ(ShownRow(20, 1, 50), "║The notes of A Minor pentatonic are A C D E G    ");
  // Past the last position the whole neck comes back from the user's start
  // fret, whether r steps there or E.
  Run(nps, kToA + "f" + Right(3) + kEnter + "rrrrrr");
  EXPECT_EQ(ShownRow(17, 1, 12), "   3   4   5");
  EXPECT_EQ(ShownRow(20, 1, 50), "║The notes of A Minor pentatonic are A C D E G    ");
  Run(nps, kToA + "f" + Right(3) + kEnter + "rE");
  EXPECT_EQ(ShownRow(17, 1, 12), "   3   4   5");
  Run(nps, kToA + "rrrrrr");
  EXPECT_EQ(ShownRow(17, 1, 12), "   0   1   2");
  // Without the option r and E do nothing.
  Run({}, kToA);
  const ScreenShot before = TakeScreenShot();
  Run({}, kToA + "rE");
  EXPECT_EQ(TakeScreenShot(), before);
}

TEST_F(OptionsTest, ASystemThatDoesNotFitTheItemSaysWhy) {
  library.WriteScales({MakeItem("Quartal", {1, 6, 11})});  // 1 4 b7: no triad for a CAGED shape
  Run(Options({"--positions", "caged"}), "r");
  EXPECT_EQ(ShownRow(20, 1, 72), "║The notes of C Quartal are C F A# - caged needs a major or minor triad ");
}

TEST_F(OptionsTest, AReasonLongerThanItsRowWrapsInsideTheLayout) {
  // Twelve notes leave no room on the notes line for the reason.
  library.WriteScales({MakeItem("Chromatic", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})});
  library.WriteTunings({StandardTuning(), MakeTuning("Drop D", {5, 12, 8, 3, 10, 3})});
  Run(Options({"--positions", "caged"}), "t" + Down() + kEnter + "r");
  EXPECT_EQ(ShownRow(20, 1, 59), "║The notes of C Chromatic are C C# D D# E F F# G G# A A# B ");
  EXPECT_EQ(ShownRow(9), Blanks(80));
  EXPECT_EQ(ShownRow(10), " caged needs standard tuning" + Blanks(52));
  EXPECT_EQ(ShownRow(16, 1, 3), " D ");
  // The next redraw of the diagram alone writes the row anew: the position.
  Run(Options({"--positions", "caged"}), "t" + Down() + kEnter + "rt" + kEnter + "r");
  EXPECT_EQ(ShownRow(10), " position 1 of 5, frets 0-4" + Blanks(53));
}

// Hostile and empty library files with every option on: the options' own
// keys and every list, and the program still ends with q, or start-up
// refuses the files as it would without options; no index ever strays.
TEST(OptionsOnFuzzLibraries, EveryOptionOnTheFuzzSeedsEndsAsWithout) {
  const RunOptions all = Options({"--spelling", "key", "--root", "--labels", "intervals", "--left-handed",
                                  "--positions", "nps", "--voice", "pluck"});
  std::string keys;
  for (const char* list : {"s", "a", "t"})
    for (int entry = 0; entry < 4; ++entry)
      keys += list + Down(entry) + kEnter + "k" + Right(entry * 3) + kEnter + "rrrEdddc" + "f" +
              Right(entry) + kEnter + "rE";
  keys += "q";
  for (const char* seed : {"empty", "hostile", "no_arpeggios"}) {
    SCOPED_TRACE(seed);
    for (const PositionSystem system :
         {PositionSystem::kNotesPerString, PositionSystem::kCaged, PositionSystem::kWindow}) {
      fuzz::ScratchDirectory scratch;
      fuzz::PlaceLibrary(fuzz::SplitLibraryInput(
          fuzz::ReadWhole(std::string(FRETOLUX_FUZZ_CORPUS) + "/library_files/" + seed)));
      auto state = std::make_unique<AppState>();
      state->options = all;
      state->options.positions = system;
      HeadlessDevice device;
      device.AddKeys(keys);
      fuzz::RunEnding ending;
      ending.status = RunFretolux(*state, device, &ending.farewell);
      EXPECT_FALSE(fuzz::StrayIndex(ending)) << ending.farewell;
      EXPECT_TRUE(ending.status == 0 || fuzz::LoadRefused(ending)) << ending.status << " " << ending.farewell;
    }
  }
}

}  // namespace
