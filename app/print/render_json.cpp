/*
 * Turns boards into JSON text. The ordered variant of the library's type keeps keys in the order
 * they are assigned, so the order of the statements is the order of the output. One board is
 * spread over indented lines; several become one compact object a line, and none gives an empty
 * string.
 */
#include <nlohmann/json.hpp>

#include "app/print/renderers.h"

std::string RenderJson(const Fretboard& board, int indent) {
  nlohmann::ordered_json json;
  json["item"] = board.item;
  json["kind"] = board.kind == ItemKind::kArpeggio ? "arpeggio" : "scale";
  json["key"] = board.key;
  json["tuning"] = {{"name", board.tuning}, {"strings", board.strings}};
  json["frets"] = {board.window.first, board.window.last};
  json["notes"] = board.notes;
  json["intervals"] = board.intervals;
  // Set to an array up front, so a board without positions writes [] and the key is still there.
  json["positions"] = nlohmann::ordered_json::array();
  for (const Position& p : board.positions)
    json["positions"].push_back({{"string", p.string},
                                 {"fret", p.fret},
                                 {"note", p.note},
                                 {"interval", p.interval},
                                 {"root", p.root}});
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
  // throw.
  return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string RenderJsonBoards(const std::vector<Fretboard>& boards) {
  if (boards.size() == 1) return RenderJson(boards.front(), 2);
  std::string out;
  for (const Fretboard& board : boards) out += RenderJson(board, -1);
  return out;
}
