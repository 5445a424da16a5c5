#pragma once

#include <cstdint>

#include "music/music_model.h"

// Reads a name of 1..20 characters in the 20-column input line at column, row
// 22; the caller has drawn the box and its prompts.
void EnterName(std::int16_t column, NameString& name);

// Waits for Y, y, N or n and drops every other key; true means yes.
bool AskYesNo();
