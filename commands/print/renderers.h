#pragma once

#include <string>
#include <vector>

#include "commands/print/fretboard.h"
#include "commands/print/render_settings.h"

// The outputs of fretolux-print. Each returns whole lines.

// The notes line, a blank line, one row per string (open-string label, then
// a cell per fret of the window), a row of fret numbers and one of inlays;
// a window wider than settings.width comes as runs of frets one under the
// other. Text marks the root "(F)"; in colour it is bold red.
std::string RenderText(const Fretboard& board, const RenderSettings& settings);
// Several boards, a blank line between two.
std::string RenderTextBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings);

// One standalone SVG document; several boards are stacked top to bottom.
std::string RenderSvg(const std::vector<Fretboard>& boards, const RenderSettings& settings);

// One JSON object; `indent` < 0 writes it on one line; `ascii` escapes
// every other character.
std::string RenderJson(const Fretboard& board, int indent, bool ascii);
// One board indented, several as one object a line.
std::string RenderJsonBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings);
