/*
 * Draws help panels on a headless console and compares each, cell by cell, with the picture kept
 * here for the keys that show it. A case leads from table and key through PanelOf to the panel of
 * that row; ShowHelpPanel draws it over a screen of x, and Drawn reads it back, telling unwritten
 * cells by their colour. The second test draws nothing: it walks the key tables and wants each key
 * in either kCases or kWithoutPanel, so both lists have to change along with the tables.
 */
#include "help/help_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_keys.h"
#include "editor/menu_keys.h"
#include "screen/console/console.h"
#include "tests/support/test_support.h"

namespace {

// Each panel as drawn, frame included. Inside the frame a cell that no text
// wrote shows as "·", so the blanks that end a text stand out from the
// blanks of the cleared panel.
using Golden = std::vector<std::string>;

// The key tables by name; a case names its table and the keys whose row
// shows the panel.
enum class Table { kMain, kItemList, kTuningList, kModifyMenu, kPositions, kIntervalLabels };

// Gives null both for a key the table lacks and for a row that shows no panel, so a caller cannot
// tell the two apart.
const HelpPanel* PanelOf(Table table, char key) {
  const auto code = static_cast<std::uint8_t>(key);
  const auto panelIn = [code](const auto& rows) -> const HelpPanel* {
    const auto* row = FindBinding(rows, code);
    return row == nullptr ? nullptr : row->help;
  };
  switch (table) {
    case Table::kMain: return panelIn(kMainKeys);
    case Table::kItemList: return panelIn(kItemListKeys);
    case Table::kTuningList: return panelIn(kTuningListKeys);
    case Table::kModifyMenu: return panelIn(kModifyMenuKeys);
    case Table::kPositions: return panelIn(kPositionKeys);
    case Table::kIntervalLabels: return panelIn(kIntervalLabelKeys);
  }
  // Reached only by a value outside the enum, as every table named there returns above. Without a
  // default label the compiler can warn of a table that is added and not handled.
  return nullptr;
}

struct HelpCase {
  const char* routine;
  Table table;
  std::string keys;  // every key that shows this panel
  int left, top;
  Golden panel;
};

// Two frames occur: 26 columns by 6 rows at column 50, row 1, and 50 by 8 at column 1, row 2. The
// spacing is part of the expectation: a space before the dots is one the panel's text writes
// itself, so trimming or evening out these rows would break the comparison.
const HelpCase kCases[] = {
    {"positions",
     Table::kPositions,
     "rE",
     50,
     1,
     {
         "╔═══════Help═════════════╗",
         "║r steps to the next and ║",
         "║E to the previous       ║",
         "║position; notes outside ║",
         "║it are dimmed.          ║",
         "╚════════════════════════╝",
     }},
    {"main",
     Table::kMain,
     "kK",
     50,
     1,
     {
         "╔═══════Help═════════════╗",
         "║This Option will allow ·║",
         "║you to select the key  ·║",
         "║of the Scale/Arpeggio  ·║",
         "║Using the <> Cursor Keys║",
         "╚════════════════════════╝",
     }},
    {"main",
     Table::kMain,
     "fF",
     50,
     1,
     {
         "╔═══════Help═════════════╗",
         "║This Option will allow ·║",
         "║you to select the fret ·║",
         "║the diagram starts from·║",
         "║Using the <> Cursor Keys║",
         "╚════════════════════════╝",
     }},
    {"main",
     Table::kMain,
     "sSaA",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║This Option lets you select the ················║",
         "║formula which generates the diagram. ···········║",
         "║Using the up/down Cursor keys.       ···········║",
         "║Enter to Select, Esc to Exit without ···········║",
         "║making a selection.  ···························║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"main",
     Table::kMain,
     "tT",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║This option allows you to select the ···········║",
         "║Tuning which the Scale/Arpeggio    ·············║",
         "║Displayed is based on.               ···········║",
         "║Enter to Select, Esc to Exit without ···········║",
         "║making a selection.  ···························║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"main",
     Table::kMain,
     "dD",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║This option lets you choose between  ···········║",
         "║Either Dots or Note Names as Markers ···········║",
         "║for the notes in a Scale/Arpeggio.    ··········║",
         "║Type either n or d.·····························║",
         "║················································║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"main",
     Table::kMain,
     "mM",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║This option will let you Modify existing········║",
         "║Scale/Arpeggios or to Add new ones.·············║",
         "║Press Q to quit from modify.       ·············║",
         "║················································║",
         "║················································║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"item edit",
     Table::kItemList,
     "aA",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║This Option lets you Add an item to  ···········║",
         "║the current list Scales or Arpeggios.···········║",
         "║Enter the name of the new item (20 char Max).···║",
         "║Then select from the list of intervals shown····║",
         "║using the <> arrow keys and return to ··········║",
         "║construct the item. Esc to Exit Without Adding··║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"item edit",
     Table::kItemList,
     "dD",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║Select from the List of items to specify········║",
         "║the item which you wish to delete.      ········║",
         "║Use the up/down arrow keys and return to········║",
         "║Select an item, then Y or N to confirm  ········║",
         "║your choice. Press Esc to exit          ········║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"item edit",
     Table::kItemList,
     "mM",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║Select the item to be Modified using the········║",
         "║up/down arrow keys and return, then select······║",
         "║from the intervals to redefine the item using···║",
         "║the <> arrow keys and return. Esc to Exit ······║",
         "║without Modifying.                        ······║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"tuning edit",
     Table::kTuningList,
     "aA",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║To add tuning, Enter the name (up to 20 char)···║",
         "║then select the notes for each string using·····║",
         "║the <> arrow keys to change the note of the·····║",
         "║string and the up/down arrow keys to select·····║",
         "║Which string to change. Press return to finish.·║",
         "║Press Esc to quit without adding.···············║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"tuning edit",
     Table::kTuningList,
     "dD",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║To delete a tuning, Select from the list using··║",
         "║the up/down arrow keys and return. Then confirm ║",
         "║your choice Y or N. Press Esc to quit without ··║",
         "║Making a selection.·····························║",
         "║················································║",
         "║················································║",
         "╚════════════════════════════════════════════════╝",
     }},
    {"tuning edit",
     Table::kTuningList,
     "mM",
     1,
     2,
     {
         "╔═══════════Help═════════════════════════════════╗",
         "║To Modify a tuning, Select from the list using··║",
         "║the up/down arrow keys and return. Then use the·║",
         "║<> arrow keys to change the note of the string,·║",
         "║and the up/down arrow keys to select which······║",
         "║string to change. press return to finish .······║",
         "║Esc to quit Without Modifying.··················║",
         "╚════════════════════════════════════════════════╝",
     }},
};

// A write that starts at the text column switches to the mark colour, and the
// first such write is the top edge's first bar: from then on every cell the
// routine writes is marked, and only the cells the frame's clear left alone are
// not. The screen shows written and cleared blanks alike; the mark tells them
// apart.
struct MarkingDevice : HeadlessDevice {
  // At 0 it matches no column, since these count from 1, so nothing is marked until the test sets
  // it to the column just inside the frame.
  int textColumn = 0;
  // The console's question about a break serves as the moment to look at the cursor. The answer is
  // false, so drawing runs on to its end.
  bool BreakPending() override {
    if (TheConsole().cursorColumn == textColumn) SetTextColour(kMarkColour);
    return false;
  }
  static constexpr int kMarkColour = 9;
};

// Rows top.. of the panel from column left, for as wide and high as the
// golden, unwritten cells inside the frame as "·".
Golden Drawn(int left, int top, const Golden& golden) {
  Golden rows;
  const int height = static_cast<int>(golden.size());
  // Counted in shown columns, not bytes: the narrow frame's top edge has 22 line characters of
  // three bytes in UTF-8 and the four letters of Help, 70 bytes for 26 columns.
  const int columns = ShownWidth(golden.front());
  for (int row = top; row < top + height; ++row) {
    std::string shown;
    for (int column = left; column < left + columns; ++column) {
      // Frame cells are shown as they are. The top left corner lies before the text column, so it
      // is written before the mark is set and would otherwise turn into a dot.
      const bool inside = row > top && row < top + height - 1 && column > left && column < left + columns - 1;
      const bool marked = (CellAt(TheConsole(), column, row).attribute & 0x0F) == MarkingDevice::kMarkColour;
      shown += inside && !marked ? "·" : ShownRow(row, column, column);
    }
    rows.push_back(shown);
  }
  return rows;
}

TEST(HelpPanels, EachKeyDrawsItsPanelAndNothingElse) {
  for (const HelpCase& c : kCases)
    for (char key : c.keys) {
      SCOPED_TRACE(std::string(c.routine) + " help for key " + key);
      // Each key gets a new device and a restarted console, so no mark colour or panel is carried
      // over from the key before.
      MarkingDevice marking;
      StartConsole(marking);
      FillScreen('x');
      // Set only after the screen is filled: the fill passes this column too and could switch the
      // colour, and then the x cells would look like cells the panel wrote.
      marking.textColumn = c.left + 1;
      const HelpPanel* panel = PanelOf(c.table, key);
      ASSERT_NE(panel, nullptr);
      ShowHelpPanel(*panel);
      EXPECT_EQ(Drawn(c.left, c.top, c.panel), c.panel);
      // Outside the panel the earlier screen stands.
      const int right = c.left + ShownWidth(c.panel.front()) - 1;
      // The edges are inclusive, hence the 1 taken off: the panel for k runs from column 50 to 75
      // and from row 1 to 6.
      const int bottom = c.top + static_cast<int>(c.panel.size()) - 1;
      for (int row = 1; row <= SCREEN_ROWS; ++row) {
        // Starts from the row as it is and overwrites only the cells outside the panel, so those
        // inside are compared with themselves and cannot fail here; the comparison with the golden
        // has judged them above.
        std::string expected = RowText(row);
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
          const bool inPanel = column >= c.left && column <= right && row >= c.top && row <= bottom;
          const bool lastCell = row == SCREEN_ROWS && column == SCREEN_COLUMNS;
          // Indexing by column relies on RowText giving one char per cell, unlike the strings
          // Drawn builds. The bottom right cell is expected blank, as the fill leaves it without
          // an x.
          if (!inPanel) expected[static_cast<std::size_t>(column - 1)] = lastCell ? ' ' : 'x';
        }
        EXPECT_EQ(RowText(row), expected) << "row " << row;
      }
    }
}

// The rows whose key shows no panel, by table.
struct NoPanelCase {
  Table table;
  std::string keys;
};
// Every character is a key by itself, the semicolon included. A table without an entry, such as
// kPositions, has a panel for each of its keys.
const NoPanelCase kWithoutPanel[] = {
    {Table::kMain, "pPcCiI;qQ"},         {Table::kItemList, ";qQ"},      {Table::kTuningList, ";qQ"},
    {Table::kModifyMenu, "sSaAtTxX;qQ"}, {Table::kIntervalLabels, "dD"},
};

// Every row of every key table: a key with a panel has its golden above, a
// key without one is listed as such, so a new row cannot go unseen.
template <typename Rows>
void CheckEveryRow(Table table, const char* name, const Rows& rows) {
  // Expects one of two things of each key: a panel with a golden, or no panel and an entry in
  // kWithoutPanel. A new row for z without help, say, leaves both flags false and fails the second
  // check. A golden whose key has lost its row is not met in this walk, but fails in the drawing
  // test, where PanelOf gives null.
  for (const auto& row : rows)
    for (char key : row.keys) {
      SCOPED_TRACE(std::string(name) + " key " + key);
      // The table has to match as well as the key, as letters recur: d shows a panel in the main
      // table and none among the interval labels.
      bool golden = false;
      for (const HelpCase& c : kCases)
        if (c.table == table && c.keys.find(key) != std::string::npos) golden = true;
      bool without = false;
      for (const NoPanelCase& c : kWithoutPanel)
        if (c.table == table && c.keys.find(key) != std::string::npos) without = true;
      EXPECT_EQ(golden, row.help != nullptr) << "a panel and its golden go together";
      EXPECT_EQ(without, row.help == nullptr) << "a row without a panel is listed in kWithoutPanel";
    }
}

// Each line pairs an enumerator with the same table as PanelOf does; a mismatch would compare one
// table's rows with another's goldens. A table added to the enum needs a line in both places.
TEST(HelpPanels, EveryRowOfEveryKeyTableHasItsPanelOrIsListedWithoutOne) {
  CheckEveryRow(Table::kMain, "main", kMainKeys);
  CheckEveryRow(Table::kItemList, "item list", kItemListKeys);
  CheckEveryRow(Table::kTuningList, "tuning list", kTuningListKeys);
  CheckEveryRow(Table::kModifyMenu, "modify menu", kModifyMenuKeys);
  CheckEveryRow(Table::kPositions, "positions", kPositionKeys);
  CheckEveryRow(Table::kIntervalLabels, "interval labels", kIntervalLabelKeys);
}

}  // namespace
