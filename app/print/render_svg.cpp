/*
 * Draws boards as one SVG document. A first pass over the boards measures them, because the
 * opening tag needs the total size; a second draws each in its own group, shifted down by the
 * heights before it. Positions within a board come from its Layout, which also does the
 * left-handed mirroring, so the drawing code mostly works in frets and strings. Shapes are
 * appended to one string, and later ones paint over earlier ones.
 */
#include <algorithm>
#include <cstdio>

#include "app/print/renderers.h"

namespace {

// Sizes in user units (px at 96 dpi); the viewBox lets a page scale it.
constexpr double kFretSpacing = 44;
constexpr double kStringSpacing = 28;
constexpr double kLabelColumn = 30;
constexpr double kMargin = 14;
constexpr double kTitleHeight = 40;
constexpr double kMarkerRadius = 11;
// Must hold the inlay row, 19 units under the bottom string, and the fret numbers, 39 under it; 19
// units remain below those.
constexpr double kBelowBoard = 58;

// Order matters here: the dots rule for circles is as specific as the root rule before it and
// would paint roots black, so a more specific rule for root dots restores the red.
constexpr char kStyle[] =
    ".title{font-size:15px;fill:#111}"
    ".string{stroke:#555;stroke-width:1.4}"
    ".fret{stroke:#999;stroke-width:1.6}"
    ".nut{stroke:#111;stroke-width:6}"
    ".inlay{fill:#999}"
    ".label,.fret-number{font-size:12px;fill:#333;text-anchor:middle}"
    ".marker circle{fill:#fff;stroke:#111;stroke-width:1.5}"
    ".marker text{font-size:10px;font-weight:bold;fill:#111;text-anchor:middle}"
    ".marker.root circle{fill:#c62828;stroke:#7f0000}"
    ".marker.root text{fill:#fff}"
    ".dots .marker circle{fill:#111}"
    ".dots .marker.root circle{fill:#c62828}"
    ".marker.outside{opacity:.3}";

// Goes through the text once, so the ampersands it inserts are not escaped again. With both quote
// marks covered the result fits attribute values as well as element text. Bytes of multi-byte
// UTF-8 characters never equal these ASCII characters and pass unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  return out;
}

// Where things lie on one board, measured from its right-handed drawing and
// mirrored as a whole for a left hand.
struct Layout {
  // Held by reference, so the board must outlive the Layout.
  const Fretboard& board;
  int firstWire;  // the wire left of the first fret shown (0, the nut, for an open window)
  double boardLeft;
  double width;
  double height;

  // The members must stay declared in this order, as boardLeft and firstWire feed width. Frets 0
  // to 12 give boardLeft 14 + 30 + 44 = 88 and width 88 + 12 * 44 + 14 = 630; frets 5 to 8 give
  // firstWire 4, boardLeft 44 and width 234.
  explicit Layout(const Fretboard& b)
      : board(b),
        firstWire(b.window.first == 0 ? 0 : b.window.first - 1),
        boardLeft(kMargin + kLabelColumn + (b.window.first == 0 ? kFretSpacing : 0)),
        width(boardLeft + (b.window.last - firstWire) * kFretSpacing + kMargin),
        height(kTitleHeight + (STRING_COUNT - 1) * kStringSpacing + kBelowBoard) {}

  // Mirrors a single x, so anything with an extent has to be placed by its centre or by both ends.
  // In a board 630 wide, x 66 becomes 564 for a left hand.
  double X(double rightHanded) const { return board.leftHanded ? width - rightHanded : rightHanded; }
  double Wire(int wire) const { return X(boardLeft + (wire - firstWire) * kFretSpacing); }
  // The middle of a fret's space, where its marker goes. The open string has no space between
  // wires and sits half a spacing before the nut: 88 - 22 = 66 for an open window. In a window
  // from 5, fret 5 is at 44 + 0.5 * 44 = 66.
  double Fret(int fret) const {
    return X(fret == 0 ? boardLeft - kFretSpacing / 2 : boardLeft + (fret - firstWire - 0.5) * kFretSpacing);
  }
  double Label() const { return X(kMargin + kLabelColumn / 2); }
  double String(double s) const { return kTitleHeight + (s - 1) * kStringSpacing; }
  double Bottom() const { return String(STRING_COUNT); }
};

void Line(std::string& out, const char* type, double x1, double y1, double x2, double y2) {
  out += "<line class=\"" + std::string(type) + "\" x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) +
         "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) + "\"/>\n";
}

void Text(std::string& out, const char* type, double x, double y, const std::string& text) {
  out += "<text class=\"" + std::string(type) + "\" x=\"" + Number(x) + "\" y=\"" + Number(y) + "\">" +
         Escaped(text) + "</text>\n";
}

// An empty type leaves the class out; marker circles use this and take their style from the group
// around them.
void Circle(std::string& out, const char* type, double x, double y, double r) {
  out += "<circle";
  if (type[0] != '\0') out += " class=\"" + std::string(type) + "\"";
  out += " cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) + "\"/>\n";
}

void Board(std::string& out, const Fretboard& board, double top) {
  const Layout at(board);
  out += "<g class=\"fretboard" + std::string(board.labels == LabelStyle::kDots ? " dots" : "") +
         "\" transform=\"translate(0," + Number(top) + ")\">\n";
  Text(out, "title", kMargin, 22, board.position ? PositionTitle(board) : NotesLine(board));

  // The inlays in a strip under the bottom string, where no marker hides them.
  const double inlayRow = at.Bottom() + kMarkerRadius + 8;
  // Starts at 1 at the least, since fret 0 is the open string and has no inlay.
  for (int fret = std::max(1, board.window.first); fret <= board.window.last; ++fret) {
    if (!HasInlay(fret)) continue;
    if (HasDoubleInlay(fret)) {
      Circle(out, "inlay", at.Fret(fret) - 6, inlayRow, 4);
      Circle(out, "inlay", at.Fret(fret) + 6, inlayRow, 4);
    } else {
      Circle(out, "inlay", at.Fret(fret), inlayRow, 4);
    }
  }
  // Frets 5 to 8 need wires 4 to 8, one on each side of every fret. Wire 0 comes up only when the
  // window starts at fret 0 or 1.
  for (int wire = at.firstWire; wire <= board.window.last; ++wire)
    Line(out, wire == 0 ? "nut" : "fret", at.Wire(wire), at.String(1), at.Wire(wire), at.Bottom());
  const double stringStart = board.window.first == 0 ? at.Fret(0) - kMarkerRadius : at.Wire(at.firstWire);
  for (int s = 1; s <= STRING_COUNT; ++s) {
    Line(out, "string", stringStart, at.String(s), at.Wire(board.window.last), at.String(s));
    Text(out, "label", at.Label(), at.String(s) + 4, board.strings[static_cast<std::size_t>(s - 1)]);
  }
  for (int fret = board.window.first; fret <= board.window.last; ++fret)
    Text(out, "fret-number", at.Fret(fret), inlayRow + 20, std::to_string(fret));

  // Drawn after the wires and strings so that the filled circles cover the lines behind them.
  for (const Position& p : board.positions) {
    out += "<g class=\"marker" + std::string(p.root ? " root" : "") + (p.outside ? " outside" : "") +
           "\" data-string=\"" + std::to_string(p.string) + "\" data-fret=\"" + std::to_string(p.fret) +
           "\" data-note=\"" + Escaped(p.note) + "\" data-interval=\"" + Escaped(p.interval) + "\">\n";
    Circle(out, "", at.Fret(p.fret), at.String(p.string), kMarkerRadius);
    const std::string text = MarkerText(board, p);
    if (!text.empty()) Text(out, "", at.Fret(p.fret), at.String(p.string) + 3.5, text);
    out += "</g>\n";
  }
  out += "</g>\n";
}

}  // namespace

std::string RenderSvg(const std::vector<Fretboard>& boards) {
  // Boards are stacked, so the widest sets the width and the heights add up. With no boards both
  // stay 0 and an empty but complete document results.
  double width = 0, height = 0;
  for (const Fretboard& board : boards) {
    const Layout at(board);
    width = std::max(width, at.width);
    height += at.height;
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
         "\" font-family=\"sans-serif\">\n";
  out += "<title>" + Escaped(boards.empty() ? std::string("Fretolux") : NotesLine(boards.front())) +
         "</title>\n";
  out += "<style>" + std::string(kStyle) + "</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  double top = 0;
  for (const Fretboard& board : boards) {
    Board(out, board, top);
    top += Layout(board).height;
  }
  out += "</svg>\n";
  return out;
}
