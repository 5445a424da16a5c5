#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commands/chords/chord_sheet.h"

// The sheet for people (chord boxes side by side, `width` columns, ANSI
// colour where `colour`), for scripts (JSON) and for pages (SVG, each box a
// group a style sheet can restyle).
std::string RenderChordsText(const ChordSheet& sheet, std::size_t width, bool colour);
std::string RenderChordsJson(const ChordSheet& sheet);
std::string RenderChordsSvg(const ChordSheet& sheet);
// One box as a standalone SVG document, for the handouts (PDF, HTML).
std::string RenderChordBoxSvg(const ChordBox& box, bool leftHanded);
// The boxes a sheet shows: a chord's, or the first voicing of each chord of a key.
std::vector<ChordBox> SheetBoxes(const ChordSheet& sheet);

// A few words on what a voicing's rank is made of: "3 fingers, 1 muted".
std::string CostWords(const VoicingCost& cost);

// The rows of fret grid a box shows: from its first fret (1 where the shape
// fits under the nut), at least the span.
struct BoxWindow {
  int first = 1;
  int rows = 4;
  bool nut = true;
};
BoxWindow WindowOf(const Voicing& voicing);
