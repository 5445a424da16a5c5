/*
 * Turns boards into JSON text. RenderJson builds one ordered object, so its keys come out in the
 * order they are assigned here, and ends it with a newline. RenderJsonBoards picks the form: a
 * lone board is indented, while a list is written as one compact object a line.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "commands/print/renderers.h"

std::string RenderJson(const Fretboard& board, int indent, bool ascii) {
  nlohmann::ordered_json json;
  json["item"] = board.item;
  json["kind"] = board.kind == ItemKind::kArpeggio ? "arpeggio" : "scale";
  json["key"] = board.key;
  // Lowest string first, as a tuning is written; the positions number the
  // strings from the top row, the highest string, as players do.
  const std::vector<std::string> lowestFirst(board.strings.rbegin(), board.strings.rend());
  // A braced list of pairs that each start with a string becomes an object, so this gives "name"
  // and "strings" as keys, and "nuts" can be added below.
  json["tuning"] = {{"name", board.tuning}, {"strings", lowestFirst}};
  // The banjo's short fifth string: the fret each string starts at.
  if (std::any_of(board.nuts.begin(), board.nuts.end(), [](int nut) { return nut > 0; }))
    json["tuning"]["nuts"] = std::vector<int>(board.nuts.rbegin(), board.nuts.rend());
  json["frets"] = {board.window.first, board.window.last};
  json["notes"] = board.notes;
  json["intervals"] = board.intervals;
  if (board.position) {
    const ShownPosition& shown = *board.position;
    json["position"] = {{"number", shown.number},
                        {"of", shown.of},
                        {"system", shown.system},
                        {"frets", {shown.first, shown.last}},
                        {"stretch", shown.stretch}};
    if (!shown.shape.empty()) json["position"]["shape"] = shown.shape;
    if (shown.notesPerString > 0) json["position"]["notes_per_string"] = shown.notesPerString;
  }
  // Made an array up front, so a board without positions still gives [] here.
  json["positions"] = nlohmann::ordered_json::array();
  for (const Position& p : board.positions) {
    nlohmann::ordered_json place = {{"string", p.string},     {"fret", p.fret}, {"note", p.note},
                                    {"interval", p.interval}, {"root", p.root}, {"degree", p.degree}};
    // Written as true or false once a position is shown; without one the key is absent, unlike
    // "stretch", which appears only when true.
    if (board.position) place["outside"] = p.outside;
    if (p.stretch) place["stretch"] = true;
    json["positions"].push_back(place);
  }
  // An indent of -1 gives a single line. The replace handler puts U+FFFD in place of invalid
  // UTF-8, where the default handler would throw.
  return json.dump(indent, ' ', ascii, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string RenderJsonBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  // With everyItem set even one board takes the compact form. An empty list gives an empty string.
  if (boards.size() == 1 && !settings.everyItem) return RenderJson(boards.front(), 2, !settings.utf8);
  std::string out;
  for (const Fretboard& board : boards) out += RenderJson(board, -1, !settings.utf8);
  return out;
}
