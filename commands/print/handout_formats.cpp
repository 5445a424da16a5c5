/*
 * Turns a list of boards into the bytes of a PNG, PDF or HTML file. PDF and HTML go through a
 * Handout, where each board becomes its own SVG with a title and a group number; PNG draws all the
 * boards as one SVG instead. A problem reported by the PNG or PDF renderer becomes a FileFailure.
 */
#include "commands/print/handout_formats.h"

#include "base/command_frame.h"
#include "commands/print/handout_renderers.h"
#include "commands/print/renderers.h"

namespace {

// The key, kind and tuning are read from the first board and speak for the whole list; only the
// item names are compared.
std::string Heading(const std::vector<Fretboard>& boards) {
  if (boards.empty()) return "Fretolux";
  const Fretboard& first = boards.front();
  bool oneItem = true;
  for (const Fretboard& board : boards) oneItem = oneItem && board.item == first.item;
  std::string heading =
      oneItem ? first.key + " " + first.item
              : (first.kind == ItemKind::kArpeggio ? "Arpeggios in " : "Scales in ") + first.key;
  if (!first.tuning.empty()) heading += ", tuning " + first.tuning;
  return heading;
}

std::string BytesOf(const RenderedFile& file, const char* format) {
  if (!file.problem.empty())
    throw FileFailure("cannot draw the " + std::string(format) + ": " + file.problem);
  return file.bytes;
}

// Boards of one item along the neck are told apart by their frets; a
// position's title says which it is.
std::string Title(const std::vector<Fretboard>& boards, const Fretboard& board) {
  if (board.position) return PositionTitle(board);
  // The count includes the board itself, so under 2 means no other board shares its item. Two
  // boards of "Major" over 0-4 and 5-9 become "Major, frets 0-4" and "Major, frets 5-9".
  int sameItem = 0;
  for (const Fretboard& other : boards) sameItem += other.item == board.item ? 1 : 0;
  if (sameItem < 2) return board.item;
  return board.item + ", frets " + std::to_string(board.window.first) + "-" +
         std::to_string(board.window.last);
}

}  // namespace

Handout HandoutOf(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  Handout handout;
  handout.heading = Heading(boards);
  handout.paper = settings.paper;
  RenderSettings captioned = settings;
  captioned.captioned = true;
  // The positions of one item in one key and tuning are one group.
  int group = 0;
  const Fretboard* before = nullptr;
  for (const Fretboard& board : boards) {
    // Only neighbours are compared, so a group must be a run in the list: positions of items A, A,
    // B get groups 1, 1, 2. A board without a position gets 0 and ends the run.
    const bool sameItem = before != nullptr && before->position && before->item == board.item &&
                          before->key == board.key && before->tuning == board.tuning;
    if (board.position && !sameItem) ++group;
    handout.diagrams.push_back(
        {Title(boards, board), RenderSvg({board}, captioned), board.position ? group : 0});
    before = &board;
  }
  return handout;
}

std::string RenderPngBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  // Only PNG refuses an empty list; a handout without diagrams still has one page.
  if (boards.empty()) throw FileFailure("no diagram to draw as PNG: the list is empty");
  return BytesOf(RenderPng(RenderSvg(boards, settings)), "PNG");
}

std::string RenderPdfBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  return BytesOf(RenderPdf(HandoutOf(boards, settings)), "PDF");
}

std::string RenderHtmlBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  return RenderHtml(HandoutOf(boards, settings));
}
