/*
 * Draws boards as rows of characters, plain or with terminal colours. For each string a row is put
 * together from one cell per fret and the wires between, and the rows of fret numbers and inlays
 * go through the same routine with blanks for wires, which keeps the columns in line. Cells share
 * one visible width, and a left-handed board reverses the order of the pieces, not the text inside
 * them.
 */
#include <algorithm>
#include <cctype>

#include "app/print/renderers.h"

namespace {

// Just holds a two-character name in brackets, such as (F#).
constexpr std::size_t kCellWidth = 4;
constexpr std::size_t kLabelWidth = 3;
constexpr char kPlainColour[] = "\x1b[36m";
constexpr char kRootColour[] = "\x1b[1;31m";
constexpr char kOutsideColour[] = "\x1b[2m";
constexpr char kReset[] = "\x1b[0m";

// The nut is the wire after the open string.
std::string Wire(int fret) { return fret == 0 ? "||" : "|"; }

// Only ever lengthens: text already wider than the column is kept whole and pushes the rest of the
// row along.
std::string Padded(std::string text, std::size_t width, char fill) {
  if (text.size() < width) text.append(width - text.size(), fill);
  return text;
}

// A note outside the position shown: dim in ansi; in plain text its name in
// lower case and a root without brackets, an interval or a dot as ".".
std::string OutsideMark(const Fretboard& board, const Position& position, bool ansi) {
  if (ansi || board.labels == LabelStyle::kNames) {
    std::string text = MarkerText(board, position);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    if (!ansi)
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  return ".";
}

// A plain F becomes -F-- and a root F becomes (F)-, its bracket taking the place of the leading
// dash.
std::string Cell(const Fretboard& board, const Position* position, bool ansi) {
  if (position == nullptr) return std::string(kCellWidth, '-');
  std::string text = MarkerText(board, *position);
  if (text.empty()) text = "o";
  if (position->outside) text = OutsideMark(board, *position, ansi);
  // Padding is counted from the text alone, since the escapes take up no columns: F# gets 3 - 2 =
  // 1 dash. The min keeps the unsigned subtraction from wrapping on longer text.
  if (ansi)
    return "-" +
           std::string(position->outside ? kOutsideColour
                       : position->root  ? kRootColour
                                         : kPlainColour) +
           text + kReset + std::string(kCellWidth - 1 - std::min(kCellWidth - 1, text.size()), '-');
  return Padded(position->root && !position->outside ? "(" + text + ")" : "-" + text, kCellWidth, '-');
}

// Returns the first match or null for an empty cell. The pointer leads into the board's own
// positions and is good only while those stay unchanged.
const Position* PositionAt(const Fretboard& board, int string, int fret) {
  for (const Position& p : board.positions)
    if (p.string == string && p.fret == fret) return &p;
  return nullptr;
}

void TrimRight(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// One row: the label, then per fret its cell and the wire after it, mirrored
// for a left hand so the nut comes on the right and the label beyond it.
template <typename CellOf>
std::string Row(const Fretboard& board, const std::string& label, CellOf cellOf, bool wires) {
  const FretWindow& w = board.window;
  const auto wire = [wires](int fret) { return wires ? Wire(fret) : std::string(Wire(fret).size(), ' '); };
  // A window past the open string needs the wire on the near side of its first fret; one from 0
  // starts with the open cell instead. For frets 0 to 2 on an E string with root F, the row is "
  // E -E--||(F)-|----|", and left-handed "|----|(F)-||-E-- E".
  const std::string lead = w.first > 0 ? (wires ? "|" : " ") : "";
  std::string row;
  if (!board.leftHanded) {
    row = std::string(kLabelWidth - std::min(kLabelWidth, label.size()), ' ') + label + " " + lead;
    for (int fret = w.first; fret <= w.last; ++fret) row += cellOf(fret) + wire(fret);
  } else {
    for (int fret = w.last; fret >= w.first; --fret) row += wire(fret) + cellOf(fret);
    row += lead + " " + label;
  }
  TrimRight(row);
  return row;
}

}  // namespace

std::string RenderText(const Fretboard& board, bool ansi) {
  std::string out = board.position ? PositionTitle(board) + "\n" : "";
  out += NotesLine(board) + "\n\n";
  for (int s = 1; s <= STRING_COUNT; ++s) {
    const auto cell = [&](int fret) { return Cell(board, PositionAt(board, s, fret), ansi); };
    out += Row(board, board.strings[static_cast<std::size_t>(s - 1)], cell, true) + "\n";
  }
  // The leading blank puts the number under the note name, which also starts in a cell's second
  // column.
  const auto number = [](int fret) { return Padded(" " + std::to_string(fret), kCellWidth, ' '); };
  out += Row(board, "", number, false) + "\n";
  const auto inlay = [](int fret) {
    return Padded(HasDoubleInlay(fret) ? " **" : HasInlay(fret) ? " *" : "", kCellWidth, ' ');
  };
  out += Row(board, "", inlay, false) + "\n";
  return out;
}

std::string RenderTextBoards(const std::vector<Fretboard>& boards, bool ansi) {
  std::string out;
  for (const Fretboard& board : boards) out += (out.empty() ? "" : "\n") + RenderText(board, ansi);
  return out;
}
