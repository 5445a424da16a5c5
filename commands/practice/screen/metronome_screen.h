#pragma once

#include "commands/practice/screen/practice_io.h"
#include "commands/practice/screen/practice_request.h"

// The metronome on the full screen until q (or Esc): the beat large, the
// bar's accents, the tempo trainer, and its keys.
void RunMetronomeScreen(const PracticeRequest& request, PracticeIo& io);

// The same clicks into a WAV file of request.seconds, as the screen would
// play them from its start (the trainer's steps included).
bool RenderMetronomeWav(const PracticeRequest& request, std::string& problem);
