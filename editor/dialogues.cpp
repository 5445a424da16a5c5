#include "editor/dialogues.h"

#include <string>

#include "screen/console.h"
#include "screen/screen_helpers.h"

void EnterName(std::int16_t column, NameString& name) {
  OpenInputLine(column, 22);
  std::string line;
  // The line end scrolls the one-row window blank, so an empty line leaves
  // nothing behind and the next try starts at the window's first column.
  do {
    line = ReadLine(NAME_CAPACITY);
  } while (line.empty());
  ResetWindow();
  name = MakeName(line);
}

bool AskYesNo() {
  for (;;) {
    const KeyCode key = ReadKeyCode();
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}
