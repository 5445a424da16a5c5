/*
 * Plays key scripts through adding, modifying and deleting list entries, and checks the boxes
 * drawn and the records left behind. Lists are indexed from 1; AddItem and DeleteItem change the
 * caller's count, while ModifyItem gets it by value. A change reaches the list only after the last
 * confirmation, End Add or Y, so tests copy the list first and compare encoded bytes afterwards. A
 * script that stops early throws ScriptEnded and leaves the open box on screen. WorkingItem is
 * tested on its own, and its cleaning shows again when ModifyItem meets a bad record.
 */
#include "editor/item_editing.h"

#include "tests/editor/editor_test_support.h"

namespace {

struct ItemEditingTest : ::testing::Test, HeadlessScreen {};

// Picks 5, 1 and 8 with the real cursor keys, then End Add.
std::string PickFiveOneEight() {
  // Moves are relative to the last position: 1 to 5, back to 1, on to 8, then five more to End Add
  // at 13.
  return Right(4) + "\r" + Left(4) + "\r" + Right(7) + "\r" + Right(5) + "\r";
}

TEST_F(ItemEditingTest, AddItemAsksForTheNameInItsBox) {
  ItemList list = NumberedItems(2);
  std::int16_t count = 2;
  EXPECT_THROW(AddItem(list, count), ScriptEnded);
  EXPECT_EQ(ShownRow(19, 15, 37), "╔════════════════════╗ ");
  EXPECT_EQ(ShownRow(20, 15, 37), "║Enter the Name of   ║ ");
  EXPECT_EQ(ShownRow(21, 15, 37), "║item to be Added:-  ║ ");
  EXPECT_EQ(ShownRow(22, 15, 37), "║                    ║ ");
  EXPECT_EQ(ShownRow(23, 15, 37), "║                    ║ ");
  EXPECT_EQ(ShownRow(24, 15, 37), "╚════════════════════╝ ");
  // The input window spans columns 16 to 35, twenty characters, the same as the longest name a
  // record keeps. It lies just inside the borders at 15 and 36.
  EXPECT_EQ(TheConsole().windowLeft, 16);
  EXPECT_EQ(TheConsole().windowRight, 35);
  EXPECT_EQ(TheConsole().windowTop, 22);
}

TEST_F(ItemEditingTest, AddedItemGoesLastWithItsCodesSorted) {
  ItemList list = NumberedItems(2);
  const ItemList before = list;
  std::int16_t count = 2;
  device.AddKeys("Pentatonic\r" + PickFiveOneEight());
  AddItem(list, count);
  EXPECT_EQ(count, 3);
  // Picked as 5, 1, 8 but stored as 1, 5, 8. Comparing encoded bytes covers the name and count as
  // well as the slots.
  EXPECT_TRUE(SameItemBytes(list[3], MakeItem("Pentatonic", {1, 5, 8})));
  EXPECT_EQ(Slots(list[3]), (std::vector<int>{1, 5, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(SameItemBytes(list[1], before[1]));
  EXPECT_TRUE(SameItemBytes(list[2], before[2]));
}

TEST_F(ItemEditingTest, EndAddWithNothingMarkedAddsAnEmptyItemUnderTheFirstTwentyCharacters) {
  ItemList list = NumberedItems(1);
  std::int16_t count = 1;
  // The typed name has 24 characters. The four past the twentieth are dropped, yet the Enter after
  // them still ends the name, so the keys that follow reach the picker.
  device.AddKeys("Twenty five characters!!\r" + EndAddFromStart());
  AddItem(list, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(NameText(list[2].name), "Twenty five characte");
  EXPECT_EQ(list[2].count, 0);
  EXPECT_EQ(Slots(list[2]), std::vector<int>(12, 0));
}

TEST_F(ItemEditingTest, EscInThePickerOfAddLeavesTheListAsItWas) {
  ItemList list = NumberedItems(4);
  const ItemList before = list;
  std::int16_t count = 4;
  device.AddKeys("Dropped\r" + Right(2) + "\r\x1b");
  AddItem(list, count);
  EXPECT_EQ(count, 4);
  // Compares the whole capacity, so a half-written entry in slot 5 would show even though the
  // count stayed at 4.
  EXPECT_TRUE(SameLists(list, before));
}

ItemList ThreeScales() {
  ItemList list{};
  list[1] = MakeItem("Major", {1, 3, 5, 6, 8, 10, 12});
  list[2] = MakeItem("Minor", {1, 3, 4, 6, 8, 9, 11});
  list[3] = MakeItem("Blues", {1, 4, 6, 7, 8, 11});
  return list;
}

struct ModifyCase {
  std::string keys;
  int index;
  ItemRecord expected;
};

class ModifyItemTest : public ::testing::TestWithParam<ModifyCase>, public HeadlessScreen {};

TEST_P(ModifyItemTest, StoresTheEditedCopyAtTheSameIndexOnlyAfterEndAdd) {
  ItemList list = ThreeScales();
  const ItemList before = list;
  device.AddKeys(GetParam().keys);
  ModifyItem(list, 3);
  // A key left over would mean the edit ended sooner than the script expects, and the list could
  // then match by accident.
  EXPECT_EQ(device.KeysLeft(), 0u);
  for (int i = 1; i <= LIST_CAPACITY; ++i) {
    if (i == GetParam().index)
      EXPECT_TRUE(SameItemBytes(list[i], GetParam().expected)) << NameText(list[i].name);
    else
      EXPECT_TRUE(SameItemBytes(list[i], before[i])) << i;
  }
}

// In the third case one step right reaches 2, which is added last and sorted between 1 and 3. In
// the fourth, Blues loses 4 at position 4 and 6 two steps later, then seven steps reach End Add;
// {1, 7, 8, 11} remains.
INSTANTIATE_TEST_SUITE_P(Answers, ModifyItemTest,
                         ::testing::Values(
                             // N keeps the name; the codes go through the picker unchanged.
                             ModifyCase{"\rn" + EndAddFromStart(), 1,
                                        MakeItem("Major", {1, 3, 5, 6, 8, 10, 12})},
                             // Y asks for a new name; Esc in the question is ignored.
                             ModifyCase{Down() + "\r\x1by" + "Aeolian\r" + EndAddFromStart(), 2,
                                        MakeItem("Aeolian", {1, 3, 4, 6, 8, 9, 11})},
                             // A code added at the end is sorted in when stored.
                             ModifyCase{"\rN" + Right() + "\r" + Right(11) + "\r", 1,
                                        MakeItem("Major", {1, 2, 3, 5, 6, 8, 10, 12})},
                             // Removing codes lowers the count.
                             ModifyCase{Down(2) + "\rn" + Right(3) + "\r" + Right(2) + "\r" + Right(7) + "\r",
                                        3, MakeItem("Blues", {1, 7, 8, 11})},
                             // Esc in the picker drops the new name as well.
                             ModifyCase{"\ry"
                                        "Ionian\r" +
                                            Right() + "\r\x1b",
                                        1, MakeItem("Major", {1, 3, 5, 6, 8, 10, 12})}),
                         NameByKeys{});

TEST_F(ItemEditingTest, ModifyAsksWhetherToRenameUnderTheEntrysName) {
  ItemList list = ThreeScales();
  device.AddKeys("\r");
  EXPECT_THROW(ModifyItem(list, 3), ScriptEnded);
  EXPECT_EQ(ShownRow(19, 45, 68), "╔═════════════════════╗ ");
  EXPECT_EQ(ShownRow(20, 45, 68), "║Do you wish to rename║ ");
  EXPECT_EQ(ShownRow(21, 45, 68), "║Major                ║ ");
  EXPECT_EQ(ShownRow(22, 45, 68), "║Y or N ?             ║ ");
  EXPECT_EQ(ShownRow(23, 45, 68), "║                     ║ ");
  EXPECT_EQ(ShownRow(24, 45, 68), "╚═════════════════════╝ ");
}

TEST_F(ItemEditingTest, RenameBoxAsksForTheNewNameAtColumn46) {
  ItemList list = ThreeScales();
  device.AddKeys("\ryLyd");
  EXPECT_THROW(ModifyItem(list, 3), ScriptEnded);
  EXPECT_EQ(ShownRow(20, 45, 67), "║Enter the new name   ║");
  EXPECT_EQ(ShownRow(21, 45, 67), "║for this item.       ║");
  EXPECT_EQ(ShownRow(22, 45, 67), "║Lyd                  ║");
}

TEST_F(ItemEditingTest, ThePickerOpensWithTheEntrysCodesMarked) {
  ItemList list = ThreeScales();
  device.AddKeys("\rn");
  EXPECT_THROW(ModifyItem(list, 3), ScriptEnded);
  // Major's codes 1, 3, 5, 6, 8, 10 and 12 mark columns 17, 25, 33, 37, 45, 53 and 61.
  EXPECT_EQ(ShownRow(24, 1, 79),
            "║              ↑X       X       X   X       X       X       X                 ║");
}

struct DeleteCase {
  std::string keys;
  std::int16_t count;
  std::vector<std::string> names;
};

class DeleteItemTest : public ::testing::TestWithParam<DeleteCase>, public HeadlessScreen {};

TEST_P(DeleteItemTest, ClosesTheGapAndLowersTheCountOnlyOnYes) {
  ItemList list = NumberedItems(5);
  const ItemList before = list;
  std::int16_t count = 5;
  device.AddKeys(GetParam().keys);
  DeleteItem(list, count);
  EXPECT_EQ(device.KeysLeft(), 0u);
  // Must stop the test on a mismatch, because the loop below uses count to index the list of
  // expected names.
  ASSERT_EQ(count, GetParam().count);
  for (int i = 1; i <= count; ++i) {
    EXPECT_EQ(NameText(list[i].name), GetParam().names[static_cast<std::size_t>(i - 1)]);
    // The number in the expected name is the entry's old index: "Item 3" at index 2 must equal
    // before[3]. This shows that the whole record moved, codes included, and not just the name.
    const int from = std::stoi(GetParam().names[static_cast<std::size_t>(i - 1)].substr(5));
    EXPECT_TRUE(SameItemBytes(list[i], before[from]));
  }
}

// The third script presses Esc, a and Enter at the question, and none of them answers it; only the
// y does. Its literal is split because a hex escape would otherwise swallow the a as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteItemTest,
    ::testing::Values(DeleteCase{Down() + "\ry", 4, {"Item 1", "Item 3", "Item 4", "Item 5"}},
                      DeleteCase{Down(4) + "\rY", 4, {"Item 1", "Item 2", "Item 3", "Item 4"}},
                      DeleteCase{"\r\x1b"
                                 "a\ry",
                                 4,
                                 {"Item 2", "Item 3", "Item 4", "Item 5"}},
                      DeleteCase{Down(2) + "\rn", 5, {"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"}}),
    NameByKeys{});

TEST_F(ItemEditingTest, DeleteAsksForConfirmationUnderTheEntrysName) {
  ItemList list = NumberedItems(5);
  std::int16_t count = 5;
  device.AddKeys(Down() + "\r");
  EXPECT_THROW(DeleteItem(list, count), ScriptEnded);
  EXPECT_EQ(ShownRow(19, 45, 67), "╔════════════════════╗ ");
  EXPECT_EQ(ShownRow(20, 45, 67), "║Are you sure you    ║ ");
  EXPECT_EQ(ShownRow(21, 45, 67), "║wish to delete      ║ ");
  EXPECT_EQ(ShownRow(22, 45, 67), "║Item 2              ║ ");
  EXPECT_EQ(ShownRow(23, 45, 67), "║Y or N              ║ ");
  EXPECT_EQ(ShownRow(24, 45, 67), "╚════════════════════╝ ");
}

// Records as a library file may hand them over: counts outside 0..12,
// repeated codes, codes outside 1..12.
ItemRecord Hostile(std::int16_t count, std::vector<IntervalCode> slots) {
  ItemRecord item = MakeItem("Hostile", slots);
  // Replaces the count after the slots are filled, so the two can disagree.
  item.count = count;
  return item;
}

struct CleaningCase {
  ItemRecord entry;
  std::int16_t picked;
  std::vector<int> working;
};

class WorkingItemTest : public ::testing::TestWithParam<CleaningCase> {};

TEST_P(WorkingItemTest, KeepsTheDistinctValidCodesInTheirOrder) {
  std::int16_t picked = -99;
  const ItemRecord working = WorkingItem(GetParam().entry, picked);
  EXPECT_EQ(picked, GetParam().picked);
  EXPECT_EQ(Slots(working), GetParam().working);
  EXPECT_EQ(NameText(working.name), NameText(GetParam().entry.name));
}

// Count 40 is read as twelve slots, and of {3, 3, 0, 13, -5, 1, 8, 8, 12, 2, 2, 99} the first 3,
// 1, 8, 12 and 2 remain. Count 4 reads 5, 5, 7, 5 and keeps {5, 7}; the 9 and 10 past the count
// are zeroed. A negative count gives an empty record.
INSTANTIATE_TEST_SUITE_P(
    Records, WorkingItemTest,
    ::testing::Values(CleaningCase{Hostile(40, {3, 3, 0, 13, -5, 1, 8, 8, 12, 2, 2, 99}),
                                   5,
                                   {3, 1, 8, 12, 2, 0, 0, 0, 0, 0, 0, 0}},
                      CleaningCase{Hostile(-1, {5, 6}), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      CleaningCase{Hostile(4, {5, 5, 7, 5, 9, 10}), 2, {5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      CleaningCase{Hostile(13, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
                                   12,
                                   {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
                      // A sound record is copied as it stands, slots past its count included.
                      CleaningCase{Hostile(2, {8, 1, 77, -3}), 2, {8, 1, 77, -3, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& row) { return CaseName(row.index, "Count" + std::to_string(row.param.entry.count)); });

TEST(WorkingItemNameTest, ANameLongerThanTwentyIsCutToTwenty) {
  ItemRecord entry = MakeItem("Twenty characters ok", {1});
  // The length byte now claims more characters than the name field holds.
  entry.name.length = 255;
  std::int16_t picked = 0;
  EXPECT_EQ(WorkingItem(entry, picked).name.length, 20);
}

TEST_F(ItemEditingTest, AHostileEntryIsShownAndStoredCleaned) {
  ItemList list{};
  list[1] = Hostile(40, {3, 3, 0, 13, -5, 1, 8, 8, 12, 2, 2, 99});
  list[1].name = MakeName("Hostile record name!");
  list[1].name.length = 200;
  const ItemList before = list;
  device.AddKeys("\r");
  EXPECT_THROW(ModifyItem(list, 1), ScriptEnded);
  EXPECT_EQ(ShownRow(21, 46, 67), "Hostile record name! ║");

  // The first run ended inside the rename question. The console is started again so that the next
  // script begins at the browser.
  StartConsole(device);
  device.AddKeys("\rn");
  EXPECT_THROW(ModifyItem(list, 1), ScriptEnded);
  EXPECT_EQ(ShownRow(24, 16, 64), "↑X   X   X                   X               X   ");
  // Opening the entry cleans only a working copy. The list still holds the bad count, codes and
  // name length.
  EXPECT_TRUE(SameLists(list, before));

  StartConsole(device);
  device.AddKeys("\rn" + EndAddFromStart());
  // End Add is what stores the cleaned record: 3, 1, 8, 12, 2 goes back sorted, with count 5 and
  // the name length cut from 200 to 20.
  ModifyItem(list, 1);
  EXPECT_EQ(list[1].count, 5);
  EXPECT_EQ(Slots(list[1]), (std::vector<int>{1, 2, 3, 8, 12, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(list[1].name.length, 20);
}

}  // namespace
