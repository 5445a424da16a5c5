/*
 * Drives the whole program with scripted keys through its commands for choosing an item, tuning,
 * key, start fret or marker, then checks both the resulting state and the text left on the screen.
 * The fixture writes a small library first, and each Run starts the program afresh on it and keeps
 * the final state for the test to read. Many cases come in pairs, Enter to accept and Esc to leave
 * things as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"

namespace {

// The notes line as it stands inside the menu box after a redraw.
std::string NotesRow(const std::string& line) {
  // The row is 79 columns wide, two of them border. The padding counts bytes, so the line must be
  // plain ASCII.
  return "║" + line + Blanks(77 - static_cast<int>(line.size())) + "║";
}

struct ChooseCommandsTest : ::testing::Test {
  LibraryDirectory library;
  std::unique_ptr<AppState> state;

  ChooseCommandsTest() {
    library.WriteScales({MajorScale(), MakeItem("Minor pentatonic", {1, 4, 6, 8, 11}),
                         MakeItem("Blues", {1, 4, 6, 7, 8, 11})});
    library.WriteArpeggios({MakeItem("Major triad", {1, 5, 8}), MakeItem("Minor triad", {1, 4, 8})});
    library.WriteTunings({StandardTuning(), MakeTuning("Drop D", {5, 12, 8, 3, 10, 3})});
  }

  // A fresh run from start-up with the keys; it stops where the keys run out.
  int Run(const std::string& keys) {
    // A second Run in one test replaces the state of the first, so nothing chosen earlier carries
    // over.
    ProgramRun run = RunProgram(keys);
    state = std::move(run.state);
    return run.status;
  }

  static void ExpectTopRowsBlank(int lastRow) {
    for (int row = 1; row <= lastRow; ++row) EXPECT_EQ(RowText(row), Blanks(80)) << "row " << row;
  }
};

TEST_F(ChooseCommandsTest, ChoosingAnItemShowsItsNotesAfterAFullRedraw) {
  struct Case {
    std::string keys;
    std::string name;
    std::string notesLine;
  };
  // The browser opens on entry 1, so Down(2) reaches the third scale, Blues. Its steps 1, 4, 6, 7,
  // 8 and 11 count semitones from C as 1, which gives C D# F F# G A#. The Esc cases keep the
  // start-up item, Major.
  const Case cases[] = {
      {"s" + Down(2) + "\r", "Blues", "The notes of C Blues are C D# F F# G A# "},
      {"S" + Down(1) + "\r", "Minor pentatonic", "The notes of C Minor pentatonic are C D# F G A# "},
      {"s\r", "Major", "The notes of C Major are C D E F G A B "},
      {"a" + Down(1) + "\r", "Minor triad", "The notes of C Minor triad are C D# G "},
      {"A\r", "Major triad", "The notes of C Major triad are C E G "},
      {"s" + Down(2) + "\x1b", "Major", "The notes of C Major are C D E F G A B "},
      {"a" + Down(1) + "\x1b", "Major", "The notes of C Major are C D E F G A B "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.keys), SCRIPT_ENDED_STATUS);
    EXPECT_EQ(NameText(state->currentItem.name), c.name);
    EXPECT_EQ(ShownRow(20, 1, 79), NotesRow(c.notesLine));
    // The help panel, the list box and its status line are gone.
    ExpectTopRowsBlank(9);
  }
}

TEST_F(ChooseCommandsTest, WithHelpOnTheListIsBrowsedBesideItsHelpPanel) {
  // The script runs out while the browser is still waiting for a key, so the screen is examined
  // with the list open.
  Run("s" + Down(1));
  EXPECT_EQ(ShownRow(2, 1, 1), "╔");
  EXPECT_EQ(ShownRow(3, 2, 33), "This Option lets you select the ");
  EXPECT_EQ(ShownRow(1, 5, 36), "Selected item - Minor pentatonic");
  // Entry 2 stands on row 3. The pointer is in column 57, the borders in 58 and 79, and the name
  // is set to the right of the 20 columns between them.
  EXPECT_EQ(ShownRow(3, 57, 80), "►║    Minor pentatonic║ ");
}

TEST_F(ChooseCommandsTest, ChoosingATuningRedrawsTheStringsOnEnterOnly) {
  struct Case {
    std::string keys;
    std::string name;
    std::string bottomString;  // row 16, columns 1..16
  };
  // Row 16 is the last string of the tuning. Drop D ends in 3, which is D counting C as 1; in C
  // major its frets 0 to 3 are D, D#, E and F, so only fret 1 is unmarked.
  const Case cases[] = {
      {"t" + Down(1) + "\r", "Drop D", " D ♦───┴───♦───♦"},
      {"T" + Down(1) + "\x1b", "Standard", " E ♦───♦───┴───♦"},
      {"t\r", "Standard", " E ♦───♦───┴───♦"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(Run(c.keys), SCRIPT_ENDED_STATUS);
    EXPECT_EQ(NameText(state->currentTuning.name), c.name);
    EXPECT_EQ(ShownRow(16, 1, 16), c.bottomString);
    ExpectTopRowsBlank(9);
  }
}

TEST_F(ChooseCommandsTest, ChoosingAKeySpellsTheNotesInIt) {
  struct Case {
    std::string keys;
    std::string notesLine;
  };
  // The pointer starts on C, the first key, so Right(2) reaches D and Right(11) reaches B. In the
  // third case a second "k" followed by Enter goes back to C, because the selector starts from C
  // and not from the key in use.
  const Case cases[] = {
      {"k" + Right(2) + "\r", "The notes of D Major are D E F# G A B C# "},
      {"K" + Right(2) + "\x1b", "The notes of C Major are C D E F G A B "},
      {"k" + Right(11) + "\r" + "k\r", "The notes of C Major are C D E F G A B "},
      {"ck" + Right(1) + "\r", "The notes of Db Major are Db Eb F Gb Ab Bb C "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notesLine);
    EXPECT_EQ(Run(c.keys), SCRIPT_ENDED_STATUS);
    EXPECT_EQ(ShownRow(20, 1, 79), NotesRow(c.notesLine));
    ExpectTopRowsBlank(9);
  }
}

TEST_F(ChooseCommandsTest, ChoosingAStartFretRedrawsTheDiagramAndLeavesNoBoxOrPanel) {
  EXPECT_EQ(Run("f" + Right(5) + "\r"), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(state->startFret, 5);
  EXPECT_EQ(ShownRow(17, 1, 13), "   5   6   7 ");
  EXPECT_EQ(ShownRow(20, 1, 79), NotesRow("The notes of C Major are C D E F G A B "));
  ExpectTopRowsBlank(9);

  // A new run, so the 5 accepted above is gone; Esc with the pointer on fret 5 must leave the
  // start-up value 0.
  EXPECT_EQ(Run("f" + Right(5) + "\x1b"), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(state->startFret, 0);
  EXPECT_EQ(ShownRow(17, 1, 13), "   0   1   2 ");
  ExpectTopRowsBlank(9);
}

TEST_F(ChooseCommandsTest, ChoosingTheMarkerStyleSwitchesBetweenNamesAndDots) {
  // The "x" is no answer, so the question is asked again and "n" settles it.
  EXPECT_EQ(Run("dxn"), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(state->marker, 'n');
  EXPECT_EQ(ShownRow(11, 1, 12), " E E───F───┬");
  ExpectTopRowsBlank(9);
  // F10 arrives as 0 and then "D", which chooses dots.
  EXPECT_EQ(Run("dNd" + Scan('D')), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(state->marker, 'd');
  EXPECT_EQ(ShownRow(11, 1, 12), " E ♦───♦───┬");
}

TEST_F(ChooseCommandsTest, AnEmptyListChangesNothing) {
  library.WriteArpeggios({});
  // With no entries the browser returns before reading a key, so the Enter is left for the menu
  // and must do no harm there.
  EXPECT_EQ(Run("a\r"), SCRIPT_ENDED_STATUS);
  EXPECT_EQ(state->arpeggioCount, 0);
  EXPECT_EQ(NameText(state->currentItem.name), "Major");
  EXPECT_EQ(ShownRow(20, 1, 79), NotesRow("The notes of C Major are C D E F G A B "));
  ExpectTopRowsBlank(9);
}

}  // namespace
