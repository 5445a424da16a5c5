#pragma once

#include <string>
#include <vector>

#include "app/print/fretboard.h"

// The four outputs of fretolux-print. Each returns whole lines.

// The notes line, a blank line, one row per string (open-string label, then
// a cell per fret of the window), a row of fret numbers and one of inlays.
// Text marks the root "(F)"; ansi shows it bold in a colour of its own.
std::string RenderText(const Fretboard& board, bool ansi);
// Several boards, a blank line between two.
std::string RenderTextBoards(const std::vector<Fretboard>& boards, bool ansi);

// One standalone SVG document; several boards are stacked top to bottom.
std::string RenderSvg(const std::vector<Fretboard>& boards);

// One JSON object; `indent` < 0 writes it on one line.
std::string RenderJson(const Fretboard& board, int indent);
// One board indented, several as one object a line.
std::string RenderJsonBoards(const std::vector<Fretboard>& boards);
