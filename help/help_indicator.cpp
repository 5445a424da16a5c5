#include "help/help_indicator.h"

#include "screen/console/screen_helpers.h"

bool HelpIsOn(std::uint8_t helpFlag) { return helpFlag != 0; }

void ToggleHelp(std::uint8_t& helpFlag) { helpFlag = HelpIsOn(helpFlag) ? 0 : 1; }

// Both texts are 11 characters, so each overwrites the other exactly.
void WriteHelpIndicator(std::uint8_t helpFlag) {
  WriteAt(56, 18, HelpIsOn(helpFlag) ? "Help is On " : "Help is Off");
}
