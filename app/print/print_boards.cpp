/*
 * Resolves the tuning once, fills one FretboardRequest with the choices that all boards share, and
 * then changes only the item and its kind for each drawing. The draw lambda appends to the result,
 * so boards keep library order under --all.
 */
#include "app/print/print_boards.h"

#include "app/print/find_entries.h"

std::vector<Fretboard> DrawBoards(const PrintRequest& request, const PrintLibrary& library) {
  const FoundTuning tuning = FindTuningByName(library, request.tuning);
  FretboardRequest board;
  board.key = request.drawing.key;
  board.tuning = tuning.record;
  board.tuningName = tuning.name;
  board.window = request.drawing.window;
  board.labels = request.drawing.labels;
  board.spelling = request.drawing.spelling;
  board.leftHanded = request.drawing.leftHanded;
  std::vector<Fretboard> boards;
  // With --all an item without the positions asked for is left out.
  const auto draw = [&boards, &request](const FretboardRequest& one) {
    if (!request.positions) {
      boards.push_back(BuildFretboard(one));
      return;
    }
    // One item can add several boards here, or none; request.all is passed on so that a missing
    // position can be treated differently for a single named item.
    const std::vector<Fretboard> drawn = DrawPositionBoards(one, *request.positions, request.all);
    boards.insert(boards.end(), drawn.begin(), drawn.end());
  };
  if (!request.all) {
    const FoundItem item = FindItemByName(library, request.name, request.arpeggio);
    board.item = *item.record;
    board.kind = item.kind;
    draw(board);
    return boards;
  }
  const ItemList& items = request.arpeggio ? library.arpeggios : library.scales;
  const int count = request.arpeggio ? library.arpeggioCount : library.scaleCount;
  board.kind = request.arpeggio ? ItemKind::kArpeggio : ItemKind::kScale;
  // Slots run from 1 to count, so an empty list gives no boards.
  for (int slot = 1; slot <= count; ++slot) {
    board.item = items[slot];
    draw(board);
  }
  return boards;
}
