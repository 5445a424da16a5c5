#include "app/help/help_panels.h"
// Placeholder until the help panels land.
void ShowMainHelp(KeyCode) {}
void ShowItemEditHelp(KeyCode) {}
void ShowTuningEditHelp(KeyCode) {}
