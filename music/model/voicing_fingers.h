#pragma once

#include <array>
#include <optional>

#include "music/model/fret_shape.h"

// Which finger of the fretting hand stops each string of a chord shape.
//
// The rule, as chord books finger their shapes: the first finger takes the
// lowest fret stopped, and each finger after it the next fret up, so notes
// are given fingers 1 to 4 in order of fret, then of string from the lowest;
// a note takes the finger of its fret's distance above the lowest (fret + 1
// - lowest) unless an earlier note holds it or the notes still to come need
// it, and then the next free one. The first finger lies flat across strings
// (a barre) only where the shape needs it, that is where it has more
// fretted notes than four fingers: across the strings stopped at the lowest
// fret, from the lowest of them to the highest, and never across a string
// between its ends that is open, muted or below it. Of several such runs it
// takes the one that holds the most notes. A barre counts one finger.

inline constexpr int MOST_FINGERS = 4;

struct Barre {
  int fret = 0;        // the lowest fret stopped
  int lowString = 0;   // 0 the lowest string
  int highString = 0;  // inclusive
};

struct Fingering {
  std::array<int, MOST_STRINGS> fingers{};  // 1..4 per string, 0 open or muted
  std::optional<Barre> barre;
  int fingersUsed = 0;  // a barre counting one; above MOST_FINGERS where it cannot be played
};

Fingering FingerShape(const FretShape& shape);
