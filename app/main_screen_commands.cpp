/*
 * Carries out simple main-screen commands on the console and the name tables. Both colour schemes
 * set their colours before clearing the window and leave it without menu or diagram, so the caller
 * has to draw everything again.
 */
#include "app/main_screen_commands.h"

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

void SetInverseColours() {
  SetBackground(15);
  SetTextColour(0);
  ClearWindow();
}

void SetNormalColours() {
  SetTextColour(7);
  SetBackground(0);
  ClearWindow();
}

void ShowMainMenu() {
  DrawFrame(kMenuBox);
  WriteAt(2, 20, "Select option");
  WriteAt(2, 21, "s   Set current scale     a   Set current Arpeggio  F1 Help");
  WriteAt(2, 22, "k   Set current key       t   Change tuning         p  Play");
  WriteAt(2, 23, "d   Show Notes or Dots    i/I Change colours        m  Modify Items");
  WriteAt(2, 24, "q   Quit                  c   Switch between #/b    f  Set start fret");
}

// Exchanges the contents, so a second call restores the first state.
void SwapNoteNames(NoteNameTable& currentNames, NoteNameTable& alternateNames) {
  const NoteNameTable temporary = currentNames;
  currentNames = alternateNames;
  alternateNames = temporary;
}
