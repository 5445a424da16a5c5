#pragma once

#include "commands/practice/screen/practice_io.h"
#include "commands/practice/screen/practice_request.h"

// The practice program on the screen: the mode asked for, or the first
// screen that offers the modes, until q there. The status to end with.
int RunPracticeScreen(const PracticeRequest& request, PracticeIo& io);

// The request's sound into its WAV file, no screen; the status and, on a
// failure, the one line to say.
int RenderPracticeWav(const PracticeRequest& request, std::string& problem);
