#pragma once

#include "music/model/music_model.h"
#include "music/model/spelling.h"

// The name of an open string whose tuning wrote no spelling: the one fixed
// table players read, C C# D Eb E F F# G Ab A Bb B, with no double
// accidental and none of Cb, Fb, E# or B#. A string keeps this name in every
// key; only a marker on it takes the item's spelling.
SpelledNote StringName(NoteIndex note);
