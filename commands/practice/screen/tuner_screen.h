#pragma once

#include "commands/practice/screen/practice_io.h"
#include "commands/practice/screen/practice_request.h"

// The tuning the tuner reads against; throws DrillProblem (one line) for a
// tuning or an instrument that is no such thing.
PreparedTuner PrepareTuner(const TunerOptions& options);

// The tuner until q: the note heard, the nearest string of the tuning and
// how far from it on a meter, in tune within the tolerance. With nothing to
// listen to it says why and waits for q.
void RunTunerScreen(const PracticeRequest& request, const PreparedTuner& tuner, PracticeIo& io);
