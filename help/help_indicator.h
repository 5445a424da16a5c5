#pragma once

#include <cstdint>

// The help flag is one byte, 1 for on and 0 for off; any byte but 0 counts as
// on, as the toggle treats it, so the indicator and the toggle always agree.
bool HelpIsOn(std::uint8_t helpFlag);
void ToggleHelp(std::uint8_t& helpFlag);

// "Help is On " or "Help is Off" at column 56, row 18, just above the menu box;
// the main loop and the editor's menus both write it.
void WriteHelpIndicator(std::uint8_t helpFlag);
