/*
 * Draws scales and arpeggios on a headless console and reads the cells back as text. Most tests go
 * through Show, which hands the fixture's key and a chosen item, marker, tuning and start fret to
 * ShowItemNotes; the last one calls the drawing routines directly. Rows 11 to 16 carry the
 * strings, 17 and 18 the fret numbers and 20 the list of notes, with position p (1 to 13) at
 * column 4p. The console is shared state, so a test that draws more than once calls StartConsole
 * before the next drawing.
 */
#include "music/console/diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

// The unbroken string line, columns 5..52.
std::string StringLine() {
  std::string line;
  // Appended as a string because the line character takes several bytes in UTF-8, so the
  // count-and-char constructor of std::string could not repeat it.
  for (int i = 0; i < 48; ++i) line += "─";
  return line;
}

// A row of the diagram area, columns 1..53, the last column a marker may reach.
std::string Area(int row) { return ShownRow(row, 1, 53); }

// GoogleTest builds a new fixture for each test, so a test may rebuild the key, as the flat names
// test does, without changing the key of another.
struct DiagramTest : ::testing::Test, HeadlessScreen {
  KeySequence key{};
  DiagramTest() { BuildKeySequence(1, key); }

  void Show(const ItemRecord& item, MarkerStyle marker, const TuningRecord& tuning, int startFret,
            const NoteNameTable& names = SharpNames) {
    // The start fret stays an int up to here so that tables and loops can pass plain numbers,
    // out-of-range ones such as -3 and 40 included; both survive the narrowing.
    ShowItemNotes(names, key, item, marker, tuning, static_cast<std::int16_t>(startFret));
  }
};

TEST_F(DiagramTest, MajorInCOnStandardTuningWithNoteNames) {
  Show(MajorScale(), 'n', StandardTuning(), 0);
  // Column 2 holds the string's label and column 4 the open string. On the E string F is fret 1 at
  // column 8, F# at column 12 is not in C major and shows a fret mark, and G is fret 3 at column
  // 16.
  EXPECT_EQ(Area(11), " E E───F───┬───G───┬───A───┬───B───C───┬───D───┬───E ");
  EXPECT_EQ(Area(12), " B B───C───┼───D───┼───E───F───┼───G───┼───A───┼───B ");
  EXPECT_EQ(Area(13), " G G───┼───A───┼───B───C───┼───D───┼───E───F───┼───G ");
  EXPECT_EQ(Area(14), " D D───┼───E───F───┼───G───┼───A───┼───B───C───┼───D ");
  EXPECT_EQ(Area(15), " A A───┼───B───C───┼───D───┼───E───F───┼───G───┼───A ");
  EXPECT_EQ(Area(16), " E E───F───┴───G───┴───A───┴───B───C───┴───D───┴───E ");
  EXPECT_EQ(Area(17), "   0   1   2   3   4   5   6   7   8   9   10  11  12");
  EXPECT_EQ(Area(18), "   12  13  14  15  16  17  18  19  20  21  22  23  24");
  EXPECT_EQ(ShownRow(20), " The notes of C Major are C D E F G A B " + Blanks(40));
  // The row above the strings and the columns right of the last marker must stay blank.
  EXPECT_EQ(ShownRow(10), Blanks(80));
  EXPECT_EQ(ShownRow(11, 53, 80), Blanks(28));
}

// Same item and tuning as with note names, so the dots must fall on the same cells and the list in
// row 20 must not change with the marker style.
TEST_F(DiagramTest, MajorInCOnStandardTuningWithDots) {
  Show(MajorScale(), 'd', StandardTuning(), 0);
  EXPECT_EQ(Area(11), " E ♦───♦───┬───♦───┬───♦───┬───♦───♦───┬───♦───┬───♦ ");
  EXPECT_EQ(Area(12), " B ♦───♦───┼───♦───┼───♦───♦───┼───♦───┼───♦───┼───♦ ");
  EXPECT_EQ(Area(13), " G ♦───┼───♦───┼───♦───♦───┼───♦───┼───♦───♦───┼───♦ ");
  EXPECT_EQ(Area(14), " D ♦───┼───♦───♦───┼───♦───┼───♦───┼───♦───♦───┼───♦ ");
  EXPECT_EQ(Area(15), " A ♦───┼───♦───♦───┼───♦───┼───♦───♦───┼───♦───┼───♦ ");
  EXPECT_EQ(Area(16), " E ♦───♦───┴───♦───┴───♦───┴───♦───♦───┴───♦───┴───♦ ");
  EXPECT_EQ(ShownRow(20), " The notes of C Major are C D E F G A B " + Blanks(40));
}

// Row 18 numbers the same positions 12 frets higher and stops at 24: start fret 5 leaves 17 to 24,
// start fret 11 leaves 23 and 24. From start fret 12 the first row already reaches 24 and the
// second is blank.
TEST_F(DiagramTest, FretNumbersFollowTheStartFret) {
  const struct {
    int startFret;
    std::string row17, row18;
  } cases[] = {
      {0, "   0   1   2   3   4   5   6   7   8   9   10  11  12 ",
       "   12  13  14  15  16  17  18  19  20  21  22  23  24 "},
      {5, "   5   6   7   8   9   10  11  12  13  14  15  16  17 ",
       "   17  18  19  20  21  22  23  24" + Blanks(21)},
      {11, "   11  12  13  14  15  16  17  18  19  20  21  22  23 ", "   23  24" + Blanks(45)},
      {12, "   12  13  14  15  16  17  18  19  20  21  22  23  24 ", Blanks(54)},
  };
  for (const auto& c : cases) {
    StartConsole(device);
    Show(MajorScale(), 'd', StandardTuning(), c.startFret);
    EXPECT_EQ(ShownRow(17, 1, 54), c.row17) << "start fret " << c.startFret;
    EXPECT_EQ(ShownRow(18, 1, 54), c.row18) << "start fret " << c.startFret;
  }
}

TEST_F(DiagramTest, LabelsStayOnTheOpenNotesWhenTheStartFretMoves) {
  Show(MajorScale(), 'n', StandardTuning(), 5);
  // Fret 5 of the E string is A; the label still names the open string.
  EXPECT_EQ(Area(11), " E A───┬───B───C───┬───D───┬───E───F───┬───G───┬───A ");
  EXPECT_EQ(Area(16), " E A───┴───B───C───┴───D───┴───E───F───┴───G───┴───A ");
}

// Reads the marker or fret mark at a column, one or two characters.
std::string CellText(int row, int column) {
  // A one-character marker is followed by the string line, or by a blank at position 13. Both are
  // dropped, so that "C" at column 4 equals "C" at column 52 while "C#" keeps its second
  // character.
  const std::string second = ShownRow(row, column + 1, column + 1);
  std::string text = ShownRow(row, column, column);
  if (second != "─" && second != " ") text += second;
  return text;
}

// Position 13 lies twelve frets, one octave, above position 1, so both carry the same note name,
// dot or fret mark whatever the start fret.
TEST_F(DiagramTest, PositionThirteenRepeatsPositionOneOnEveryString) {
  const ItemRecord items[] = {MajorScale(), MakeItem("Chromatic", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                              MakeItem("Tritone", {1, 7})};
  // Five of these six open strings are sharps (C#, D#, F#, G#, A#), which brings in two-character
  // markers at both ends of the row.
  const TuningRecord tuning = MakeTuning("Odd", {2, 4, 7, 9, 11, 1});
  for (const ItemRecord& item : items)
    for (MarkerStyle marker : {'n', 'd'})
      for (int startFret = 0; startFret <= 12; ++startFret) {
        StartConsole(device);
        Show(item, marker, tuning, startFret);
        for (int row = 11; row <= 16; ++row)
          EXPECT_EQ(CellText(row, 52), CellText(row, 4))
              << NameText(item.name) << " " << marker << " fret " << startFret << " row " << row;
      }
}

TEST_F(DiagramTest, TwoCharacterMarkersAndLabelsTakeTheNextColumn) {
  // An open C# string carries C# at positions 1 and 13; the second character
  // replaces the line after the cell, and at position 13 reaches column 53.
  Show(MakeItem("Sharp", {2, 7}), 'n', MakeTuning("C sharp", {2, 2, 2, 2, 2, 7}), 0);
  // Codes 2 and 7 above C are C# and F#. On a C# string F# is fret 5, column 24; on the F# string
  // of row 16, C# is fret 7, column 32.
  EXPECT_EQ(ShownRow(11, 1, 54), " C#C#──┬───┬───┬───┬───F#──┬───┬───┬───┬───┬───┬───C# ");
  EXPECT_EQ(ShownRow(16, 1, 54), " F#F#──┴───┴───┴───┴───┴───┴───C#──┴───┴───┴───┴───F# ");
}

TEST_F(DiagramTest, ItemWithoutNotesShowsBareStringsAndFretNumbers) {
  const ItemRecord empty = MakeItem("Empty", {});
  // Three codes are counted here but none lies in 1..12, so the item must draw just like the empty
  // one: a plain line without even fret marks.
  const ItemRecord noValidCode = MakeItem("Broken", {0, 13, -5});
  for (const ItemRecord* item : {&empty, &noValidCode}) {
    StartConsole(device);
    Show(*item, 'n', StandardTuning(), 0);
    const char* labels[] = {"E", "B", "G", "D", "A", "E"};
    for (int s = 1; s <= 6; ++s)
      EXPECT_EQ(Area(10 + s), std::string(" ") + labels[s - 1] + "  " + StringLine() + " ")
          << NameText(item->name);
    EXPECT_EQ(Area(17), "   0   1   2   3   4   5   6   7   8   9   10  11  12");
    // The fixed words take 21 columns, 16 before the name and 5 after it, so "Empty" leaves 14
    // blanks up to column 40.
    EXPECT_EQ(ShownRow(20, 1, 40), " The notes of C " + std::string(NameText(item->name)) + " are " +
                                       Blanks(40 - 21 - static_cast<int>(NameText(item->name).size())));
  }
}

TEST_F(DiagramTest, FlatNamesOccupyTheSameCellsAsSharpNames) {
  BuildKeySequence(3, key);  // D major holds F# and C#
  const TuningRecord tuning = MakeTuning("Mixed", {5, 2, 8, 7, 10, 5});
  Show(MajorScale(), 'n', tuning, 3);
  std::vector<std::string> sharpRows;
  // The sharp rows are saved before the console restarts, since the second drawing replaces them.
  for (int row = 11; row <= 20; ++row) sharpRows.push_back(ShownRow(row));
  EXPECT_EQ(ShownRow(20, 1, 44), " The notes of D Major are D E F# G A B C# " + Blanks(2));

  StartConsole(device);
  Show(MajorScale(), 'n', tuning, 3, FlatNames);
  // The names come from the table passed in, not from the key: D major's F# and C# turn into Gb
  // and Db. Both spellings take two characters, so swapping names in the saved rows must give the
  // flat rows exactly.
  EXPECT_EQ(ShownRow(20, 1, 44), " The notes of D Major are D E Gb G A B Db " + Blanks(2));
  EXPECT_EQ(Area(12), " DbE───┼───Gb──G───┼───A───┼───B───┼───Db──D───┼───E ");
  for (int row = 11; row <= 20; ++row)
    EXPECT_EQ(ShownRow(row), ToFlats(sharpRows[static_cast<std::size_t>(row - 11)])) << "row " << row;
}

// Records from a library file may hold anything; the diagram must stay inside
// its own area and read no table out of range.
TEST_F(DiagramTest, HostileRecordsStayInsideTheDiagramArea) {
  ItemRecord longName = MajorScale();
  // The stored length claims far more than the name field is expected to yield; the notes line
  // must show a short run of x, not 255.
  longName.name.length = 255;
  for (char& c : longName.name.characters) c = 'x';
  ItemRecord overCount = MakeItem("Over", {1, 3, 5, 6, 8, 10, 12, 2, 4, 7, 9, 11});
  // The count exceeds the twelve codes given. The notes line must stop after twelve, in the order
  // the codes are listed and not by pitch, so C# follows B.
  overCount.count = 40;
  ItemRecord negativeCount = MajorScale();
  negativeCount.count = -1;

  const struct {
    const char* what;
    ItemRecord item;
    TuningRecord tuning;
    int startFret;
    std::string row11;      // columns 1..53
    std::string notesLine;  // row 20 from column 2, trailing blanks cut
  } cases[] = {
      {"name length 255", longName, StandardTuning(), 0,
       " E ♦───♦───┬───♦───┬───♦───┬───♦───♦───┬───♦───┬───♦",
       "The notes of C xxxxxxxxxxxxxxxxxxxx are C D E F G A B"},
      {"count 40", overCount, StandardTuning(), 0, " E ♦───♦───♦───♦───♦───♦───♦───♦───♦───♦───♦───♦───♦",
       "The notes of C Over are C D E F G A B C# D# F# G# A#"},
      {"count -1", negativeCount, StandardTuning(), 0, " E  " + StringLine(), "The notes of C Major are"},
      {"codes 0, 13 and -5 are skipped", MakeItem("Gaps", {0, 1, 13, 8, -5}), StandardTuning(), 0,
       " E ┬───┬───┬───♦───┬───┬───┬───┬───♦───┬───┬───┬───┬", "The notes of C Gaps are C G"},
      {"notes 0, 99 and -7 fold into 1..12", MajorScale(), MakeTuning("Wild", {0, 99, -7, 3, 10, 5}), 0,
       " B ♦───♦───┬───♦───┬───♦───♦───┬───♦───┬───♦───┬───♦", "The notes of C Major are C D E F G A B"},
      {"start fret -3 counts as 0", MajorScale(), StandardTuning(), -3,
       " E ♦───♦───┬───♦───┬───♦───┬───♦───♦───┬───♦───┬───♦", "The notes of C Major are C D E F G A B"},
      {"start fret 40 counts as 12", MajorScale(), StandardTuning(), 40,
       " E ♦───♦───┬───♦───┬───♦───┬───♦───♦───┬───♦───┬───♦", "The notes of C Major are C D E F G A B"},
  };
  for (const auto& c : cases) {
    StartConsole(device);
    FillScreen('.');  // marks every cell, to tell which ones the diagram wrote
    ASSERT_NO_THROW(Show(c.item, 'd', c.tuning, c.startFret)) << c.what;
    EXPECT_EQ(ShownRow(11, 1, 52), c.row11) << c.what;
    std::string notes = ShownRow(20, 2, 80);
    // Cuts the filler dots and blanks behind the text. If nothing else were left, npos + 1 would
    // wrap to 0 and the whole string would go, without an out-of-range erase.
    notes.erase(notes.find_last_not_of(". ") + 1);
    EXPECT_EQ(notes, c.notesLine) << c.what;
    for (std::int16_t row = 1; row <= 25; ++row)
      for (std::int16_t column = 1; column <= 80; ++column) {
        const bool diagram = row >= 11 && row <= 18 && column <= 53;
        const bool notesLine = row == 20 && column >= 2 && column <= 78;
        // Row 19 belongs to neither area, so a write there fails too. The bottom right cell of the
        // screen is exempt from the check.
        if (!diagram && !notesLine && (row != 25 || column != 80)) {
          EXPECT_EQ(ShownRow(row, column, column), ".") << c.what << " wrote at " << column << "," << row;
        }
      }
  }
  // Strings, labels and fret numbers of the folded tuning and the clamped frets.
  StartConsole(device);
  // An octave shift leaves row 11 unchanged, so it cannot tell start fret 12 from 0; the fret
  // numbers can. The tuning folds by twelves: 99 - 96 = 3 is D, and -7 + 12 = 5 is E.
  Show(MajorScale(), 'n', MakeTuning("Wild", {0, 99, -7, 3, 10, 5}), 40);
  EXPECT_EQ(ShownRow(12, 1, 3), " D ");
  EXPECT_EQ(ShownRow(13, 1, 3), " E ");
  EXPECT_EQ(Area(17), "   12  13  14  15  16  17  18  19  20  21  22  23  24");
  EXPECT_EQ(ShownRow(18), Blanks(80));
}

// Feeds DrawDiagram hand-made notes, which the code filter seen in the other tests would not let
// through. The item's four codes make four entries count, from index 1, and just the C may match:
// fret 8 of the E string, column 36.
TEST_F(DiagramTest, ItemNotesOutsideOneToTwelveMatchNoCell) {
  ItemNotes notes{};
  notes[1] = 0;
  notes[2] = 13;
  notes[3] = 1;  // C
  notes[4] = -200;
  const ItemRecord item = MakeItem("Four", {1, 2, 3, 4});
  // The bare strings go down first; DrawDiagram then puts markers and fret marks over them.
  DrawStrings();
  ASSERT_NO_THROW(DrawDiagram(StandardTuning(), notes, item, SharpNames, 'n', 0));
  EXPECT_EQ(Area(11), " E ┬───┬───┬───┬───┬───┬───┬───┬───C───┬───┬───┬───┬ ");
}

}  // namespace
