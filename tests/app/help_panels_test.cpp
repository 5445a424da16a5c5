#include "app/help/help_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console/console.h"
#include "tests/support/test_support.h"

namespace {

// Each panel as drawn, frame included. Inside the frame a cell that no text
// wrote shows as "·", so the blanks that end a text stand out from the
// blanks of the cleared panel.
using Golden = std::vector<std::string>;

struct HelpCase {
  const char* routine;
  void (*show)(KeyCode);
  std::string keys;  // every key that shows this panel
  int left, top;
  Golden panel;
};

const Golden kEmptyLarge = {
    "╔═══════════Help═════════════════════════════════╗",
    "║················································║",
    "║················································║",
    "║················································║",
    "║················································║",
    "║················································║",
    "║················································║",
    "╚════════════════════════════════════════════════╝",
};

const HelpCase kCases[] = {
    {"main",
     ShowMainHelp,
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
     ShowMainHelp,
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
     ShowMainHelp,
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
     ShowMainHelp,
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
     ShowMainHelp,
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
     ShowMainHelp,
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
     ShowItemEditHelp,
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
     ShowItemEditHelp,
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
     ShowItemEditHelp,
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
     ShowTuningEditHelp,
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
     ShowTuningEditHelp,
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
     ShowTuningEditHelp,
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
    {"main", ShowMainHelp, "pqx;", 1, 2, kEmptyLarge},
    {"item edit", ShowItemEditHelp, "qsk", 1, 2, kEmptyLarge},
    {"tuning edit", ShowTuningEditHelp, "tf", 1, 2, kEmptyLarge},
};

// A write that starts at the text column switches to the mark colour, and the
// first such write is the top edge's first bar: from then on every cell the
// routine writes is marked, and only the cells the frame's clear left alone are
// not. The screen shows written and cleared blanks alike; the mark tells them
// apart.
struct MarkingDevice : HeadlessDevice {
  int textColumn = 0;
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
  const int columns = ShownWidth(golden.front());
  for (int row = top; row < top + height; ++row) {
    std::string shown;
    for (int column = left; column < left + columns; ++column) {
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
      MarkingDevice marking;
      StartConsole(marking);
      FillScreen('x');
      marking.textColumn = c.left + 1;
      c.show(static_cast<KeyCode>(key));
      EXPECT_EQ(Drawn(c.left, c.top, c.panel), c.panel);
      // Outside the panel the earlier screen stands.
      const int right = c.left + ShownWidth(c.panel.front()) - 1;
      const int bottom = c.top + static_cast<int>(c.panel.size()) - 1;
      for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string expected = RowText(row);
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
          const bool inPanel = column >= c.left && column <= right && row >= c.top && row <= bottom;
          const bool lastCell = row == SCREEN_ROWS && column == SCREEN_COLUMNS;
          if (!inPanel) expected[static_cast<std::size_t>(column - 1)] = lastCell ? ' ' : 'x';
        }
        EXPECT_EQ(RowText(row), expected) << "row " << row;
      }
    }
}

}  // namespace
