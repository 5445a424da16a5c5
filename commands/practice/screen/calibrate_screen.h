#pragma once

#include "commands/practice/screen/practice_io.h"
#include "commands/practice/screen/practice_request.h"

// The loop-back calibration on the screen: eight clicks played and heard
// back, the latency said in milliseconds with the option that sets it.
// Space measures again; q leaves.
void RunCalibrateScreen(const PracticeRequest& request, PracticeIo& io);

// Where the clicks of a measurement fall on the screen's clock: the first a
// second after `start`, then one every LOOPBACK_SPACING_MS.
SampleTime LoopbackClickAt(SampleTime start, int click);
