/*
 * Turns one drawing request into a board for each playing position of its item. The positions
 * engine is asked for the item in the request's key on the tuning's open strings. Each position
 * found then gets its own copy of the request with a fitted fret window, and the board built from
 * it is filtered against the position's places. Refusals and position numbers beyond the count
 * become either a usage failure or an empty result.
 */
#include "commands/print/print_positions.h"

#include <algorithm>
#include <string>

#include "base/command_frame.h"
#include "commands/print/print_library.h"

namespace {

ShownPosition Shown(const FretPosition& position) {
  ShownPosition shown;
  shown.number = position.number;
  shown.of = position.of;
  shown.system = std::string(PositionSystemName(position.system));
  shown.first = position.first;
  shown.last = position.last;
  shown.stretch = position.stretch;
  // A shape of 0 means the position has none, so the field keeps its default.
  if (position.shape != 0) shown.shape = std::string(1, position.shape);
  shown.notesPerString = position.notesPerString;
  return shown;
}

// The engine counts strings from the lowest; the boards from the top row.
const PositionPlace* InPosition(const FretPosition& position, const Position& place, int strings) {
  // On six strings, board row 1 is engine string 6 and row 6 is engine string 1.
  const int lowestFirst = strings + 1 - place.string;
  const auto found =
      std::find_if(position.places.begin(), position.places.end(),
                   [&](const PositionPlace& p) { return p.string == lowestFirst && p.fret == place.fret; });
  return found == position.places.end() ? nullptr : &*found;
}

Fretboard PositionBoard(const FretboardRequest& request, const FretPosition& position, bool context) {
  // Context takes a fret more on either side, where the neck has one.
  const int around = context ? 1 : 0;
  FretboardRequest fitted = request;
  // Frets 5 to 8 give the window 5-8, or 4-9 with context. A position on fret 0 alone gives 0-1,
  // since the end is taken at least one fret past the start. Both ends are clamped to the neck.
  fitted.window = {std::max(0, position.first - around),
                   std::min(HIGHEST_FRET, std::max(position.last, position.first + 1) + around)};
  Fretboard board = BuildFretboard(fitted);
  board.position = Shown(position);
  std::vector<Position> kept;
  for (Position& place : board.positions) {
    // The window can hold notes of the item that the position does not play. These are marked
    // outside, and stay on the board only with context.
    const PositionPlace* played = InPosition(position, place, request.tuning.notes.count);
    place.outside = played == nullptr;
    place.stretch = played != nullptr && played->stretch;
    if (!place.outside || context) kept.push_back(place);
  }
  board.positions = kept;
  return board;
}

}  // namespace

std::vector<Fretboard> DrawPositionBoards(const FretboardRequest& request, const PositionChoices& choices,
                                          bool leaveOut) {
  const OpenStrings strings = OpenStringsOf(request.tuning.notes);
  const std::string system(PositionSystemName(choices.system));
  const std::string item = ShownName(request.item.name);
  const std::string tuning = request.tuning.name.empty() ? std::string("this tuning") : request.tuning.name;
  const PositionsFound found =
      FindPositions(ItemInKeyOf(request.item, request.key.note), strings, choices.system);
  std::vector<Fretboard> boards;
  if (!found.refusal.empty()) {
    // In standard tuning a CAGED refusal concerns this item alone, so it can be skipped quietly.
    // In another tuning it is still raised.
    if (leaveOut && (choices.system != PositionSystem::kCaged || IsStandardTuning(strings))) return boards;
    throw UsageFailure("no " + system + " positions of " + item + " in " + tuning + ": " + found.refusal +
                       "; use " + PositionSystemChoices(", ", " or ", choices.system));
  }
  const int of = static_cast<int>(found.positions.size());
  // With `only` at 0 this test can't hold, so a request for every position passes.
  if (choices.only > of) {
    if (leaveOut) return boards;
    throw UsageFailure("no position " + std::to_string(choices.only) + ": " + item + " has " +
                       std::to_string(of) + " " + system + " positions");
  }
  for (const FretPosition& position : found.positions)
    if (choices.only == 0 || position.number == choices.only)
      boards.push_back(PositionBoard(request, position, choices.context));
  return boards;
}
