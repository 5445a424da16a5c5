/*
 * Drives the editing of tunings with scripted keys on a headless console and checks both the
 * records and the characters left on the screen. A script that runs out of keys in the middle of a
 * dialogue ends in ScriptEnded, so tests that expect this exception can inspect a box while it is
 * still open. Scripts that finish a dialogue check what was stored, and some also that the screen
 * is blank again. Lists, notes and strings count from 1, with string 1 on row 11 of the note
 * editor and string 6 on row 16.
 */
#include "editor/tuning_editing.h"

#include "tests/editor/editor_test_support.h"

namespace {

struct TuningEditingTest : ::testing::Test, HeadlessScreen {};

TuningRecord AllC() { return MakeTuning("New", {1, 1, 1, 1, 1, 1}); }

TEST_F(TuningEditingTest, TheStringNoteEditorOpensOnStringOne) {
  // With no keys queued, the editor draws its box and then throws at its first read, which leaves
  // the opening picture on the screen.
  TuningRecord tuning = AllC();
  KeyCode key = 0;
  EXPECT_THROW(EditStringNotes(SharpNames, tuning, key), ScriptEnded);
  EXPECT_EQ(ShownRow(10, 50, 55), "╔════╗");
  EXPECT_EQ(ShownRow(11, 50, 55), "║C < ║");
  for (int row = 12; row <= 16; ++row) EXPECT_EQ(ShownRow(row, 50, 55), "║C   ║") << row;
  EXPECT_EQ(ShownRow(17, 50, 55), "╚════╝");
}

// One script for the note editor: the six starting notes, the keys, the notes expected afterwards
// and the screen row (11 to 16) where the pointer must end.
struct StepCase {
  std::vector<NoteIndex> start;
  std::string keys;
  std::vector<int> notes;
  int pointerRow;
};

class StringNoteStepTest : public ::testing::TestWithParam<StepCase>, public HeadlessScreen {};

TEST_P(StringNoteStepTest, StepsWithinOneToTwelveAndStringsOneToSix) {
  const auto& s = GetParam().start;
  TuningRecord tuning = MakeTuning("T", {s[0], s[1], s[2], s[3], s[4], s[5]});
  KeyCode key = 0;
  device.AddKeys(GetParam().keys);
  EXPECT_THROW(EditStringNotes(SharpNames, tuning, key), ScriptEnded);
  EXPECT_EQ(Notes(tuning), GetParam().notes);
  for (int row = 11; row <= 16; ++row) {
    // The expected notes are a zero-based vector, so row 11 reads element 0; the note itself, 1 to
    // 12, indexes SharpNames directly.
    const int note = GetParam().notes[static_cast<std::size_t>(row - 11)];
    const std::string name(NoteNameText(SharpNames[note]));
    const std::string pointer = row == GetParam().pointerRow ? "<" : " ";
    // The name is padded to two columns, then come the pointer and a blank: note 1 under the
    // pointer reads "C < " and note 2 reads "C#< ".
    EXPECT_EQ(RowText(row, 51, 54), (name + "  ").substr(0, 2) + pointer + " ") << row;
  }
}

// Notes stop at 1 and 12 and the pointer stops at the first and last string; neither wraps. In
// "PMMHMpkhm;" the capitals raise string 2 from 5 to 7 and string 1 from 5 to 6. The small letters
// must do nothing: if they acted as well, the notes would end as 7 and 6.
INSTANTIATE_TEST_SUITE_P(
    Keys, StringNoteStepTest,
    ::testing::Values(
        StepCase{{1, 1, 1, 1, 1, 1}, Right(4), {5, 1, 1, 1, 1, 1}, 11},
        StepCase{{12, 1, 1, 1, 1, 1}, Right(), {12, 1, 1, 1, 1, 1}, 11},
        StepCase{{1, 1, 1, 1, 1, 1}, Left(), {1, 1, 1, 1, 1, 1}, 11},
        StepCase{{1, 2, 3, 4, 5, 6}, Up(), {1, 2, 3, 4, 5, 6}, 11},
        StepCase{{1, 2, 3, 4, 5, 6}, Down(7), {1, 2, 3, 4, 5, 6}, 16},
        StepCase{{1, 2, 3, 4, 5, 12}, Down(5) + Right(), {1, 2, 3, 4, 5, 12}, 16},
        StepCase{{5, 5, 5, 5, 5, 5}, "PPK", {5, 5, 4, 5, 5, 5}, 13},
        StepCase{{5, 5, 5, 5, 5, 5}, "PMMHMpkhm;", {6, 7, 5, 5, 5, 5}, 11},
        StepCase{{5, 12, 8, 3, 10, 5}, Down(5) + Left(2) + Up() + Right(), {5, 12, 8, 3, 11, 3}, 15}),
    NameByKeys{});

struct SpellingCase {
  bool sharps;
  std::string keys;
  std::string shown;  // columns 51..54 of row 11
};

class StringNoteSpellingTest : public ::testing::TestWithParam<SpellingCase>, public HeadlessScreen {};

TEST_P(StringNoteSpellingTest, ShowsTheNoteWithTheGivenNamesAndBlanksALeftoverLetter) {
  TuningRecord tuning = AllC();
  KeyCode key = 0;
  device.AddKeys(GetParam().keys);
  EXPECT_THROW(EditStringNotes(GetParam().sharps ? SharpNames : FlatNames, tuning, key), ScriptEnded);
  EXPECT_EQ(RowText(11, 51, 54), GetParam().shown);
}

// "MM" with sharps passes through C# to D, so the second column must be cleared or "D#" would
// remain. "MMMK" with flats does the same on the way down, from Eb to D.
INSTANTIATE_TEST_SUITE_P(Names, StringNoteSpellingTest,
                         ::testing::Values(SpellingCase{true, "M", "C#< "}, SpellingCase{true, "MM", "D < "},
                                           SpellingCase{false, "M", "Db< "},
                                           SpellingCase{false, "MMK", "Db< "},
                                           SpellingCase{false, "MMMK", "D < "}),
                         [](const auto& row) {
                           // The spelling is part of the case name because the keys "M" occur with
                           // both sharps and flats.
                           return CaseName(row.index,
                                           (row.param.sharps ? "Sharps" : "Flats") + (" " + row.param.keys));
                         });

TEST_F(TuningEditingTest, FlatNamesSpellEveryBlackKeyWithAFlat) {
  TuningRecord tuning = MakeTuning("Flats", {2, 4, 7, 9, 11, 1});
  KeyCode key = 0;
  EXPECT_THROW(EditStringNotes(FlatNames, tuning, key), ScriptEnded);
  EXPECT_EQ(RowText(11, 51, 53), "Db<");
  EXPECT_EQ(RowText(12, 51, 53), "Eb ");
  EXPECT_EQ(RowText(13, 51, 53), "Gb ");
  EXPECT_EQ(RowText(14, 51, 53), "Ab ");
  EXPECT_EQ(RowText(15, 51, 53), "Bb ");
  EXPECT_EQ(RowText(16, 51, 53), "C  ");
}

TEST_F(TuningEditingTest, EnterAndEscEndTheEditorAndRemoveItsBox) {
  // Unlike the tests above, these scripts end with a closing key, so the editor returns normally
  // and hands that key back through its last argument.
  for (const char* end : {"\r", "\x1b"}) {
    StartConsole(device);
    TuningRecord tuning = AllC();
    KeyCode key = 0;
    device.AddKeys("M"s + end);
    EditStringNotes(SharpNames, tuning, key);
    EXPECT_EQ(key, static_cast<KeyCode>(end[0]));
    // The change is in the record either way; only the caller may drop it.
    EXPECT_EQ(tuning.notes[1], 2);
    EXPECT_EQ(ScreenText(), Blanks(80 * 25));
  }
}

TEST_F(TuningEditingTest, NotesOutsideOneToTwelveAreFoldedBeforeTheyAreShown) {
  // Folding keeps the place within the octave: 0 becomes 12, 99 becomes 3 (99 - 8 * 12), 13
  // becomes 1 and -5 becomes 7.
  TuningRecord tuning = MakeTuning("Broken", {0, 99, 13, -5, 6, 12});
  KeyCode key = 0;
  // The step starts from the folded 12, where it has to stop. Stepping from the raw 0 would give 1
  // and show C instead of B.
  device.AddKeys(Right());
  EXPECT_THROW(EditStringNotes(SharpNames, tuning, key), ScriptEnded);
  EXPECT_EQ(RowText(11, 51, 53), "B <");
  EXPECT_EQ(RowText(12, 51, 53), "D  ");
  EXPECT_EQ(RowText(13, 51, 53), "C  ");
  EXPECT_EQ(RowText(14, 51, 53), "F# ");
  EXPECT_EQ(tuning.notes[1], 12);
}

TEST(WorkingTuningTest, FoldsNotesAndCutsTheName) {
  TuningRecord entry = MakeTuning("Twenty characters ok", {0, 99, 13, -5, 6, 12});
  // A length byte far beyond the 20 characters of the name; the working copy must bring it back to
  // 20.
  entry.name.length = 255;
  const TuningRecord working = WorkingTuning(entry);
  EXPECT_EQ(Notes(working), (std::vector<int>{12, 3, 1, 7, 6, 12}));
  EXPECT_EQ(NameText(working.name), "Twenty characters ok");
  EXPECT_EQ(working.name.length, 20);
}

TEST_F(TuningEditingTest, AddTuningAsksForTheNameInItsBox) {
  TuningList list = NumberedTunings(1);
  std::int16_t count = 1;
  EXPECT_THROW(AddTuning(list, count, SharpNames), ScriptEnded);
  EXPECT_EQ(ShownRow(19, 15, 36), "╔════════════════════╗");
  EXPECT_EQ(ShownRow(20, 15, 36), "║Enter the Name of   ║");
  EXPECT_EQ(ShownRow(21, 15, 36), "║item to be Added:-  ║");
  EXPECT_EQ(ShownRow(22, 15, 36), "║                    ║");
}

TEST_F(TuningEditingTest, AddTuningStoresTheEditedNotesOnEnterAndNothingOnEsc) {
  for (const char* end : {"\r", "\x1b"}) {
    StartConsole(device);
    TuningList list = NumberedTunings(2);
    const TuningList before = list;
    std::int16_t count = 2;
    // The name is entered first, then the notes, which start as all C: four steps up turn string 1
    // into 5, an E.
    device.AddKeys("Open E\r" + Right(4) + end);
    AddTuning(list, count, SharpNames);
    if (end[0] == '\r') {
      EXPECT_EQ(count, 3);
      EXPECT_TRUE(SameTuningBytes(list[3], MakeTuning("Open E", {5, 1, 1, 1, 1, 1})));
      EXPECT_TRUE(SameTuningBytes(list[2], before[2]));
    } else {
      EXPECT_EQ(count, 2);
      EXPECT_TRUE(SameLists(list, before));
    }
    // The name box is blanked either way.
    EXPECT_EQ(ScreenText(), Blanks(80 * 25)) << int(end[0]);
  }
}

TuningList ThreeTunings() {
  TuningList list{};
  list[1] = MakeTuning("Standard", {5, 12, 8, 3, 10, 5});
  list[2] = MakeTuning("Open G", {3, 12, 8, 3, 8, 3});
  list[3] = MakeTuning("DADGAD", {3, 10, 8, 3, 10, 3});
  return list;
}

// The index names the entry that is compared with the expected record; all other slots must stay
// as they were.
struct ModifyCase {
  std::string keys;
  int index;
  TuningRecord expected;
};

class ModifyTuningTest : public ::testing::TestWithParam<ModifyCase>, public HeadlessScreen {};

TEST_P(ModifyTuningTest, StoresTheEditedCopyAtTheSameIndexOnlyOnEnter) {
  TuningList list = ThreeTunings();
  const TuningList before = list;
  std::int16_t count = 3;
  device.AddKeys(GetParam().keys);
  ModifyTuning(list, count, SharpNames);
  EXPECT_EQ(count, 3);
  // No key may be left over, which shows that the dialogue lasted until the final Enter or Esc of
  // the script.
  EXPECT_EQ(device.KeysLeft(), 0u);
  // Runs to the full capacity, so a stray write into an unused slot beyond the third is noticed
  // too.
  for (int i = 1; i <= LIST_CAPACITY; ++i) {
    if (i == GetParam().index)
      EXPECT_TRUE(SameTuningBytes(list[i], GetParam().expected)) << NameText(list[i].name);
    else
      EXPECT_TRUE(SameTuningBytes(list[i], before[i])) << i;
  }
}

// The second case presses Esc at the rename question, which is not taken as an answer; the n after
// it is. The third types a new name and changes a note, but Esc in the note editor drops both.
INSTANTIATE_TEST_SUITE_P(Answers, ModifyTuningTest,
                         ::testing::Values(ModifyCase{"\ry"
                                                      "Drop D\r" +
                                                          Down(5) + Left(2) + "\r",
                                                      1, MakeTuning("Drop D", {5, 12, 8, 3, 10, 3})},
                                           ModifyCase{Down() + "\r\x1bn" + Right() + "\r", 2,
                                                      MakeTuning("Open G", {4, 12, 8, 3, 8, 3})},
                                           ModifyCase{Down(2) +
                                                          "\rY"
                                                          "Renamed\r" +
                                                          Right() + "\x1b",
                                                      3, MakeTuning("DADGAD", {3, 10, 8, 3, 10, 3})}),
                         NameByKeys{});

TEST_F(TuningEditingTest, ModifyAsksWhetherToRenameUnderTheTuningsName) {
  TuningList list = ThreeTunings();
  std::int16_t count = 3;
  device.AddKeys(Down() + "\r");
  EXPECT_THROW(ModifyTuning(list, count, SharpNames), ScriptEnded);
  EXPECT_EQ(ShownRow(19, 45, 67), "╔═════════════════════╗");
  EXPECT_EQ(ShownRow(20, 45, 67), "║Do you wish to rename║");
  EXPECT_EQ(ShownRow(21, 45, 67), "║Open G               ║");
  EXPECT_EQ(ShownRow(22, 45, 67), "║Y or N ?             ║");
}

TEST_F(TuningEditingTest, AHostileTuningIsStoredFolded) {
  TuningList list{};
  list[1] = MakeTuning("Broken", {0, 99, 13, -5, 6, 12});
  std::int16_t count = 1;
  // Picks the entry, declines the new name and presses Enter without touching a note, so the
  // folding alone accounts for the change.
  device.AddKeys("\rn\r");
  ModifyTuning(list, count, SharpNames);
  EXPECT_EQ(Notes(list[1]), (std::vector<int>{12, 3, 1, 7, 6, 12}));
}

struct DeleteCase {
  std::string keys;
  std::int16_t count;
  std::vector<std::string> names;
};

class DeleteTuningTest : public ::testing::TestWithParam<DeleteCase>, public HeadlessScreen {};

TEST_P(DeleteTuningTest, ClosesTheGapOnlyOnYes) {
  TuningList list = ThreeTunings();
  std::int16_t count = 3;
  device.AddKeys(GetParam().keys);
  DeleteTuning(list, count);
  // Has to stop the test on failure, because the loop below uses the count to index the expected
  // names.
  ASSERT_EQ(count, GetParam().count);
  for (int i = 1; i <= count; ++i)
    EXPECT_EQ(NameText(list[i].name), GetParam().names[static_cast<std::size_t>(i - 1)]);
}

// Deleting the first entry moves both later ones up, while deleting the last moves none. Esc is
// passed over here as well until y or N answers.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteTuningTest,
                         ::testing::Values(DeleteCase{"\ry", 2, {"Open G", "DADGAD"}},
                                           DeleteCase{Down(2) + "\r\x1by", 2, {"Standard", "Open G"}},
                                           DeleteCase{Down() + "\rN", 3, {"Standard", "Open G", "DADGAD"}}),
                         NameByKeys{});

TEST_F(TuningEditingTest, DeleteAsksForConfirmationUnderTheTuningsName) {
  TuningList list = ThreeTunings();
  std::int16_t count = 3;
  // The script stops after the choice of entry 3, so the question is still on the screen, with the
  // chosen name in it.
  device.AddKeys(Down(2) + "\r");
  EXPECT_THROW(DeleteTuning(list, count), ScriptEnded);
  EXPECT_EQ(ShownRow(20, 45, 66), "║Are you sure you    ║");
  EXPECT_EQ(ShownRow(21, 45, 66), "║wish to delete      ║");
  EXPECT_EQ(ShownRow(22, 45, 66), "║DADGAD              ║");
  EXPECT_EQ(ShownRow(23, 45, 66), "║Y or N              ║");
  EXPECT_EQ(ShownRow(24, 45, 66), "╚════════════════════╝");
}

}  // namespace
