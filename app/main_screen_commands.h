#pragma once

// The main screen's own commands: the colour schemes, the menu box and the
// swap of the sharp and flat names.

#include "music/model/music_model.h"

void SetInverseColours();
void SetNormalColours();
void ShowMainMenu();
void SwapNoteNames(NoteNameTable& currentNames, NoteNameTable& alternateNames);
