/*
 * Ties each format name to its renderer and traits in one table, which both the lookup and the
 * list of choices read, so a new row reaches both.
 */
#include "commands/print/output_formats.h"

#include <array>

#include "base/text_words.h"
#include "commands/print/handout_formats.h"
#include "commands/print/renderers.h"

namespace {

std::string Text(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  return RenderTextBoards(boards, settings);
}

// Traits not set in a row keep the defaults of OutputFormat, which are all false. The third value
// in the svg row is drawsNoBoards.
constexpr std::array kFormats{
    OutputFormat{"text", Text},
    // The text in colour: print_request colours it unless --color never.
    OutputFormat{"ansi", Text},
    OutputFormat{"svg", RenderSvg, true},
    OutputFormat{"json", RenderJsonBoards},
    OutputFormat{.name = "png", .render = RenderPngBoards, .drawsNoBoards = true, .binary = true},
    OutputFormat{
        .name = "pdf", .render = RenderPdfBoards, .drawsNoBoards = true, .binary = true, .paged = true},
    OutputFormat{.name = "html", .render = RenderHtmlBoards, .drawsNoBoards = true, .paged = true},
};

}  // namespace

// Names match exactly, case included. The pointer leads into the constant table, so it stays valid
// and must not be freed.
const OutputFormat* FindOutputFormat(std::string_view name) {
  for (const OutputFormat& format : kFormats)
    if (format.name == name) return &format;
  return nullptr;
}

std::string OutputFormatChoices() {
  return ChoiceList(kFormats, [](const OutputFormat& format) { return std::string(format.name); });
}
