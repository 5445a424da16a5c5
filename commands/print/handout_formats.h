#pragma once

#include <string>
#include <vector>

#include "commands/print/fretboard.h"
#include "commands/print/handout.h"
#include "commands/print/output_formats.h"

// The diagrams of a request as a handout: each board drawn alone by the SVG
// renderer and titled with its item's name; the heading names the item, or
// the list with --all, with the key and the tuning; the pages' paper and
// the drawings' settings are the request's.
Handout HandoutOf(const std::vector<Fretboard>& boards, const RenderSettings& settings);

// The rows of png, pdf and html in the table of output formats. A drawing
// that cannot be made throws a file CommandFailure, as does a PNG of no board.
std::string RenderPngBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings);
std::string RenderPdfBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings);
std::string RenderHtmlBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings);
