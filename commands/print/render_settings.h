#pragma once

#include <cstddef>

#include "commands/print/handout.h"

// What a renderer needs to know besides the boards.
struct RenderSettings {
  bool colour = false;       // ansi escapes in the text formats
  std::size_t width = 0;     // the columns text may take; 0: no limit
  bool utf8 = true;          // the locale reads UTF-8; else the output is ASCII
  Paper paper = Paper::kA4;  // the pages of pdf and of html's print style sheet
  bool everyItem = false;    // --all: json one object a line, however few items the list holds
  // A handout's drawing: the page's caption above it names a position, so
  // the drawing of one has no title of its own.
  bool captioned = false;
};
