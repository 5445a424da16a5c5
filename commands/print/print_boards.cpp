/*
 * Turns a checked request into boards. One FretboardRequest takes the tuning and drawing choices
 * once, and draw then fills in each item and appends its boards, so the output keeps the order of
 * the items.
 */
#include "commands/print/print_boards.h"

#include "base/command_frame.h"
#include "commands/print/find_entries.h"

std::vector<Fretboard> DrawBoards(const PrintRequest& request, const PrintLibrary& library,
                                  const LibrarySpellings& spellings, std::vector<std::string>& warnings) {
  FretboardRequest board;
  // An instrument takes precedence: the tuning name is not looked up when one is set.
  if (request.instrument != nullptr) {
    board.tuning = InstrumentTuning(*request.instrument);
  } else {
    const FoundTuning tuning = FindTuningByName(library, spellings, request.tuning);
    if (!tuning.warning.empty()) warnings.push_back(tuning.warning);
    board.tuning = tuning.tuning;
  }
  board.key = request.drawing.key;
  board.window = request.drawing.window;
  board.labels = request.drawing.labels;
  board.spelling = request.drawing.spelling;
  board.leftHanded = request.drawing.leftHanded;
  std::vector<Fretboard> boards;
  // With --all an item without the positions asked for is left out.
  const auto draw = [&](const ItemRecord& item, ItemKind kind) {
    board.item = item;
    board.kind = kind;
    // Assigned for each item, even when there is no written formula, so the spelling of the item
    // before never carries over.
    board.formula = WrittenFormulaOf(spellings, item, kind);
    if (!request.positions) {
      boards.push_back(BuildFretboard(board));
      return;
    }
    // One item may add several boards here, or none under --all.
    const std::vector<Fretboard> drawn = DrawPositionBoards(board, *request.positions, request.all);
    boards.insert(boards.end(), drawn.begin(), drawn.end());
  };
  if (!request.all) {
    // The words together first (Minor pentatonic, unquoted), else each NAME
    // its own item, in the order given, for one handout.
    std::vector<FoundItem> items;
    try {
      items.push_back(FindItemByName(library, request.name, request.arpeggio));
    } catch (const CommandFailure&) {
      // With a single name the first failure is the answer. With two or more it is dropped, and a
      // name that cannot be found throws its own failure from the loop below, before anything is
      // drawn.
      if (request.names.size() < 2) throw;
      for (const std::string& name : request.names)
        items.push_back(FindItemByName(library, name, request.arpeggio));
    }
    for (const FoundItem& item : items) {
      if (!item.note.empty()) warnings.push_back(item.note);
      draw(*item.record, item.kind);
    }
    return boards;
  }
  const ItemList& items = request.arpeggio ? library.arpeggios : library.scales;
  const int count = request.arpeggio ? library.arpeggioCount : library.scaleCount;
  // Library slots count from 1, so the last one is count itself.
  for (int slot = 1; slot <= count; ++slot)
    draw(items[slot], request.arpeggio ? ItemKind::kArpeggio : ItemKind::kScale);
  return boards;
}
