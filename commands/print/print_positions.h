#pragma once

#include <vector>

#include "commands/print/fretboard.h"
#include "music/model/positions.h"

// --positions: one board per position of an item, each in a window fitted
// to it, with only the position's notes or, for context, the rest faint.
struct PositionChoices {
  PositionSystem system = PositionSystem::kNotesPerString;
  int only = 0;  // 0 for every position
  bool context = false;
};

// The boards of `request`'s item. A system that does not apply, or a
// position the item does not have, throws a usage CommandFailure, unless
// `leaveOut` is set (--all): then the item has no boards. A tuning that
// CAGED does not apply to is refused either way.
std::vector<Fretboard> DrawPositionBoards(const FretboardRequest& request, const PositionChoices& choices,
                                          bool leaveOut);
