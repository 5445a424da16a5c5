/*
 * Runs the Modify menu on a headless console: each test queues its keys on the device, calls
 * RunModifyMenu on lists held in memory, then checks the screen, the lists or the saved files. The
 * keys must be queued before the run, because nothing can be added while the menu is reading. A
 * script that stops short of quitting ends in ScriptEnded, which leaves the screen as it stood
 * while the program waited for the next key. A script that quits both menus returns normally, and
 * those tests look at the flag, the counts or the keys left over.
 */
#include "editor/modify_menu.h"

#include "editor/menu_keys.h"
#include "help/help_panels.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/menu_goldens.h"

namespace {

// The lists and flag the main loop hands the Modify menu.
struct MenuState {
  RecordFile scaleFile{};
  RecordFile tuningFile{};
  RecordFile arpeggioFile{};
  // The counts must match the number of items made here; slots past them stay zeroed.
  ItemList scales = NumberedItems(5);
  std::int16_t scaleCount = 5;
  ItemList arpeggios = NumberedItems(2);
  std::int16_t arpeggioCount = 2;
  TuningList tunings = NumberedTunings(3);
  std::int16_t tuningCount = 3;
  std::uint8_t helpFlag = 1;

  // Hands over the members themselves, so a test can read the changed lists, counts and flag from
  // the state afterwards, even when the run ends in an exception.
  void Run() {
    RunModifyMenu(scaleFile, tuningFile, arpeggioFile, scales, scaleCount, arpeggios, arpeggioCount, tunings,
                  tuningCount, SharpNames, helpFlag);
  }
};

// Indexed by screen row minus 19: entry 0 is the top border on row 19, entry 1 the prompt on row
// 20, entry 6 the bottom border on row 25.
const std::string kListBox[] = {
    "╔═════════════════════════════════════════════════════════════════════════════╗",
    "║Select Option -                                                              ║",
    "║a  Add an Item                                                               ║",
    "║d  Delete an Item                                                            ║",
    "║m  Modify an item                                                            ║",
    "║q  Quit                 F1 Help                                              ║",
    "╚═════════════════════════════════════════════════════════════════════════════╝"};

struct ModifyMenuTest : ::testing::Test, HeadlessScreen {
  MenuState state;
};

TEST_F(ModifyMenuTest, ShowsItsBoxInPlaceOfTheMainMenu) {
  // The filler makes any cell the menu fails to draw show up as a Z.
  FillRows(19, 25, 'Z');
  // No keys are queued, so the run ends at the first key read, with the menu just drawn.
  EXPECT_THROW(state.Run(), ScriptEnded);
  for (int row = 19; row <= 25; ++row)
    EXPECT_EQ(ShownRow(row, 1, 79), kModifyBox[static_cast<std::size_t>(row - 19)]) << row;
  // The text fills all 11 columns: the trailing blank is what wipes the last f of "Off" after a
  // toggle.
  EXPECT_EQ(ShownRow(18, 56, 66), "Help is On ");
}

TEST_F(ModifyMenuTest, ListMenuReplacesTheModifyMenuAndBlanksTheHelpArea) {
  FillRows(2, 9, 'Z');
  state.helpFlag = 0;
  device.AddKeys("t");
  EXPECT_THROW(state.Run(), ScriptEnded);
  for (int row = 19; row <= 25; ++row) EXPECT_EQ(ShownRow(row, 1, 79), kListBox[row - 19]) << row;
  EXPECT_EQ(ShownRow(18, 56, 66), "Help is Off");
  for (int row = 2; row <= 9; ++row) {
    EXPECT_EQ(RowText(row, 1, 50), Blanks(50)) << row;
    // Column 51 must keep its Z, which proves the blanking stops at column 50.
    EXPECT_EQ(RowText(row, 51, 51), "Z") << row;
  }
}

// The indicator, the toggle and the panels agree on what the flag means:
// any byte but 0 is on, and the toggle turns it off.
TEST_F(ModifyMenuTest, AnyFlagButZeroCountsAsHelpOn) {
  state.helpFlag = 5;
  // Opens the scale list and its add action, which then waits for a name with its panel still on
  // screen.
  device.AddKeys("sa");
  EXPECT_THROW(state.Run(), ScriptEnded);
  EXPECT_EQ(ShownRow(18, 56, 66), "Help is On ");
  EXPECT_EQ(ShownRow(3, 2, 38), "This Option lets you Add an item to  ");
}

struct RedrawCase {
  std::string enter;  // keys that reach the menu under test
  std::string key;    // the accepted key read while the marks stand
  bool boxKept;
  std::string indicator;
};

// Uses the poking device, so marks can be put on the screen in the middle of a run.
class MenuRedrawTest : public ::testing::TestWithParam<RedrawCase>, public PokedScreen {};

TEST_P(MenuRedrawTest, FOneRewritesTheTextInPlaceAndAnyOtherKeyDrawsAFreshBox) {
  LibraryDirectory directory;  // x writes the library files here
  MenuState state;
  state.scaleCount = 99;  // so a in the list menu returns at once
  state.scales = NumberedItems(99);
  const bool inListMenu = !GetParam().enter.empty();
  // Reads are counted from 1. With enter "s" the s is read 1, so the marks appear just before read
  // 2, the key under test; with an empty enter they appear before read 1.
  device.pokeBeforeRead = static_cast<int>(GetParam().enter.size()) + 1;
  device.poke = [] {
    // FillArea takes the column first, RowText the row first: this mark is at column 40 of row 21,
    // inside the menu box, and the next at column 10 of row 5, in the help area.
    FillArea(40, 21, 40, 21, 'Z');
    FillArea(10, 5, 10, 5, 'Z');
  };
  device.AddKeys(GetParam().enter + GetParam().key);
  EXPECT_THROW(state.Run(), ScriptEnded);
  EXPECT_EQ(RowText(21, 40, 40), GetParam().boxKept ? "Z" : " ");
  // The list menu blanks the help area after each of the tested keys, while the Modify menu leaves
  // it alone, so the second mark depends on the menu and not on the key.
  EXPECT_EQ(RowText(5, 10, 10), inListMenu ? " " : "Z");
  EXPECT_EQ(ShownRow(18, 56, 66), GetParam().indicator);
  // Rows 20 and 24 tell which menu is on screen at the end, so a key that left the wrong one
  // showing is caught.
  EXPECT_EQ(ShownRow(20, 1, 79), inListMenu ? kListBox[1] : kModifyBox[1]);
  EXPECT_EQ(ShownRow(24, 1, 79), inListMenu ? kListBox[5] : kModifyBox[5]);
}

// The flag starts at 1, so one toggle must end in "Off", while x and a must leave it "On".
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuRedrawTest,
    ::testing::Values(RedrawCase{"", ";", true, "Help is Off"}, RedrawCase{"", kF1, true, "Help is Off"},
                      RedrawCase{"", "x", false, "Help is On "}, RedrawCase{"s", ";", true, "Help is Off"},
                      RedrawCase{"s", kF1, true, "Help is Off"}, RedrawCase{"s", "a", false, "Help is On "}),
    [](const auto& row) { return CaseName(row.index, row.param.enter + row.param.key); });

struct HelpToggleCase {
  std::string keys;
  std::uint8_t before;
  std::uint8_t after;
};

class HelpToggleTest : public ::testing::TestWithParam<HelpToggleCase>, public HeadlessScreen {};

TEST_P(HelpToggleTest, FOneTogglesHelpForTheRestOfTheRun) {
  MenuState state;
  state.helpFlag = GetParam().before;
  device.AddKeys(GetParam().keys);
  state.Run();
  EXPECT_EQ(state.helpFlag, GetParam().after);
  // Together with the normal return, this shows that the menus quit on the last key and not before
  // it.
  EXPECT_EQ(device.KeysLeft(), 0u);
}

// The flag carries over between the menus. In "a;;;QQ" it goes 1, 0, 1, 0 inside the list menu and
// is still 0 after both quits; from 5, a single toggle gives 0.
INSTANTIATE_TEST_SUITE_P(Keys, HelpToggleTest,
                         ::testing::Values(HelpToggleCase{";q", 1, 0}, HelpToggleCase{";;Q", 1, 1},
                                           HelpToggleCase{kF1 + Scan(81), 1, 0}, HelpToggleCase{";q", 5, 0},
                                           HelpToggleCase{"s;qq", 0, 1},
                                           HelpToggleCase{"t" + kF1 + Scan(81) + "q", 1, 0},
                                           HelpToggleCase{"a;;;QQ", 1, 0}),
                         NameByKeys{});

struct ByteKeyCase {
  std::string keys;  // after s
  int column;
  int row;
  std::string shown;
};

class ListMenuKeyTest : public ::testing::TestWithParam<ByteKeyCase>, public HeadlessScreen {};

TEST_P(ListMenuKeyTest, KeysAreComparedAsTheByteRead) {
  MenuState state;
  state.helpFlag = 0;
  device.AddKeys("s" + GetParam().keys);
  EXPECT_THROW(state.Run(), ScriptEnded);
  // The last column is inclusive: 18 characters from column 16 end at column 33.
  const int last = GetParam().column + static_cast<int>(GetParam().shown.size()) - 1;
  EXPECT_EQ(RowText(GetParam().row, GetParam().column, last), GetParam().shown);
}

// Scan codes 65, 68 and 77 are also the letters A, D and M, so these keys pick the actions of
// those letters. Up, Down and x pick nothing, and the prompt stays.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListMenuKeyTest,
    ::testing::Values(ByteKeyCase{Scan(65), 16, 20, "Enter the Name of "},            // F7 adds
                      ByteKeyCase{Scan(68) + "\r", 46, 20, "Are you sure you"},       // F10 deletes
                      ByteKeyCase{Scan(77) + "\r", 46, 20, "Do you wish to rename"},  // Right modifies
                      ByteKeyCase{Up() + Down() + "x", 2, 20, "Select Option -" + Blanks(20)}),
    NameByKeys{});

// Scan code 81 is also the letter Q, so the first one quits the list menu and the second the
// Modify menu.
TEST_F(ModifyMenuTest, PageDownLeavesBothMenus) {
  device.AddKeys("s" + Scan(81) + Scan(81));
  state.Run();
  EXPECT_EQ(device.KeysLeft(), 0u);
}

struct RoutingCase {
  std::string keys;
  char grown;  // s, a or t; any other: no list grows
};

class MenuRoutingTest : public ::testing::TestWithParam<RoutingCase>, public HeadlessScreen {};

TEST_P(MenuRoutingTest, EachMenuKeyEditsItsOwnList) {
  MenuState state;
  // Must be copied before the run, which changes the state in place.
  const MenuState before = state;
  device.AddKeys(GetParam().keys);
  state.Run();
  const char grown = GetParam().grown;
  // The comparison adds 1 for the list that should grow and 0 for the others, so each case also
  // checks that the other two counts stay put.
  EXPECT_EQ(state.scaleCount, before.scaleCount + (grown == 's'));
  EXPECT_EQ(state.arpeggioCount, before.arpeggioCount + (grown == 'a'));
  EXPECT_EQ(state.tuningCount, before.tuningCount + (grown == 't'));
  // A new entry goes in the slot after the old count: 5 scales put it in slot 6, 2 arpeggios in
  // slot 3, 3 tunings in slot 4.
  if (grown == 's') {
    EXPECT_EQ(NameText(state.scales[6].name), "New");
  }
  if (grown == 'a') {
    EXPECT_EQ(NameText(state.arpeggios[3].name), "New");
  }
  if (grown == 't') {
    EXPECT_EQ(NameText(state.tunings[4].name), "New");
  }
  // The loops run to the old counts, so an add that moved or overwrote an existing entry fails
  // here.
  for (int i = 1; i <= before.scaleCount; ++i) EXPECT_TRUE(SameItemBytes(state.scales[i], before.scales[i]));
  for (int i = 1; i <= before.arpeggioCount; ++i)
    EXPECT_TRUE(SameItemBytes(state.arpeggios[i], before.arpeggios[i]));
  for (int i = 1; i <= before.tuningCount; ++i)
    EXPECT_TRUE(SameTuningBytes(state.tunings[i], before.tunings[i]));
}

// The first key picks the list, the second adds, and the final two quit both menus. In the last
// case Escape abandons the tuning after its name was typed, so no list may grow.
INSTANTIATE_TEST_SUITE_P(Lists, MenuRoutingTest,
                         ::testing::Values(RoutingCase{"sa"
                                                       "New\r" +
                                                           EndAddFromStart() + "qq",
                                                       's'},
                                           RoutingCase{"SA"
                                                       "New\r" +
                                                           EndAddFromStart() + "Qq",
                                                       's'},
                                           RoutingCase{"aa"
                                                       "New\r" +
                                                           EndAddFromStart() + "qq",
                                                       'a'},
                                           RoutingCase{"ta"
                                                       "New\r\rqq",
                                                       't'},
                                           RoutingCase{"Ta"
                                                       "New\r\x1bqq",
                                                       '-'}),
                         NameByKeys{});

struct PanelCase {
  char list;  // s edits items, t tunings
  char key;
  std::uint8_t helpFlag;
};

class ActionHelpTest : public ::testing::TestWithParam<PanelCase>, public HeadlessScreen {};

TEST_P(ActionHelpTest, ShowsTheActionsPanelFirstWhileHelpIsOn) {
  MenuState state;
  state.helpFlag = GetParam().helpFlag;
  device.AddKeys(std::string{GetParam().list, GetParam().key});
  EXPECT_THROW(state.Run(), ScriptEnded);  // waiting inside the action
  std::string shown;
  for (int row = 2; row <= 9; ++row) shown += RowText(row, 1, 50);

  // A fresh console lets the expected panel be drawn alone, after the text from the run has been
  // collected.
  StartConsole(device);
  const auto& keys = GetParam().list == 's' ? kItemListKeys : kTuningListKeys;
  // The key must be one the table binds, as the result is dereferenced directly.
  ShowHelpPanel(*FindBinding(keys, static_cast<KeyCode>(GetParam().key))->help);
  std::string panel;
  for (int row = 2; row <= 9; ++row) panel += RowText(row, 1, 50);
  // Without this check, a panel that draws nothing would match a blank help area and the
  // comparison below would prove nothing.
  ASSERT_NE(panel, Blanks(400)) << "the help panel draws nothing";
  EXPECT_EQ(shown, GetParam().helpFlag == 1 ? panel : Blanks(400));
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionHelpTest,
                         ::testing::Values(PanelCase{'s', 'a', 1}, PanelCase{'s', 'D', 1},
                                           PanelCase{'s', 'm', 1}, PanelCase{'t', 'A', 1},
                                           PanelCase{'t', 'd', 1}, PanelCase{'t', 'M', 1},
                                           PanelCase{'s', 'a', 0}, PanelCase{'t', 'm', 0}),
                         [](const auto& row) {
                           // The index keeps the names unique; the first case becomes
                           // "0_s_a_HelpOn".
                           return std::to_string(row.index) + "_" + row.param.list + "_" + row.param.key +
                                  (row.param.helpFlag ? "_HelpOn" : "_HelpOff");
                         });

TEST_F(ModifyMenuTest, XSavesAllThreeListsAndDrawsTheMenuAgain) {
  LibraryDirectory directory;
  // Five slots are filled but only three count, so the saved file must stop at the count and leave
  // out items 4 and 5.
  state.scaleCount = 3;
  state.arpeggios[2] = MakeItem("Seventh", {1, 5, 8, 11});
  state.tunings[1] = MakeTuning("Open D", {3, 10, 7, 3, 10, 3});
  device.AddKeys("x");
  EXPECT_THROW(state.Run(), ScriptEnded);
  EXPECT_EQ(ShownRow(20, 1, 79), kModifyBox[1]);
  // The expected files are the encoded records in slot order, with nothing before, between or
  // after them.
  std::string scales, arpeggios, tunings;
  for (int i = 1; i <= 3; ++i) {
    const ItemBytes bytes = EncodeItem(state.scales[i]);
    scales.append(bytes.begin(), bytes.end());
  }
  for (int i = 1; i <= 2; ++i) {
    const ItemBytes bytes = EncodeItem(state.arpeggios[i]);
    arpeggios.append(bytes.begin(), bytes.end());
  }
  for (int i = 1; i <= 3; ++i) {
    const TuningBytes bytes = EncodeTuning(state.tunings[i]);
    tunings.append(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(directory.ReadFile("scalefil"), scales);
  EXPECT_EQ(directory.ReadFile("arpegfil"), arpeggios);
  EXPECT_EQ(directory.ReadFile("tuningfi"), tunings);
}

}  // namespace
