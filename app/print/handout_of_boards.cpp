/*
 * Builds a handout with one diagram for each board, titled with the item's name alone. The heading
 * takes its key, kind and tuning from the first board, and names the item only when every board
 * shows the same one.
 */
#include "app/print/handout_of_boards.h"

#include "app/print/renderers.h"

namespace {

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

}  // namespace

Handout HandoutOf(const std::vector<Fretboard>& boards, Paper paper) {
  Handout handout;
  handout.heading = Heading(boards);
  handout.paper = paper;
  // Each board goes to RenderSvg in a list of its own, so every diagram is a separate SVG
  // document.
  for (const Fretboard& board : boards) handout.diagrams.push_back({board.item, RenderSvg({board})});
  return handout;
}
