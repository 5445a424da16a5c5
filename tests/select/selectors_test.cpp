/*
 * Drives the key selector, the start fret selector and the marker prompt with scripted keys on a
 * headless console, then checks the drawn rows and the value handed back. A script with no closing
 * key leaves the selector waiting, so its screen can be read in mid-choice. The same moves
 * followed by Esc or Enter then show whether the choice is dropped or stored.
 */
#include "select/selectors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/console/console.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

struct SelectorsTest : ::testing::Test, HeadlessScreen {
  // True when the selector ended; false when the keys ran out first.
  template <typename Selector>
  bool Run(const std::string& keys, Selector selector) {
    // Each run gets a new console, so it sees neither the rows nor the unread keys of the run
    // before. When the keys run out, the grid stays as the selector left it, and the row checks
    // read that.
    Restart(keys);
    try {
      selector();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  static std::string PointerRow() { return ShownRow(5, 1, 42); }
  // Fills the same 42 columns that PointerRow reads, so a second pointer left in the row would
  // fail too. Column 5 gives 4 blanks, the arrow and 37 blanks.
  static std::string PointerAt(int column) { return Blanks(column - 1) + "↑" + Blanks(42 - column); }
};

TEST_F(SelectorsTest, KeySelectorShowsTheNamesTheReadoutAndThePointer) {
  KeySequence sequence{};
  EXPECT_FALSE(Run("", [&] { SelectKey(SharpNames, sequence); }));
  EXPECT_EQ(ShownRow(1, 1, 39), "╔════════════════Current Key C ══════╗ ");
  EXPECT_EQ(ShownRow(2, 1, 39), "║Select key  < >                     ║ ");
  EXPECT_EQ(ShownRow(3, 1, 39), "║C  C# D  D# E  F  F# G  G# A  A# B  ║ ");
  EXPECT_EQ(ShownRow(4, 1, 39), "╚════════════════════════════════════╝ ");
  EXPECT_EQ(PointerRow(), PointerAt(2));

  EXPECT_FALSE(Run(Right(1), [&] { SelectKey(FlatNames, sequence); }));
  EXPECT_EQ(ShownRow(3, 2, 37), "C  Db D  Eb E  F  Gb G  Ab A  Bb B  ");
  EXPECT_EQ(ShownRow(1, 18, 32), "Current Key Db ");
  EXPECT_EQ(PointerRow(), PointerAt(5));
}

TEST_F(SelectorsTest, KeySelectorMovesWithinItsRowAndBuildsTheKeyOnEnterOnly) {
  struct Case {
    std::string moves;
    int pointerColumn;
    std::string readout;
    int chosenKey;
  };
  // Names stand 3 columns apart from column 2, so the pointer is at 2 + 3 * (chosenKey - 1): 11
  // steps right and 2 left give key 10 at column 29. Left(1) and Right(12) push past an end and
  // must stay on it. "M" and "K" are bytes 77 and 75, the scan codes of Right and Left.
  const Case cases[] = {
      {"", 2, "C", 1},
      {Left(1), 2, "C", 1},
      {Right(1), 5, "C#", 2},
      {Right(11), 35, "B", 12},
      {Right(12), 35, "B", 12},
      {Right(11) + Left(2), 29, "A", 10},
      {"MMMK", 8, "D", 3},                // typed capitals act as the cursor keys
      {"mk" + Up() + Down(), 2, "C", 1},  // other keys do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readout);
    KeySequence sequence{};
    // No row chooses key 6, so a choice stored by mistake on Esc would show.
    BuildKeySequence(6, sequence);
    EXPECT_FALSE(Run(c.moves, [&] { SelectKey(SharpNames, sequence); }));
    EXPECT_EQ(PointerRow(), PointerAt(c.pointerColumn));
    // The label fills columns 18 to 29, so this end takes in the blank after the name: 31 for "C",
    // 32 for "C#".
    const int readoutEnd = 30 + static_cast<int>(c.readout.size());
    EXPECT_EQ(ShownRow(1, 18, readoutEnd), "Current Key " + c.readout + " ");

    // Esc is tried before Enter because Enter overwrites the starting sequence that the Esc check
    // needs.
    EXPECT_TRUE(Run(c.moves + "\x1b", [&] { SelectKey(SharpNames, sequence); }));
    EXPECT_EQ(sequence[1], 6);
    EXPECT_TRUE(Run(c.moves + "\r", [&] { SelectKey(SharpNames, sequence); }));
    KeySequence expected{};
    BuildKeySequence(static_cast<NoteIndex>(c.chosenKey), expected);
    EXPECT_EQ(sequence, expected);
    // Nothing is cleared: the box stays for the full redraw that follows.
    EXPECT_EQ(ShownRow(2, 2, 11), "Select key");
    EXPECT_EQ(PointerRow(), PointerAt(c.pointerColumn));
  }
}

TEST_F(SelectorsTest, FretSelectorShowsTheFretsTheReadoutAndThePointer) {
  std::int16_t fret = 7;
  EXPECT_FALSE(Run("", [&] { SelectStartFret(fret); }));
  EXPECT_EQ(ShownRow(1, 1, 43), "╔════════════════Current Fret  0 ════════╗ ");
  EXPECT_EQ(ShownRow(2, 1, 43), "║Select fret  < >                        ║ ");
  EXPECT_EQ(ShownRow(3, 1, 43), "║0  1  2  3  4  5  6  7  8  9  10 11 12  ║ ");
  EXPECT_EQ(ShownRow(4, 1, 43), "╚════════════════════════════════════════╝ ");
  EXPECT_EQ(PointerRow(), PointerAt(2));
}

TEST_F(SelectorsTest, FretSelectorMovesWithinItsRowAndStoresTheFretOnEnterOnly) {
  struct Case {
    std::string moves;
    int pointerColumn;
    std::string readout;
    int chosenFret;
  };
  // Frets count from 0, so the pointer is at 2 + 3 * chosenFret: fret 10 at column 32.
  const Case cases[] = {
      {"", 2, " 0", 0},          {Left(1), 2, " 0", 0},     {Right(3), 11, " 3", 3},
      {Right(12), 38, "12", 12}, {Right(13), 38, "12", 12}, {Right(12) + Left(2), 32, "10", 10},
      {"MMK", 5, " 1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readout);
    std::int16_t fret = 7;
    EXPECT_FALSE(Run(c.moves, [&] { SelectStartFret(fret); }));
    EXPECT_EQ(PointerRow(), PointerAt(c.pointerColumn));
    EXPECT_EQ(ShownRow(1, 18, 34), "Current Fret " + c.readout + " ═");
    EXPECT_TRUE(Run(c.moves + "\x1b", [&] { SelectStartFret(fret); }));
    EXPECT_EQ(fret, 7);
    EXPECT_TRUE(Run(c.moves + "\r", [&] { SelectStartFret(fret); }));
    EXPECT_EQ(fret, c.chosenFret);
  }
}

TEST_F(SelectorsTest, FretSelectorClearsItsBoxTheHelpPanelAreaAndItsPointer) {
  for (const std::string& ending : {std::string("\r"), std::string("\x1b")}) {
    std::int16_t fret = 7;
    Restart(Right(4) + ending);
    // The filling must come after Restart, which starts a new console, and before the selector
    // draws. Run leaves no room between the two.
    FillScreen('x');
    SelectStartFret(fret);
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(RowText(row), Blanks(42) + "xxxxxxx" + Blanks(26) + "xxxxx") << row;
    // Row 5 keeps only blanks where the pointer stood; the rest outside the
    // help panel area was never touched.
    std::string pointerRow = std::string(49, 'x') + Blanks(26) + "xxxxx";
    for (int column : {2, 5, 8, 11, 14}) pointerRow[static_cast<std::size_t>(column - 1)] = ' ';
    EXPECT_EQ(RowText(5), pointerRow);
    EXPECT_EQ(RowText(6), std::string(49, 'x') + Blanks(26) + "xxxxx");
    EXPECT_EQ(RowText(7), std::string(80, 'x'));
  }
}

TEST_F(SelectorsTest, MarkerPromptEndsOnlyOnItsFourLetters) {
  struct Case {
    std::string keys;
    MarkerStyle expected;
  };
  const Case cases[] = {
      {"n", 'n'},
      {"N", 'n'},
      {"d", 'd'},
      {"D", 'd'},
      {"x\r\x1b N", 'n'},
      {Scan('D'), 'd'},  // F10 arrives as 0 and then "D"
      {Up() + Down() + kF1 + "n", 'n'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Starts from the other style, so a prompt that ended without storing its answer would fail.
    MarkerStyle marker = c.expected == 'n' ? 'd' : 'n';
    EXPECT_TRUE(Run(c.keys, [&] { SelectMarker(marker); }));
    EXPECT_EQ(marker, c.expected);
    // No key may be left over: the prompt has to end on the last key, not on an earlier one.
    EXPECT_EQ(script->KeysLeft(), 0u);
  }
}

TEST_F(SelectorsTest, MarkerPromptRedrawsItsBoxAndWaitsAfterOtherKeys) {
  MarkerStyle marker = 'd';
  Restart("xq\r");
  FillScreen('x');
  // None of the three keys is an answer, so the prompt is still reading when the script ends. The
  // box covers columns 1 to 37 only, and the filling around it must survive.
  EXPECT_THROW(SelectMarker(marker), ScriptEnded);
  EXPECT_EQ(marker, 'd');
  EXPECT_EQ(ShownRow(6, 1, 38), std::string(38, 'x'));
  EXPECT_EQ(ShownRow(7, 1, 38), "╔═══════════════════════════════════╗x");
  EXPECT_EQ(ShownRow(8, 1, 38), "║Select Marker : (n)otes or (d)ots  ║x");
  EXPECT_EQ(ShownRow(9, 1, 38), "╚═══════════════════════════════════╝x");
  EXPECT_EQ(ShownRow(10, 1, 38), std::string(38, 'x'));
}

}  // namespace
