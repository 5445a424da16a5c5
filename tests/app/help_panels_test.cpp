#include "app/help/help_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"
#include "tests/support/test_support.h"

namespace {

struct Line {
  std::string text;
  std::size_t length;
};

struct Panel {
  int left, top, width, height;
  int captionColumn;
};

constexpr Panel kLarge{1, 2, 50, 8, 13};
constexpr Panel kSmall{50, 1, 26, 6, 58};

using HelpRoutine = void (*)(KeyCode);

struct HelpCase {
  const char* routine;
  HelpRoutine show;
  std::string keys;
  Panel panel;
  std::vector<Line> lines;
};

const std::vector<Line> kKeyLines = {{"This Option will allow ", 23},
                                     {"you to select the key  ", 23},
                                     {"of the Scale/Arpeggio  ", 23},
                                     {"Using the <> Cursor Keys", 24}};
const std::vector<Line> kFretLines = {{"This Option will allow ", 23},
                                      {"you to select the fret ", 23},
                                      {"the diagram starts from", 23},
                                      {"Using the <> Cursor Keys", 24}};
const std::vector<Line> kItemLines = {{"This Option lets you select the ", 32},
                                      {"formula which generates the diagram. ", 37},
                                      {"Using the up/down Cursor keys.       ", 37},
                                      {"Enter to Select, Esc to Exit without ", 37},
                                      {"making a selection.  ", 21}};

const HelpCase kCases[] = {
    {"main", ShowMainHelp, "kK", kSmall, kKeyLines},
    {"main", ShowMainHelp, "fF", kSmall, kFretLines},
    {"main", ShowMainHelp, "sSaA", kLarge, kItemLines},
    {"main",
     ShowMainHelp,
     "tT",
     kLarge,
     {{"This option allows you to select the ", 37},
      {"Tuning which the Scale/Arpeggio    ", 35},
      {"Displayed is based on.               ", 37},
      {"Enter to Select, Esc to Exit without ", 37},
      {"making a selection.  ", 21}}},
    {"main",
     ShowMainHelp,
     "dD",
     kLarge,
     {{"This option lets you choose between  ", 37},
      {"Either Dots or Note Names as Markers ", 37},
      {"for the notes in a Scale/Arpeggio.    ", 38},
      {"Type either n or d.", 19}}},
    {"main",
     ShowMainHelp,
     "mM",
     kLarge,
     {{"This option will let you Modify existing", 40},
      {"Scale/Arpeggios or to Add new ones.", 35},
      {"Press Q to quit from modify.       ", 35}}},
    {"main", ShowMainHelp, "pqx;", kLarge, {}},
    {"item edit",
     ShowItemEditHelp,
     "aA",
     kLarge,
     {{"This Option lets you Add an item to  ", 37},
      {"the current list Scales or Arpeggios.", 37},
      {"Enter the name of the new item (20 char Max).", 45},
      {"Then select from the list of intervals shown", 44},
      {"using the <> arrow keys and return to ", 38},
      {"construct the item. Esc to Exit Without Adding", 46}}},
    {"item edit",
     ShowItemEditHelp,
     "dD",
     kLarge,
     {{"Select from the List of items to specify", 40},
      {"the item which you wish to delete.      ", 40},
      {"Use the up/down arrow keys and return to", 40},
      {"Select an item, then Y or N to confirm  ", 40},
      {"your choice. Press Esc to exit          ", 40}}},
    {"item edit",
     ShowItemEditHelp,
     "mM",
     kLarge,
     {{"Select the item to be Modified using the", 40},
      {"up/down arrow keys and return, then select", 42},
      {"from the intervals to redefine the item using", 45},
      {"the <> arrow keys and return. Esc to Exit ", 42},
      {"without Modifying.                        ", 42}}},
    {"item edit", ShowItemEditHelp, "qsk", kLarge, {}},
    {"tuning edit",
     ShowTuningEditHelp,
     "aA",
     kLarge,
     {{"To add tuning, Enter the name (up to 20 char)", 45},
      {"then select the notes for each string using", 43},
      {"the <> arrow keys to change the note of the", 43},
      {"string and the up/down arrow keys to select", 43},
      {"Which string to change. Press return to finish.", 47},
      {"Press Esc to quit without adding.", 33}}},
    {"tuning edit",
     ShowTuningEditHelp,
     "dD",
     kLarge,
     {{"To delete a tuning, Select from the list using", 46},
      {"the up/down arrow keys and return. Then confirm ", 48},
      {"your choice Y or N. Press Esc to quit without ", 46},
      {"Making a selection.", 19}}},
    {"tuning edit",
     ShowTuningEditHelp,
     "mM",
     kLarge,
     {{"To Modify a tuning, Select from the list using", 46},
      {"the up/down arrow keys and return. Then use the", 47},
      {"<> arrow keys to change the note of the string,", 47},
      {"and the up/down arrow keys to select which", 42},
      {"string to change. press return to finish .", 42},
      {"Esc to quit Without Modifying.", 30}}},
    {"tuning edit", ShowTuningEditHelp, "tf", kLarge, {}},
};

std::string Repeat(const std::string& glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

// Trailing blanks cannot be seen on a freshly cleared panel, so this device
// switches the text colour whenever a write starts at the text column: the
// cells a text covers, blanks included, then stand out from the cleared ones.
struct MarkingDevice : HeadlessDevice {
  int textColumn = 0;
  bool BreakPending() override {
    if (TheConsole().cursorColumn == textColumn) SetTextColour(kMarkColour);
    return false;
  }
  static constexpr int kMarkColour = 9;
};

std::uint8_t ColourAt(int column, int row) { return CellAt(TheConsole(), column, row).attribute & 0x0F; }

struct HelpPanelsTest : ::testing::Test, HeadlessScreen {
  void FillScreen() {
    for (std::int16_t row = 1; row <= 25; ++row)
      for (std::int16_t column = 1; column <= 80; ++column)
        if (row != 25 || column != 80) WriteAt(column, row, ".");
  }
};

TEST_F(HelpPanelsTest, EachKeyShowsItsLinesInsideItsFramedPanel) {
  for (const HelpCase& c : kCases)
    for (char key : c.keys) {
      SCOPED_TRACE(std::string(c.routine) + " help for key " + key);
      const Panel& p = c.panel;
      MarkingDevice marking;
      StartConsole(marking);
      FillScreen();
      marking.textColumn = p.left + 1;
      c.show(static_cast<KeyCode>(key));
      const int inner = p.width - 2;
      const int right = p.left + p.width - 1;
      const int bottom = p.top + p.height - 1;
      // Top edge with its caption, sides, bottom edge.
      const int before = p.captionColumn - p.left - 1;
      EXPECT_EQ(ShownRow(p.top, p.left, right),
                "╔" + Repeat("═", before) + "Help" + Repeat("═", inner - before - 4) + "╗");
      EXPECT_EQ(ShownRow(bottom, p.left, right), "╚" + Repeat("═", inner) + "╝");
      for (int row = p.top + 1; row < bottom; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - p.top - 1);
        const std::string text = i < c.lines.size() ? c.lines[i].text : "";
        // The length is a second reading of the text, trailing blanks
        // included; the marked cells show how much was written.
        const int length = i < c.lines.size() ? static_cast<int>(c.lines[i].length) : 0;
        ASSERT_LE(text.size(), static_cast<std::size_t>(inner)) << '"' << text << '"';
        for (int column = p.left + 1; column < right; ++column) {
          const bool written = column <= p.left + length;
          EXPECT_EQ(ColourAt(column, row) == MarkingDevice::kMarkColour, written)
              << "row " << row << " column " << column;
        }
        EXPECT_EQ(ShownRow(row, p.left, right),
                  "║" + text + std::string(static_cast<std::size_t>(inner) - text.size(), ' ') + "║")
            << "row " << row;
      }
      // Nothing outside the panel changes.
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
          const bool inside = column >= p.left && column <= right && row >= p.top && row <= bottom;
          if (!inside && (row != 25 || column != 80)) {
            ASSERT_EQ(ShownRow(row, column, column), ".") << column << "," << row;
          }
        }
    }
}

}  // namespace
