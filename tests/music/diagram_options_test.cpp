#include <gtest/gtest.h>

#include <string>

#include "music/console/diagram.h"
#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

// Rows of the diagram area as the options draw them. The expected rows are
// written from the notes each fret sounds, not from the program's output.
std::string Area(int row) { return ShownRow(row, 1, 55); }

struct DiagramOptionsTest : ::testing::Test, HeadlessScreen {
  KeySequence key{};

  void Show(NoteIndex root, const ItemRecord& item, MarkerStyle marker, const TuningRecord& tuning,
            int startFret, const DiagramOptions& options) {
    BuildKeySequence(root, key);
    ShowItemNotes(SharpNames, key, item, marker, tuning, static_cast<std::int16_t>(startFret), options);
  }

  static int TextColourAt(int column, int row) { return CellAt(TheConsole(), column, row).attribute & 0x0F; }
};

constexpr NoteIndex kC = 1, kF = 6, kA = 10;

TEST_F(DiagramOptionsTest, KeySpellingNamesFMajorWithItsFlat) {
  DiagramOptions options;
  options.spellForKey = true;
  Show(kF, MajorScale(), 'n', StandardTuning(), 0, options);
  EXPECT_EQ(ShownRow(20, 1, 41), " The notes of F Major are F G A Bb C D E ");
  EXPECT_EQ(Area(11), " E E───F───┬───G───┬───A───Bb──┬───C───┬───D───┬───E   ");
  EXPECT_EQ(Area(12), " B ┼───C───┼───D───┼───E───F───┼───G───┼───A───Bb──┼   ");
}

TEST_F(DiagramOptionsTest, TheTableSpellingStaysWithoutTheOption) {
  Show(kF, MajorScale(), 'n', StandardTuning(), 0, {});
  EXPECT_EQ(ShownRow(20, 1, 41), " The notes of F Major are F G A A# C D E ");
}

TEST_F(DiagramOptionsTest, KeySpellingNamesTheStringsByTheirFixedNames) {
  // E flat standard, top row first: Eb Bb Gb Db Ab Eb.
  const TuningRecord lowered = MakeTuning("Eb standard", {4, 11, 7, 2, 9, 4});
  DiagramOptions options;
  options.spellForKey = true;
  Show(kC, MajorScale(), 'd', lowered, 0, options);
  const char* names[] = {"Eb", "Bb", "F#", "C#", "Ab", "Eb"};
  for (int string = 0; string < 6; ++string) EXPECT_EQ(ShownRow(11 + string, 2, 3), names[string]);
}

TEST_F(DiagramOptionsTest, TheRootHasAColourOfItsOwnInBothSchemes) {
  DiagramOptions options;
  options.markRoot = true;
  const struct {
    int background, text, root;
  } schemes[] = {{7, 0, 4}, {0, 7, 12}};  // black on light grey: red; light grey on black: light red
  for (const auto& scheme : schemes) {
    StartConsole(device);
    SetBackground(scheme.background);
    SetTextColour(scheme.text);
    ClearWindow();
    Show(kC, MajorScale(), 'd', StandardTuning(), 0, options);
    // Top string: E at fret 0 (column 4), C at fret 8 (column 36).
    EXPECT_EQ(TextColourAt(4, 11), scheme.text);
    EXPECT_EQ(TextColourAt(36, 11), scheme.root);
    // A string: C at fret 3 (column 16); fret marks keep the text colour.
    EXPECT_EQ(TextColourAt(16, 15), scheme.root);
    EXPECT_EQ(TextColourAt(8, 15), scheme.text);
    EXPECT_EQ(TextColourAt(2, 11), scheme.text) << "the string name";
  }
}

TEST_F(DiagramOptionsTest, IntervalLabelsNameEachNoteByItsIntervalFromTheKey) {
  const ItemRecord pentatonic = MakeItem("Minor pentatonic", {1, 4, 6, 8, 11});
  Show(kA, pentatonic, INTERVAL_MARKERS, StandardTuning(), 0, {});
  EXPECT_EQ(Area(11), " E 5───┬───┬───b7──┬───1───┬───┬───b3──┬───4───┬───5   ");
  EXPECT_EQ(ShownRow(20, 1, 48), " The notes of A Minor pentatonic are A C D E G  ");

  // Three characters cover the fret mark after them.
  StartConsole(device);
  DiagramOptions arpeggio;
  arpeggio.arpeggio = true;
  Show(kC, MakeItem("Diminished 7", {1, 4, 7, 10}), INTERVAL_MARKERS, StandardTuning(), 0, arpeggio);
  EXPECT_EQ(Area(11), " E ┬───┬───b5──┬───┬───bb7─┬───┬───1───┬───┬───b3──┬   ");
}

TEST_F(DiagramOptionsTest, LeftHandedMirrorsTheDiagramFromStartFretFive) {
  DiagramOptions options;
  options.leftHanded = true;
  Show(kC, MajorScale(), 'd', StandardTuning(), 5, options);
  EXPECT_EQ(Area(11), "  ♦───┬───♦───┬───♦───♦───┬───♦───┬───♦───♦───┬───♦  E ");
  // Low E string, frets 17 down to 5: A G# G F# F E D# D C# C B A# A.
  EXPECT_EQ(Area(16), "  ♦───┴───♦───┴───♦───♦───┴───♦───┴───♦───♦───┴───♦  E ");
  EXPECT_EQ(Area(17), "  17  16  15  14  13  12  11  10  9   8   7   6   5    ");
  EXPECT_EQ(Area(18), Blanks(22) + "24  23  22  21  20  19  18  17   ");
  EXPECT_EQ(ShownRow(20, 1, 41), " The notes of C Major are C D E F G A B  ");
}

TEST_F(DiagramOptionsTest, NotesOutsideThePositionAreDimmed) {
  DiagramOptions options;
  options.position.shown = true;
  options.position.frets[1] = 1U << 5 | 1U << 8;  // top string: frets 5 and 8 only
  options.positionText = "position 1 of 5, frets 5-8";
  const ItemRecord pentatonic = MakeItem("Minor pentatonic", {1, 4, 6, 8, 11});
  Show(kA, pentatonic, 'd', StandardTuning(), 0, options);
  EXPECT_EQ(ShownRow(20, 1, 76),
            " The notes of A Minor pentatonic are A C D E G - position 1 of 5, frets 5-8 ");
  const int text = TextColourAt(2, 11);
  EXPECT_EQ(TextColourAt(24, 11), text) << "fret 5, inside";
  EXPECT_EQ(TextColourAt(36, 11), text) << "fret 8, inside";
  EXPECT_EQ(TextColourAt(4, 11), 8) << "fret 0, outside";
  EXPECT_EQ(TextColourAt(16, 11), 8) << "fret 3, outside";
  EXPECT_EQ(TextColourAt(24, 12), 8) << "a string with no fret in the position";
  EXPECT_EQ(TextColourAt(8, 11), text) << "a fret mark is never dimmed";
}

}  // namespace
