#include "editor/dialogues.h"

#include <string>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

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

void OfferRename(const NameString& shownName, NameString& name) {
  DrawFrame(45, 19, 23, 6);
  WriteAt(46, 20, "Do you wish to rename");
  WriteAt(46, 21, NameText(shownName));
  WriteAt(46, 22, "Y or N ? ");
  if (!AskYesNo()) return;
  DrawFrame(45, 19, 23, 6);
  WriteAt(46, 20, "Enter the new name");
  WriteAt(46, 21, "for this item.   ");
  EnterName(46, name);
}

bool ConfirmDeletion(const NameString& name) {
  DrawFrame(45, 19, 22, 6);
  WriteAt(46, 20, "Are you sure you");
  WriteAt(46, 21, "wish to delete");
  WriteAt(46, 22, NameText(name));
  WriteAt(46, 23, "Y or N ");
  return AskYesNo();
}
