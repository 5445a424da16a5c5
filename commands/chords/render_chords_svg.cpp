/*
 * Draws chord boxes as SVG, either one alone or a whole sheet laid out four to a row. BoxGroup
 * does the drawing at a given corner, and both public renderers wrap its groups in the same
 * opening and style sheet. WindowOf decides which frets a box shows, and the heights here are
 * worked out from its rows, so the two must agree. Shapes carry classes and no colours of their
 * own; the style sheet gives those.
 */
#include <algorithm>

#include "commands/chords/chords_renderers.h"
#include "commands/print/printed_text.h"

namespace {

constexpr int kAcross = 4;  // boxes a row
constexpr int kStringGap = 14;
constexpr int kFretGap = 18;
constexpr int kCellWidth = 150;
// Holds the three title lines, whose baselines lie 14, 28 and 40 below the top of the cell.
constexpr int kTitleHeight = 44;

std::string N(int value) { return std::to_string(value); }

// One chord box as a group: its title, nut or fret number, frets, strings,
// open and muted marks, the stopped notes with their fingers, and a barre.
std::string BoxGroup(const ChordBox& box, bool leftHanded, int x, int y) {
  const Voicing& v = box.voicing;
  const BoxWindow window = WindowOf(v);
  const int strings = v.frets.count;
  // The 24 on the left leaves room for a fret number, and the 14 on top for the nut and the open
  // and muted marks.
  const int left = x + 24, top = y + kTitleHeight + 14;
  const int width = (strings - 1) * kStringGap, height = window.rows * kFretGap;
  // Mirrors the strings for a left-handed player: of six, string 0 moves from left to left + 70.
  // Everything tied to a string takes its x from here.
  const auto column = [&](int s) { return left + (leftHanded ? strings - 1 - s : s) * kStringGap; };
  std::string out = "<g class=\"chord-box\">\n";
  out += "<text class=\"name\" x=\"" + N(x + 4) + "\" y=\"" + N(y + 14) + "\">" + MarkupEscaped(box.name) +
         "</text>\n";
  out += "<text class=\"frets\" x=\"" + N(x + 4) + "\" y=\"" + N(y + 28) + "\">" +
         MarkupEscaped(FretsText(v.frets)) + " #" + N(box.rank) + " cost " + N(v.cost.total) + "</text>\n";
  if (!box.label.empty())
    out += "<text class=\"label\" x=\"" + N(x + 4) + "\" y=\"" + N(y + 40) + "\">" +
           MarkupEscaped(box.label) + "</text>\n";
  if (window.nut)
    out += "<rect class=\"nut\" x=\"" + N(left) + "\" y=\"" + N(top - 3) + "\" width=\"" + N(width) +
           "\" height=\"3\"/>\n";
  else
    out += "<text class=\"fret-number\" x=\"" + N(x + 4) + "\" y=\"" + N(top + kFretGap / 2 + 4) + "\">" +
           N(window.first) + "</text>\n";
  // One line more than there are rows: four rows need five lines.
  for (int r = 0; r <= window.rows; ++r)
    out += "<line class=\"fret\" x1=\"" + N(left) + "\" y1=\"" + N(top + r * kFretGap) + "\" x2=\"" +
           N(left + width) + "\" y2=\"" + N(top + r * kFretGap) + "\"/>\n";
  for (int s = 0; s < strings; ++s)
    out += "<line class=\"string\" x1=\"" + N(column(s)) + "\" y1=\"" + N(top) + "\" x2=\"" + N(column(s)) +
           "\" y2=\"" + N(top + height) + "\"/>\n";
  // SVG paints in document order, so the barre comes before the notes and their finger numbers
  // stay visible on top.
  if (v.fingering.barre) {
    const Barre& b = *v.fingering.barre;
    const int a = column(b.lowString), c = column(b.highString);
    const int cy = top + (b.fret - window.first) * kFretGap + kFretGap / 2;
    // When mirrored, the low string lies to the right of the high one, hence min and abs. The bar
    // reaches 6 past each end: across six strings it is 70 + 12 = 82 wide.
    out += "<rect class=\"barre\" x=\"" + N(std::min(a, c) - 6) + "\" y=\"" + N(cy - 6) + "\" width=\"" +
           N(std::abs(c - a) + 12) + "\" height=\"12\" rx=\"6\"/>\n";
  }
  for (int s = 0; s < strings; ++s) {
    const auto at = static_cast<std::size_t>(s);
    const int fret = v.frets.frets[at];
    const std::string root = box.roots[at] ? " root" : "";
    // Strings with no stopped note get a mark above the grid and skip the circle.
    if (fret <= 0) {
      out += "<text class=\"" + std::string(fret == 0 ? "open" : "muted") + root + "\" x=\"" + N(column(s)) +
             "\" y=\"" + N(top - 6) + "\" text-anchor=\"middle\">" + (fret == 0 ? "o" : "x") + "</text>\n";
      continue;
    }
    // The middle of the fret's row: fret 7 in a window from 5 lies at top + 36 + 9.
    const int cy = top + (fret - window.first) * kFretGap + kFretGap / 2;
    out += "<circle class=\"note" + root + "\" cx=\"" + N(column(s)) + "\" cy=\"" + N(cy) + "\" r=\"6\"/>\n";
    if (v.fingering.fingers[at] > 0)
      out += "<text class=\"finger\" x=\"" + N(column(s)) + "\" y=\"" + N(cy + 4) +
             "\" text-anchor=\"middle\">" + N(v.fingering.fingers[at]) + "</text>\n";
  }
  return out + "</g>\n";
}

// A rule with two classes, such as .note.root, outranks .note, so a root turns red wherever the
// rule stands.
std::string StyleSheet() {
  return "<style>\n"
         "text { font-family: sans-serif; font-size: 11px; fill: #000; }\n"
         ".title { font-size: 14px; font-weight: bold; }\n"
         ".name { font-size: 13px; font-weight: bold; }\n"
         ".fret, .string { stroke: #000; stroke-width: 1; }\n"
         ".nut { fill: #000; }\n"
         ".note, .barre { fill: #000; }\n"
         ".note.root { fill: #b00; }\n"
         ".finger { fill: #fff; font-size: 9px; }\n"
         ".open.root { fill: #b00; }\n"
         "</style>\n";
}

std::string SvgOpening(int width, int height) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         N(width) + "\" height=\"" + N(height) + "\" viewBox=\"0 0 " + N(width) + " " + N(height) + "\">\n";
}

}  // namespace

// With four rows the height is 44 + 30 + 72 = 146.
std::string RenderChordBoxSvg(const ChordBox& box, bool leftHanded) {
  const int height = kTitleHeight + 30 + std::max(4, WindowOf(box.voicing).rows) * kFretGap;
  return SvgOpening(kCellWidth, height) + StyleSheet() + BoxGroup(box, leftHanded, 0, 0) + "</svg>\n";
}

// Works on copies, so the sheet's own names and labels stay as they were. A key row without a box
// is skipped, so positions here need not match the rows of the key.
std::vector<ChordBox> SheetBoxes(const ChordSheet& sheet) {
  std::vector<ChordBox> boxes = sheet.boxes;
  for (const KeyRow& row : sheet.key)
    if (row.box) {
      ChordBox box = *row.box;
      box.name = row.chord.numeral + " " + row.chord.symbol;
      box.label.clear();
      boxes.push_back(box);
    }
  return boxes;
}

std::string RenderChordsSvg(const ChordSheet& sheet) {
  const std::vector<ChordBox> boxes = SheetBoxes(sheet);
  // The tallest box sets one cell height for the sheet, which keeps the rows from overlapping.
  int tallest = 4;
  for (const ChordBox& box : boxes) tallest = std::max(tallest, WindowOf(box.voicing).rows);
  const int cellHeight = kTitleHeight + 30 + tallest * kFretGap;
  // Rounds up: nine boxes give (9 + 3) / 4 = 3 rows. The max keeps room for one row when there are
  // none.
  const int rows = std::max(1, (static_cast<int>(boxes.size()) + kAcross - 1) / kAcross);
  std::string out = SvgOpening(kAcross * kCellWidth, 30 + rows * cellHeight) + StyleSheet();
  out += "<text class=\"title\" x=\"4\" y=\"18\">" + MarkupEscaped(sheet.title) + "</text>\n";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Box 5 lands in column 1 of row 1: x is 150, and y is 30 + 146 = 176 with four-row boxes.
    const int x = static_cast<int>(i % kAcross) * kCellWidth;
    const int y = 30 + static_cast<int>(i / kAcross) * cellHeight;
    out += BoxGroup(boxes[i], sheet.leftHanded, x, y);
  }
  return out + "</svg>\n";
}
