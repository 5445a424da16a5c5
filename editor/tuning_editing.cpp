/*
 * Adds, changes and deletes tunings, each a name and one note per string, in a 1-based list.
 * AddTuning and ModifyTuning hand a working record to EditStringNotes, which changes it key by
 * key, and copy it into the list only when that ends with Enter, so Esc also drops a new name.
 * Modifying and deleting start with the user browsing to an entry. Notes are numbers 1..12 that
 * index the name table.
 */
#include "editor/tuning_editing.h"

#include <algorithm>

#include "editor/dialogues.h"
#include "screen/console/console.h"
#include "screen/console/key_codes.h"
#include "screen/console/screen_helpers.h"
#include "select/browsers.h"

namespace {

constexpr std::int16_t kNoteColumn = 51;
constexpr std::int16_t kPointerColumn = 53;

// String 1 is on row 11 and string 6 on row 16, inside the frame whose top is row 10.
std::int16_t RowOfString(int string) { return static_cast<std::int16_t>(10 + string); }

}  // namespace

TuningRecord WorkingTuning(const TuningRecord& entry) {
  TuningRecord working = entry;
  working.name.length = static_cast<std::uint8_t>(NameText(entry.name).size());
  for (int string = 1; string <= STRING_COUNT; ++string)
    working.notes[string] = UsableNote(entry.notes[string]);
  return working;
}

void AddTuning(TuningList& list, std::int16_t& count, NoteNameTable names) {
  if (count >= LIST_CAPACITY || count < 0) return;
  DrawFrame(15, 19, 22, 6);
  WriteAt(16, 20, "Enter the Name of");
  WriteAt(16, 21, "item to be Added:-");
  TuningRecord working{};
  EnterName(16, working.name);
  // A note of 0 has no name, so each string starts at 1, the lowest value the editor steps to.
  for (int string = 1; string <= STRING_COUNT; ++string) working.notes[string] = 1;
  KeyCode key = ESCAPE_KEY;
  EditStringNotes(names, working, key);
  if (key != ESCAPE_KEY) {
    ++count;
    list[count] = working;
  }
  ClearArea(15, 19, 22, 6);
}

void ModifyTuning(TuningList& list, std::int16_t& count, NoteNameTable names) {
  if (count <= 0) return;
  const std::int16_t shown = UsableListCount(count);
  std::int16_t index = 1;
  KeyCode key = ESCAPE_KEY;
  BrowseTunings(list, shown, index, key);
  if (key != ENTER_KEY || index < 1 || index > shown) return;
  TuningRecord working = WorkingTuning(list[index]);
  OfferRename(list[index].name, working.name);
  EditStringNotes(names, working, key);
  if (key == ENTER_KEY) list[index] = working;
}

void DeleteTuning(TuningList& list, std::int16_t& count) {
  // The last remaining tuning cannot be deleted.
  if (count <= 1) return;
  const std::int16_t shown = UsableListCount(count);
  std::int16_t index = 1;
  KeyCode key = ESCAPE_KEY;
  BrowseTunings(list, shown, index, key);
  if (key != ENTER_KEY || index < 1 || index > shown) return;
  if (!ConfirmDeletion(list[index].name)) return;
  count = shown;
  RemoveEntry(list, count, index);
}

// A note outside 1..12 has no name; it is folded first, so a record handed in
// unchecked still shows and steps.
void EditStringNotes(NoteNameTable names, TuningRecord& tuning, KeyCode& key) {
  DrawFrame(50, 10, 6, 8);
  for (int string = 1; string <= STRING_COUNT; ++string)
    WriteAt(kNoteColumn, RowOfString(string), NoteNameText(names[UsableNote(tuning.notes[string])]));
  int string = 1;
  std::int16_t pointerRow = RowOfString(string);
  NoteIndex note = UsableNote(tuning.notes[string]);
  WriteAt(kPointerColumn, pointerRow, "<");
  do {
    key = ReadKeyCode();
    WriteAt(kPointerColumn, pointerRow, " ");
    if (key == UP_KEY && string > 1) {
      --string;
      --pointerRow;
      // Loaded before the store below, which would otherwise copy the old string's note onto the
      // new one: moving from a string on 5 to one on 10 must write 10 back.
      note = UsableNote(tuning.notes[string]);
    }
    if (key == DOWN_KEY && string < STRING_COUNT) {
      ++string;
      ++pointerRow;
      note = UsableNote(tuning.notes[string]);
    }
    // Steps stop at 1 and 12 and do not wrap round.
    if (key == LEFT_KEY && note > 1) --note;
    if (key == RIGHT_KEY && note < 12) ++note;
    tuning.notes[string] = note;
    // The trailing blank wipes the second letter of a longer name that stood here.
    MoveCursor(kNoteColumn, pointerRow);
    WriteText(NoteNameText(names[tuning.notes[string]]));
    WriteChar(' ');
    FlushOutput();
    // Drawn after the name because the blank behind a two-letter name lands in column 53, the
    // pointer's own.
    WriteAt(kPointerColumn, pointerRow, "<");
  } while (key != ENTER_KEY && key != ESCAPE_KEY);
  ClearArea(50, 10, 6, 8);
}
