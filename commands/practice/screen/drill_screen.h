#pragma once

#include "commands/practice/screen/practice_io.h"
#include "commands/practice/screen/practice_request.h"

// A drill in time until q: a bar of clicks to count in, then a note (or a
// string's notes) a click, the current click's notes and the next's marked
// on the neck while the plucked voice plays them (or the click alone); of a
// string's notes, the one heard now is lit, moving on with the audio clock.
// Each pass through the notes is recorded in the progress file when there is
// one.
void RunDrillScreen(const PracticeRequest& request, PracticeIo& io);
bool RenderDrillWav(const PracticeRequest& request, std::string& problem);
