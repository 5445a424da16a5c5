/*
 * Declares the shell's free functions; SwapNoteNames can change both tables passed in.
 */
#pragma once

#include "music/model/music_model.h"

void SetInverseColours();
void SetNormalColours();
void ShowMainMenu();
void SwapNoteNames(NoteNameTable& currentNames, NoteNameTable& alternateNames);
