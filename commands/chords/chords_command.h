#pragma once

#include <ostream>

#include "base/command_environment.h"
#include "base/command_frame.h"
#include "commands/chords/chord_strum.h"

// fretolux-chords, run in-process on the companion-command frame: the
// command line in, the chord book out, and the exit status returned: 0 done,
// 1 a library that cannot be read, output that cannot be written or a chord
// with no playable voicing within the limits, 2 a bad command line or a
// chord that cannot be.

inline constexpr char CHORDS_PROGRAM[] = "fretolux-chords";

// --play strums the first voicing through `sound`; without one (a test, or
// no sound device) it is silent.
int RunChords(int argc, const char* const* argv, const CommandEnvironment& environment, std::ostream& out,
              std::ostream& err, const SoundOut& sound = nullptr);
