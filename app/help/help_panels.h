/*
 * Each call draws the help panel for one menu key.
 */
#pragma once

#include "music/model/music_model.h"

void ShowMainHelp(KeyCode key);
void ShowItemEditHelp(KeyCode key);
void ShowTuningEditHelp(KeyCode key);
