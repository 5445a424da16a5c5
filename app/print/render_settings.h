#pragma once

#include <cstddef>

// What a renderer needs to know besides the boards.
struct RenderSettings {
  bool colour = false;    // ansi escapes in the text formats
  std::size_t width = 0;  // the columns text may take; 0: no limit
  bool utf8 = true;       // the locale reads UTF-8; else the output is ASCII
};
