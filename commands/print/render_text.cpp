#include <algorithm>
#include <cctype>

#include "commands/print/printed_text.h"
#include "commands/print/renderers.h"

namespace {

constexpr std::size_t kNarrowestCell = 4;
constexpr std::size_t kNarrowestLabel = 3;
// Bold in the terminal's own foreground reads on a light and a dark
// background alike; the root keeps red.
constexpr char kPlainColour[] = "\x1b[1m";
constexpr char kRootColour[] = "\x1b[1;31m";
constexpr char kOutsideColour[] = "\x1b[2m";
constexpr char kReset[] = "\x1b[0m";

// The widths of one board's text: every cell holds its marker with a dash
// before it, or the root in brackets.
struct TextLayout {
  std::size_t cell = kNarrowestCell;
  std::size_t label = kNarrowestLabel;
};

TextLayout LayoutOf(const Fretboard& board) {
  TextLayout layout;
  for (const Position& p : board.positions)
    layout.cell = std::max(layout.cell, MarkerText(board, p).size() + 2);
  for (const std::string& name : board.strings) layout.label = std::max(layout.label, name.size());
  return layout;
}

// The nut is the wire after the open string.
std::string Wire(int fret) { return fret == 0 ? "||" : "|"; }

std::string Padded(std::string text, std::size_t width, char fill) {
  if (text.size() < width) text.append(width - text.size(), fill);
  return text;
}

// A note outside the position shown: dim in ansi; in plain text its name in
// lower case and a root without brackets, an interval or a dot as ".".
std::string OutsideMark(const Fretboard& board, const Position& position, bool ansi) {
  if (ansi || board.labels == LabelStyle::kNames) {
    std::string text = MarkerText(board, position);
    if (!ansi)
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  return ".";
}

std::string Cell(const Fretboard& board, const TextLayout& layout, const Position* position, bool ansi) {
  if (position == nullptr) return std::string(layout.cell, '-');
  std::string text = MarkerText(board, *position);
  if (text.empty()) text = "o";
  if (position->outside) text = OutsideMark(board, *position, ansi);
  if (ansi)
    return "-" +
           std::string(position->outside ? kOutsideColour
                       : position->root  ? kRootColour
                                         : kPlainColour) +
           text + kReset + std::string(layout.cell - 1 - std::min(layout.cell - 1, text.size()), '-');
  return Padded(position->root && !position->outside ? "(" + text + ")" : "-" + text, layout.cell, '-');
}

const Position* PositionAt(const Fretboard& board, int string, int fret) {
  for (const Position& p : board.positions)
    if (p.string == string && p.fret == fret) return &p;
  return nullptr;
}

void TrimRight(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// The columns a row of the frets `window` takes.
std::size_t RowWidth(const TextLayout& layout, const FretWindow& window) {
  std::size_t width = layout.label + 1 + (window.first > 0 ? 1 : 0);
  for (int fret = window.first; fret <= window.last; ++fret) width += layout.cell + Wire(fret).size();
  return width;
}

// One row: the label, then per fret its cell and the wire after it, mirrored
// for a left hand so the nut comes on the right and the label beyond it. A
// string with its own nut up the neck (`nut` above 0) is blank below it: it
// starts with its open note in the cell of the nut's fret.
template <typename CellOf>
std::string Row(const Fretboard& board, const TextLayout& layout, const FretWindow& w,
                const std::string& label, CellOf cellOf, bool wires, int nut = 0) {
  const auto wire = [wires, nut](int fret) {
    return wires && fret >= nut ? Wire(fret) : std::string(Wire(fret).size(), ' ');
  };
  const auto cell = [&](int fret) { return fret < nut ? std::string(layout.cell, ' ') : cellOf(fret); };
  const std::string lead = w.first > 0 ? (wires && w.first - 1 >= nut ? "|" : " ") : "";
  std::string row;
  if (!board.leftHanded) {
    row = std::string(layout.label - std::min(layout.label, label.size()), ' ') + label + " " + lead;
    for (int fret = w.first; fret <= w.last; ++fret) row += cell(fret) + wire(fret);
  } else {
    for (int fret = w.last; fret >= w.first; --fret) row += wire(fret) + cell(fret);
    row += lead + " " + label;
  }
  TrimRight(row);
  return row;
}

// The strings, the fret numbers and the inlays of the frets `window`.
std::string Block(const Fretboard& board, const TextLayout& layout, const FretWindow& window, bool ansi) {
  std::string out;
  for (int s = 1; s <= static_cast<int>(board.strings.size()); ++s) {
    const auto cell = [&](int fret) { return Cell(board, layout, PositionAt(board, s, fret), ansi); };
    const int nut =
        s <= static_cast<int>(board.nuts.size()) ? board.nuts[static_cast<std::size_t>(s - 1)] : 0;
    out += Row(board, layout, window, board.strings[static_cast<std::size_t>(s - 1)], cell, true, nut) + "\n";
  }
  const auto number = [&layout](int fret) { return Padded(" " + std::to_string(fret), layout.cell, ' '); };
  out += Row(board, layout, window, "", number, false) + "\n";
  const auto inlay = [&layout](int fret) {
    return Padded(HasDoubleInlay(fret) ? " **" : HasInlay(fret) ? " *" : "", layout.cell, ' ');
  };
  out += Row(board, layout, window, "", inlay, false) + "\n";
  return out;
}

// The window cut into the fewest runs of neighbouring frets whose rows fit
// `width` columns; one fret a run where even that is too wide.
std::vector<FretWindow> Runs(const TextLayout& layout, const FretWindow& window, std::size_t width) {
  const int frets = window.last - window.first + 1;
  for (int parts = 1; parts <= frets; ++parts) {
    std::vector<FretWindow> runs;
    bool fits = true;
    for (int k = 0; k < parts && fits; ++k) {
      const FretWindow run{window.first + frets * k / parts, window.first + frets * (k + 1) / parts - 1};
      fits = width == 0 || RowWidth(layout, run) <= width;
      runs.push_back(run);
    }
    if (fits) return runs;
  }
  std::vector<FretWindow> runs;
  for (int fret = window.first; fret <= window.last; ++fret) runs.push_back({fret, fret});
  return runs;
}

}  // namespace

std::string RenderText(const Fretboard& board, const RenderSettings& settings) {
  const std::string title =
      board.position ? Wrapped(PositionTitle(board), settings.width, "    ") + "\n" : "";
  const std::string notes = title + Wrapped(NotesLine(board), settings.width, "    ");
  std::string out = (settings.utf8 ? notes : AsciiStandIns(notes)) + "\n";
  const TextLayout layout = LayoutOf(board);
  for (const FretWindow& run : Runs(layout, board.window, settings.width))
    out += "\n" + Block(board, layout, run, settings.colour);
  return out;
}

std::string RenderTextBoards(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  std::string out;
  for (const Fretboard& board : boards) out += (out.empty() ? "" : "\n") + RenderText(board, settings);
  return out;
}
