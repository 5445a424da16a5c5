/*
 * Keeps the help texts and their screen placement as compile-time data and declares the routine
 * that draws them. Each panel joins a frame, a caption column and one array of lines. The editor's
 * key tables hold panel addresses, and its list-edit loops draw the bound panel before running the
 * command, if help is on. ShowHelpPanel passes each line on uncut, so the static_assert is what
 * stops an oversized text, at build time. A new panel is checked only once it is added there.
 */
#pragma once

#include <string_view>

#include "screen/console/help_panel.h"
#include "screen/console/screen_areas.h"

// The help panels, as data for the key tables: a row names the panel its key
// shows. The texts keep their trailing blanks: each one is written over
// whatever an earlier, longer line of the same panel left behind.

namespace help_text {

// One entry is one screen row; ShowHelpPanel does no wrapping, so the sentences are broken by
// hand. The last row is the widest at 24 characters, the others are padded to 23.
inline constexpr std::string_view kKeyLines[] = {
    "This Option will allow ",
    "you to select the key  ",
    "of the Scale/Arpeggio  ",
    "Using the <> Cursor Keys",
};
inline constexpr std::string_view kFretLines[] = {
    "This Option will allow ",
    "you to select the fret ",
    "the diagram starts from",
    "Using the <> Cursor Keys",
};
inline constexpr std::string_view kItemLines[] = {
    "This Option lets you select the ",
    "formula which generates the diagram. ",
    "Using the up/down Cursor keys.       ",
    "Enter to Select, Esc to Exit without ",
    "making a selection.  ",
};
// Rows four and five repeat kItemLines word for word, so a change to the Enter and Esc wording
// belongs in both.
inline constexpr std::string_view kTuningLines[] = {
    "This option allows you to select the ",
    "Tuning which the Scale/Arpeggio    ",
    "Displayed is based on.               ",
    "Enter to Select, Esc to Exit without ",
    "making a selection.  ",
};
inline constexpr std::string_view kMarkerLines[] = {
    "This option lets you choose between  ",
    "Either Dots or Note Names as Markers ",
    "for the notes in a Scale/Arpeggio.    ",
    "Type either n or d.",
};
inline constexpr std::string_view kModifyLines[] = {
    "This option will let you Modify existing",
    "Scale/Arpeggios or to Add new ones.",
    "Press Q to quit from modify.       ",
};

// Strings that share a source line are still separate rows: these six run left to right, then
// down. The 20 is the name limit EnterName reads by, quoted again in kAddTuningLines, so both
// texts must follow it.
inline constexpr std::string_view kAddItemLines[] = {
    "This Option lets you Add an item to  ",         "the current list Scales or Arpeggios.",
    "Enter the name of the new item (20 char Max).", "Then select from the list of intervals shown",
    "using the <> arrow keys and return to ",        "construct the item. Esc to Exit Without Adding",
};
inline constexpr std::string_view kDeleteItemLines[] = {
    "Select from the List of items to specify", "the item which you wish to delete.      ",
    "Use the up/down arrow keys and return to", "Select an item, then Y or N to confirm  ",
    "your choice. Press Esc to exit          ",
};
inline constexpr std::string_view kModifyItemLines[] = {
    "Select the item to be Modified using the",      "up/down arrow keys and return, then select",
    "from the intervals to redefine the item using", "the <> arrow keys and return. Esc to Exit ",
    "without Modifying.                        ",
};

inline constexpr std::string_view kAddTuningLines[] = {
    "To add tuning, Enter the name (up to 20 char)",   "then select the notes for each string using",
    "the <> arrow keys to change the note of the",     "string and the up/down arrow keys to select",
    "Which string to change. Press return to finish.", "Press Esc to quit without adding.",
};
// The second row is the widest text in the large frame: 48 characters with its trailing blank, 47
// without.
inline constexpr std::string_view kDeleteTuningLines[] = {
    "To delete a tuning, Select from the list using",
    "the up/down arrow keys and return. Then confirm ",
    "your choice Y or N. Press Esc to quit without ",
    "Making a selection.",
};
inline constexpr std::string_view kModifyTuningLines[] = {
    "To Modify a tuning, Select from the list using",  "the up/down arrow keys and return. Then use the",
    "<> arrow keys to change the note of the string,", "and the up/down arrow keys to select which",
    "string to change. press return to finish .",      "Esc to quit Without Modifying.",
};
// Every row is 24 characters and each small panel has four rows, so this text covers the key or
// fret text cell for cell.
inline constexpr std::string_view kPositionLines[] = {
    "r steps to the next and ",
    "E to the previous       ",
    "position; notes outside ",
    "it are dimmed.          ",
};

}  // namespace help_text

// The large panel's caption stands at column 13, the small one's at 58.
inline constexpr std::int16_t kLargeCaption = 13;
// Captions use absolute screen columns, while the lines start at frame.left + 1. Moving a frame
// therefore moves its text but not its caption, and these constants must change with it.
inline constexpr std::int16_t kSmallCaption = 58;

inline constexpr HelpPanel kKeyPanel{kSmallHelpPanel, kSmallCaption, help_text::kKeyLines};
inline constexpr HelpPanel kFretPanel{kSmallHelpPanel, kSmallCaption, help_text::kFretLines};
inline constexpr HelpPanel kItemPanel{kLargeHelpPanel, kLargeCaption, help_text::kItemLines};
inline constexpr HelpPanel kTuningPanel{kLargeHelpPanel, kLargeCaption, help_text::kTuningLines};
inline constexpr HelpPanel kMarkerPanel{kLargeHelpPanel, kLargeCaption, help_text::kMarkerLines};
inline constexpr HelpPanel kPositionPanel{kSmallHelpPanel, kSmallCaption, help_text::kPositionLines};
inline constexpr HelpPanel kModifyPanel{kLargeHelpPanel, kLargeCaption, help_text::kModifyLines};
// ListEditKeys takes this and the next two in the order add, delete, modify. All have one type, so
// a swapped pair would still compile and show the wrong help. The table keeps their addresses, so
// they must be objects of static lifetime, not temporaries.
inline constexpr HelpPanel kAddItemPanel{kLargeHelpPanel, kLargeCaption, help_text::kAddItemLines};
inline constexpr HelpPanel kDeleteItemPanel{kLargeHelpPanel, kLargeCaption, help_text::kDeleteItemLines};
inline constexpr HelpPanel kModifyItemPanel{kLargeHelpPanel, kLargeCaption, help_text::kModifyItemLines};
inline constexpr HelpPanel kAddTuningPanel{kLargeHelpPanel, kLargeCaption, help_text::kAddTuningLines};
inline constexpr HelpPanel kDeleteTuningPanel{kLargeHelpPanel, kLargeCaption, help_text::kDeleteTuningLines};
inline constexpr HelpPanel kModifyTuningPanel{kLargeHelpPanel, kLargeCaption, help_text::kModifyTuningLines};

// Every panel a key table can name fits its frame. The check takes the panels
// themselves, not the tables' pointers to them: GCC's null-pointer sanitizer
// makes comparing the address of an object a run-time question, which a
// static_assert cannot ask.
static_assert(FitsItsFrame(kKeyPanel) && FitsItsFrame(kFretPanel) && FitsItsFrame(kItemPanel) &&
              FitsItsFrame(kTuningPanel) && FitsItsFrame(kMarkerPanel) && FitsItsFrame(kPositionPanel) &&
              FitsItsFrame(kModifyPanel) && FitsItsFrame(kAddItemPanel) && FitsItsFrame(kDeleteItemPanel) &&
              FitsItsFrame(kModifyItemPanel) && FitsItsFrame(kAddTuningPanel) &&
              FitsItsFrame(kDeleteTuningPanel) && FitsItsFrame(kModifyTuningPanel));

// Draws the frame, its caption and the lines; the rest of the screen stands.
void ShowHelpPanel(const HelpPanel& panel);
