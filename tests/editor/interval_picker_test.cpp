/*
 * Plays scripted key bytes into the interval picker and its cursor loop on a headless console,
 * then checks the returned key, the count, the record's slots and the screen; the slot sort is
 * tested on bare records. When the script runs dry the next read throws ScriptEnded, which leaves
 * the screen as it stood while waiting. Row 24 carries two kinds of mark: position p has its arrow
 * at column 4p + 12, and a picked code has its X one column further right.
 */
#include "editor/interval_picker.h"

#include "tests/editor/editor_test_support.h"

namespace {

struct IntervalPickerTest : ::testing::Test, HeadlessScreen {};

TEST_F(IntervalPickerTest, OpensWithTheHeaderAndTheRecordsCodesMarked) {
  ItemRecord item = MakeItem("Triad", {1, 5, 8});
  std::int16_t picked = 3;
  KeyCode key = 0;
  EXPECT_THROW(PickIntervals(item, picked, key), ScriptEnded);
  EXPECT_EQ(ShownRow(19, 1, 79), "╔" + Repeat("═", 77) + "╗");
  EXPECT_EQ(ShownRow(20, 1, 79),
            "║              Select the intervals which make up this item.                  ║");
  EXPECT_EQ(ShownRow(21, 1, 79),
            "║              1   m2  M2  m3  M3  4 #4/b5 5 #5/m6 M6  m7  M7                 ║");
  EXPECT_EQ(ShownRow(22, 1, 79),
            "║              1   b2  2   b3  3   4   b5  5   b6  6   b7  7   End Add        ║");
  EXPECT_EQ(ShownRow(23, 1, 79),
            "║                  m9  M9      m11 M11         m13 M13                        ║");
  // Codes 1, 5 and 8 put their X at columns 17, 33 and 45, and the arrow starts at position 1,
  // column 16.
  EXPECT_EQ(ShownRow(24, 1, 79),
            "║              ↑X               X           X                                 ║");
  EXPECT_EQ(ShownRow(25, 1, 79), "╚" + Repeat("═", 77) + "╝");
}

TEST_F(IntervalPickerTest, PickingFiveOneEightThenEndAddKeepsThemInPickedOrder) {
  ItemRecord item{};
  std::int16_t picked = 0;
  KeyCode key = 0;
  // M and K are the bytes of the Right and Left scan codes. Four steps right reach 5, four left
  // return to 1, seven right reach 8, and five more reach End Add at position 13.
  device.AddKeys("MMMM\rKKKK\rMMMMMMM\rMMMMM\r");
  PickIntervals(item, picked, key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(picked, 3);
  EXPECT_EQ(Slots(item), (std::vector<int>{5, 1, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ShownRow(24, 1, 79),
            "║               X               X           X                  ↑              ║");
}

struct ToggleCase {
  std::string keys;
  std::vector<int> slots;
  std::int16_t picked;
  std::string row24;  // columns 16..30
};

class IntervalToggleTest : public ::testing::TestWithParam<ToggleCase>, public HeadlessScreen {};

TEST_P(IntervalToggleTest, EnterOnAMarkedCodeRemovesItAndAgainAddsItLast) {
  ItemRecord item = MakeItem("Diminished", {1, 4, 8});
  item.intervals[12] = 99;  // the removal shifts even the last slot and clears it
  std::int16_t picked = 3;
  KeyCode key = 0;
  device.AddKeys(GetParam().keys);
  PickIntervals(item, picked, key);
  // Esc does not undo the edits: the slots below hold the changed codes, so a caller that wants
  // the old record must keep its own copy.
  EXPECT_EQ(key, 27);
  EXPECT_EQ(picked, GetParam().picked);
  EXPECT_EQ(Slots(item), GetParam().slots);
  EXPECT_EQ(ShownRow(24, 16, 30), GetParam().row24);
}

// Removing 4 from {1, 4, 8} moves 8 to slot 2 and the 99 from slot 12 to 11. A second Enter puts 4
// in slot 3, the first past the count, so the 99 stays in 11. Adding 2 shifts nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, IntervalToggleTest,
    ::testing::Values(
        ToggleCase{"MMM\r\x1b", {1, 8, 0, 0, 0, 0, 0, 0, 0, 0, 99, 0}, 2, " X" + Blanks(10) + "↑  "},
        ToggleCase{"MMM\r\r\x1b", {1, 8, 4, 0, 0, 0, 0, 0, 0, 0, 99, 0}, 3, " X" + Blanks(10) + "↑X "},
        ToggleCase{"M\r\x1b", {1, 4, 8, 2, 0, 0, 0, 0, 0, 0, 0, 99}, 4, " X  ↑X" + Blanks(7) + "X "}),
    NameByKeys{});

struct LimitCase {
  std::int16_t pickedBefore;
  std::int16_t pickedAfter;
};

class IntervalLimitTest : public ::testing::TestWithParam<LimitCase>, public HeadlessScreen {};

TEST_P(IntervalLimitTest, NeverHoldsMoreThanTwelveCodes) {
  // Twelve copies of one code: Enter on any other position finds no slot to
  // remove and must not add a thirteenth.
  ItemRecord item{};
  for (int k = 1; k <= 12; ++k) item.intervals[k] = 3;
  std::int16_t picked = GetParam().pickedBefore;
  KeyCode key = 0;
  device.AddKeys("\r" + EndAddFromStart());
  PickIntervals(item, picked, key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(picked, GetParam().pickedAfter);
  EXPECT_EQ(Slots(item), (std::vector<int>(12, 3)));
}

INSTANTIATE_TEST_SUITE_P(Counts, IntervalLimitTest, ::testing::Values(LimitCase{12, 12}, LimitCase{40, 12}),
                         [](const auto& row) {
                           return CaseName(row.index, "Picked" + std::to_string(row.param.pickedBefore));
                         });

// The picker takes -3 as zero, so Enter on position 1 writes code 1 over the 5 in slot 1. The 6
// survives because slots past the count are not cleared.
TEST_F(IntervalPickerTest, ANegativeCountMarksNothingAndStartsEmpty) {
  ItemRecord item = MakeItem("Odd", {5, 6});
  std::int16_t picked = -3;
  KeyCode key = 0;
  device.AddKeys("\r" + EndAddFromStart());
  PickIntervals(item, picked, key);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(Slots(item), (std::vector<int>{1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

struct CursorCase {
  std::int16_t start;
  std::string keys;
  std::int16_t end;
  KeyCode key;
};

class IntervalCursorTest : public ::testing::TestWithParam<CursorCase>, public HeadlessScreen {};

TEST_P(IntervalCursorTest, MovesWithLeftAndRightWithoutWrapping) {
  std::int16_t position = GetParam().start;
  KeyCode key = 0;
  device.AddKeys(GetParam().keys);
  MoveIntervalCursor(position, key);
  EXPECT_EQ(position, GetParam().end);
  EXPECT_EQ(key, GetParam().key);
  std::string expected = Blanks(80);
  // Position 1 gives string index 15, screen column 16. The other 79 columns must be blank, so an
  // arrow left behind at an earlier position fails the test.
  expected[static_cast<std::size_t>(4 * GetParam().end + 12 - 1)] = '\x18';
  EXPECT_EQ(RowText(24), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IntervalCursorTest,
    ::testing::Values(CursorCase{1, Left() + "\r", 1, 13}, CursorCase{13, Right() + "\r", 13, 13},
                      CursorCase{1, "MMM\x1b", 4, 27}, CursorCase{5, Up() + Down() + "\r", 5, 13},
                      CursorCase{5, "kmhp;\r", 5, 13}, CursorCase{5, Left(2) + "\x1b", 3, 27},
                      CursorCase{12, Right(3) + "\r", 13, 13}, CursorCase{2, "K\r", 1, 13}),
    NameByKeys{});

struct SortCase {
  std::int16_t count;
  std::vector<IntervalCode> before;
  std::vector<int> after;
};

class SortIntervalsTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortIntervalsTest, SortsOnlyTheCountedSlots) {
  ItemRecord item = MakeItem("x", GetParam().before);
  item.count = GetParam().count;
  SortIntervals(item);
  EXPECT_EQ(item.count, GetParam().count);
  EXPECT_EQ(Slots(item), GetParam().after);
}

// With count 2, {9, 3, 1} becomes {3, 9, 1}: the third slot is left out. A count of 40 sorts the
// twelve slots there are, keeping duplicates, and a zero or negative count moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, SortIntervalsTest,
    ::testing::Values(
        SortCase{3, {8, 1, 5}, {1, 5, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        SortCase{2, {9, 3, 1}, {3, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        SortCase{1, {9, 2}, {9, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        SortCase{0, {5, 3}, {5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        SortCase{12, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        SortCase{40, {4, -5, 13, 0, 2, 2, 7, 1, 9, 3, 8, 6}, {-5, 0, 1, 2, 2, 3, 4, 6, 7, 8, 9, 13}},
        SortCase{-2, {4, 1}, {4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& row) { return CaseName(row.index, "Count" + std::to_string(row.param.count)); });

}  // namespace
