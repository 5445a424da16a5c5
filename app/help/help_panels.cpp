/*
 * Draws the framed help panels that explain a menu key. The fixed texts are arrays of lines, and
 * each public call picks one by the key, draws a small or a large frame, and writes the lines
 * inside it from the top down. The frame has to come first, since the caption and the text are put
 * on top of it. The calls keep no state and read no keys, so taking a panel off the screen again
 * is left to the caller.
 */
#include "app/help/help_panels.h"

#include <span>
#include <string_view>

#include "screen/console/screen_helpers.h"

namespace {

using Lines = std::span<const std::string_view>;

// The texts keep their trailing blanks: each one is written over whatever an
// earlier, longer line of the same panel left behind.
constexpr std::string_view kKeyLines[] = {
    "This Option will allow ",
    "you to select the key  ",
    "of the Scale/Arpeggio  ",
    "Using the <> Cursor Keys",
};
constexpr std::string_view kFretLines[] = {
    "This Option will allow ",
    "you to select the fret ",
    "the diagram starts from",
    "Using the <> Cursor Keys",
};
constexpr std::string_view kItemLines[] = {
    "This Option lets you select the ",
    "formula which generates the diagram. ",
    "Using the up/down Cursor keys.       ",
    "Enter to Select, Esc to Exit without ",
    "making a selection.  ",
};
constexpr std::string_view kTuningLines[] = {
    "This option allows you to select the ",
    "Tuning which the Scale/Arpeggio    ",
    "Displayed is based on.               ",
    "Enter to Select, Esc to Exit without ",
    "making a selection.  ",
};
constexpr std::string_view kMarkerLines[] = {
    "This option lets you choose between  ",
    "Either Dots or Note Names as Markers ",
    "for the notes in a Scale/Arpeggio.    ",
    "Type either n or d.",
};
constexpr std::string_view kModifyLines[] = {
    "This option will let you Modify existing",
    "Scale/Arpeggios or to Add new ones.",
    "Press Q to quit from modify.       ",
};

// Two strings share a source line here, but each one is a screen line of its own. These six lines
// start on row 3 and so end on row 8, the most that a text of the large panel uses.
constexpr std::string_view kAddItemLines[] = {
    "This Option lets you Add an item to  ",         "the current list Scales or Arpeggios.",
    "Enter the name of the new item (20 char Max).", "Then select from the list of intervals shown",
    "using the <> arrow keys and return to ",        "construct the item. Esc to Exit Without Adding",
};
constexpr std::string_view kDeleteItemLines[] = {
    "Select from the List of items to specify", "the item which you wish to delete.      ",
    "Use the up/down arrow keys and return to", "Select an item, then Y or N to confirm  ",
    "your choice. Press Esc to exit          ",
};
constexpr std::string_view kModifyItemLines[] = {
    "Select the item to be Modified using the",      "up/down arrow keys and return, then select",
    "from the intervals to redefine the item using", "the <> arrow keys and return. Esc to Exit ",
    "without Modifying.                        ",
};

constexpr std::string_view kAddTuningLines[] = {
    "To add tuning, Enter the name (up to 20 char)",   "then select the notes for each string using",
    "the <> arrow keys to change the note of the",     "string and the up/down arrow keys to select",
    "Which string to change. Press return to finish.", "Press Esc to quit without adding.",
};
constexpr std::string_view kDeleteTuningLines[] = {
    "To delete a tuning, Select from the list using",
    "the up/down arrow keys and return. Then confirm ",
    "your choice Y or N. Press Esc to quit without ",
    "Making a selection.",
};
constexpr std::string_view kModifyTuningLines[] = {
    "To Modify a tuning, Select from the list using",  "the up/down arrow keys and return. Then use the",
    "<> arrow keys to change the note of the string,", "and the up/down arrow keys to select which",
    "string to change. press return to finish .",      "Esc to quit Without Modifying.",
};

// Writes one line per row, starting at the given cell. The row is a copy, so counting it up leaves
// the caller's value alone. Nothing is wrapped, cut or padded here, so each text has to fit its
// frame by itself.
void WriteLines(std::int16_t column, std::int16_t row, Lines lines) {
  for (std::string_view line : lines) WriteAt(column, row++, line);
}

// Frame, then the caption on its top edge.
void LargePanel() {
  DrawFrame(1, 2, 50, 8);
  WriteAt(13, 2, "Help");
}

// The text goes in from column 51, row 2, one cell in from this corner. Four lines take rows 2 to
// 5, and the longest, "Using the <> Cursor Keys", is 24 characters and reaches column 74.
void SmallPanel() {
  DrawFrame(50, 1, 26, 6);
  WriteAt(58, 1, "Help");
}

// Both edit menus use the same letters, so they share this choice and differ only in the three
// texts passed in. The spans point at constant arrays, so no text is copied.
void ShowEditHelp(KeyCode key, Lines addLines, Lines deleteLines, Lines modifyLines) {
  LargePanel();
  switch (key) {
    case 'a':
    case 'A': WriteLines(2, 3, addLines); break;
    case 'd':
    case 'D': WriteLines(2, 3, deleteLines); break;
    case 'm':
    case 'M': WriteLines(2, 3, modifyLines); break;
    // A key without a text leaves the large panel framed but empty.
    default: break;
  }
}

}  // namespace

// The letters have other meanings here than in the edit menus: a is the arpeggio list and not
// adding, d the marker and not deleting.
void ShowMainHelp(KeyCode key) {
  switch (key) {
    case 'k':
    case 'K':
      SmallPanel();
      WriteLines(51, 2, kKeyLines);
      return;
    case 'f':
    case 'F':
      SmallPanel();
      WriteLines(51, 2, kFretLines);
      return;
    // The two small panels have returned by now; every other key goes on to the large one. A new
    // small panel needs its case in this first switch, with a return, or the large frame is drawn
    // as well.
    default: break;
  }
  LargePanel();
  switch (key) {
    // Scales and arpeggios are chosen in the same way, so both keys show one text.
    case 's':
    case 'S':
    case 'a':
    case 'A': WriteLines(2, 3, kItemLines); break;
    case 't':
    case 'T': WriteLines(2, 3, kTuningLines); break;
    case 'd':
    case 'D': WriteLines(2, 3, kMarkerLines); break;
    case 'm':
    case 'M': WriteLines(2, 3, kModifyLines); break;
    default: break;
  }
}

void ShowItemEditHelp(KeyCode key) { ShowEditHelp(key, kAddItemLines, kDeleteItemLines, kModifyItemLines); }

void ShowTuningEditHelp(KeyCode key) {
  ShowEditHelp(key, kAddTuningLines, kDeleteTuningLines, kModifyTuningLines);
}
