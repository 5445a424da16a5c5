/*
 * Asks for the key, the start fret and the marker style in small boxes at the left of the screen.
 * The key and fret selectors share MovePointer: they show the current choice, read a key, move the
 * pointer, and repeat until Enter or Esc. The caller's value changes on Enter only. The marker
 * question has no such way out and repeats until it gets an answer.
 */
#include "select/selectors.h"

#include "screen/console/console.h"
#include "screen/console/key_codes.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr std::int16_t kPointerRow = 5;
constexpr std::int16_t kReadoutColumn = 18;
constexpr char kPointer[] = "\x18";

bool EndsSelection(KeyCode key) { return key == ENTER_KEY || key == ESCAPE_KEY; }

// Moves the pointer of a row of choices three columns apart; the choice and
// the column move together, so the column bounds keep the choice in range.
void MovePointer(KeyCode key, std::int16_t& column, std::int16_t lastChoiceColumn, int& choice) {
  // Callers start column and choice in step: for keys the column is 3 * choice - 1, so 12 stands
  // at 35; for frets it is 3 * choice + 2, so 12 stands at 38.
  WriteAt(column, kPointerRow, " ");
  if (key == LEFT_KEY && column > 2) {
    column = static_cast<std::int16_t>(column - 3);
    --choice;
  }
  if (key == RIGHT_KEY && column < lastChoiceColumn) {
    column = static_cast<std::int16_t>(column + 3);
    ++choice;
  }
  WriteAt(column, kPointerRow, kPointer);
}

}  // namespace

void SelectKey(const NoteNameTable& names, KeySequence& keySequence) {
  int key = 1;
  DrawFrame(1, 1, 38, 4);
  WriteAt(2, 2, "Select key  < >                   ");
  for (int note = 1; note <= 12; ++note) {
    WriteAt(static_cast<std::int16_t>(3 * note - 1), 3, NoteNameText(names[note]));
    WriteText(" ");
  }
  std::int16_t column = 2;
  WriteAt(column, kPointerRow, kPointer);
  KeyCode read = 0;
  do {
    // Written before the read, so the readout already shows the first choice while the loop waits
    // for a key.
    WriteAt(kReadoutColumn, 1, "Current Key ");
    WriteText(NoteNameText(names[key]));
    WriteText(" ");
    read = ReadKeyCode();
    MovePointer(read, column, 35, key);
  } while (!EndsSelection(read));
  if (read == ENTER_KEY) BuildKeySequence(static_cast<NoteIndex>(key), keySequence);
}

void SelectStartFret(std::int16_t& startFret) {
  int fret = 0;
  DrawFrame(1, 1, 42, 4);
  WriteAt(2, 2, "Select fret  < >                   ");
  for (int number = 0; number <= 12; ++number) {
    MoveCursor(3 * number + 2, 3);
    WriteInteger(number);
    WriteText(" ");
  }
  std::int16_t column = 2;
  WriteAt(column, kPointerRow, kPointer);
  KeyCode read = 0;
  do {
    WriteAt(kReadoutColumn, 1, "Current Fret ");
    WriteInteger(fret, 2);
    WriteText(" ");
    read = ReadKeyCode();
    MovePointer(read, column, 38, fret);
  } while (!EndsSelection(read));
  if (read == ENTER_KEY) startFret = static_cast<std::int16_t>(fret);
  // The start-fret help panel stands beside the box; the partial redraw that
  // follows does not reach it, so both go here.
  ClearArea(1, 1, 42, 4);
  ClearArea(kSmallHelpPanel);
  // The pointer stands on row 5, just below the four rows cleared above, so it has to be wiped by
  // itself.
  WriteAt(column, kPointerRow, " ");
}

void SelectMarker(MarkerStyle& marker) {
  for (;;) {
    DrawFrame(1, 7, 37, 3);
    WriteAt(2, 8, "Select Marker : (n)otes or (d)ots ");
    // Enter, Esc and other keys just ask again; either case of the letter is stored as lower case.
    const KeyCode read = ReadKeyCode();
    if (read == 'n' || read == 'N') {
      marker = 'n';
      return;
    }
    if (read == 'd' || read == 'D') {
      marker = 'd';
      return;
    }
  }
}
