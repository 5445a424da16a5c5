/*
 * Maps a format name to the function that renders boards in it, through one constant table that
 * serves both the lookup and the list of choices. A new row is thus found and offered without
 * further changes.
 */
#include "app/print/output_formats.h"

#include <array>

#include "app/print/renderers.h"

namespace {

std::string Text(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  return RenderTextBoards(boards, settings);
}

// -f ansi is the text in colour, whatever --color says.
std::string Ansi(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  RenderSettings coloured = settings;
  coloured.colour = true;
  return RenderTextBoards(boards, coloured);
}

constexpr std::array kFormats{
    OutputFormat{"text", Text},
    OutputFormat{"ansi", Ansi},
    OutputFormat{"svg", RenderSvg, true},
    OutputFormat{"json", RenderJsonBoards},
};

}  // namespace

const OutputFormat* FindOutputFormat(std::string_view name) {
  for (const OutputFormat& format : kFormats)
    if (format.name == name) return &format;
  return nullptr;
}

// The last name is joined with " or ", the others with commas: "text, ansi, svg or json".
std::string OutputFormatChoices() {
  std::string out;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (i > 0) out += i + 1 == kFormats.size() ? " or " : ", ";
    out += kFormats[i].name;
  }
  return out;
}
