#pragma once

#include <string>

#include "commands/practice/screen/practice_io.h"

// The progress summary on the full screen: its text (as SummaryText gives
// it) in the rows above the keys, PgUp and PgDn or the arrows to move
// through a longer one, q to leave.
void RunProgressScreen(const std::string& summary, PracticeIo& io);
