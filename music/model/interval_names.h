#pragma once

#include <string>

#include "music/model/spelling.h"

// The name of the interval between two notes, as a theory book gives it.

// From `lower` up to `upper` by their letters and accidentals: "major
// third" (C E), "augmented second" (C D#), "diminished fifth" (C Gb).
std::string IntervalName(const SpelledNote& lower, const SpelledNote& upper);

// `upper` spelled above `lower` by the plain name of the distance in the
// interval table (intervals.h): the minor and major seconds, thirds, sixths
// and sevenths, the perfect fourth and fifth, the augmented fourth; where
// the distance's other name (the diminished fifth, the augmented second or
// fifth) has the note with fewer accidentals, that one.
SpelledNote PlainIntervalNote(const SpelledNote& lower, NoteIndex upper);
