#pragma once

#include <cstdint>
#include <string>

#include "app/app_state.h"
#include "music/console/diagram.h"

// What the options of the screen do to the main loop's state and its
// diagram; with every option off none of it changes a thing.

// The item has no positions in the chosen system (caged for an item without
// the shapes): the notes line gives the engine's reason.
inline constexpr std::int16_t kPositionsRefused = -1;

// r and E: position 0 is the whole neck, as without the option; the steps
// wrap round through it. The start fret follows the position.
void StepPosition(AppState& state, int step);

// The key selector's names: with --spelling key, each key as KeyNameFor
// writes it for the current item; else the current table.
NoteNameTable KeySelectorNames(const AppState& state);

// d with interval labels: names, dots, intervals, and round again.
MarkerStyle NextMarker(MarkerStyle marker);

// The diagram as the options draw it, with the text of the position shown.
struct ShownDiagram {
  DiagramOptions options;
  std::string positionText;
};

ShownDiagram DiagramFor(const AppState& state);
