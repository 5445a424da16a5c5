#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/print/fretboard.h"
#include "commands/print/render_settings.h"

// The output formats of fretolux-print, one row each. A format renders every
// board of a request into one output (text, or the bytes of a file); adding
// a format is adding its renderer in a file of its own and a row to the
// table in output_formats.cpp.

using RenderBoards = std::string (*)(const std::vector<Fretboard>& boards, const RenderSettings& settings);

struct OutputFormat {
  std::string_view name;
  RenderBoards render = nullptr;
  // Drawn even when the request holds no board (an empty picture).
  bool drawsNoBoards = false;
  // Bytes no terminal should be sent.
  bool binary = false;
  // Laid out on pages, so --paper means something.
  bool paged = false;
};

// The format named `name`, or null.
const OutputFormat* FindOutputFormat(std::string_view name);
// "text, ansi, svg or json": every name, for help and messages.
std::string OutputFormatChoices();
