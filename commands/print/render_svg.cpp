#include <algorithm>
#include <cstdio>

#include "commands/print/printed_text.h"
#include "commands/print/renderers.h"

namespace {

// Sizes in user units (px at 96 dpi); the viewBox lets a page scale it.
constexpr double kFretSpacing = 44;
constexpr double kStringSpacing = 28;
constexpr double kLabelColumn = 30;
constexpr double kMargin = 14;
constexpr double kTitleHeight = 40;
constexpr double kMarkerRadius = 11;
constexpr double kBelowBoard = 58;
constexpr double kTitleSize = 15;
// Wider than the average letter of a sans-serif face at that size, so the
// title is never cut at the picture's edge.
constexpr double kTitleLetterWidth = 0.62 * kTitleSize;
// Labels of three characters or more (Bbb, #11, b13) are fitted into this
// width inside their marker.
constexpr double kLongLabelWidth = 2 * kMarkerRadius - 5;

constexpr char kStyle[] =
    ".title{font-size:15px;fill:#111}"
    ".title.small{font-size:12px}"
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

// The same document in ASCII: every other character as a character
// reference, which stands anywhere the document holds text.
std::string WithCharacterReferences(const std::string& document) {
  std::string out;
  ForEachCodePoint(document, [&out](char32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
      return;
    }
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(code));
    out += reference;
  });
  return out;
}

std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  ForEachCodePoint(text, [&count](char32_t) { ++count; });
  return count;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  return out;
}

// A title too long for its neck is set smaller and wrapped.
constexpr double kSmallTitleSize = 12;
constexpr double kSmallTitleLine = 15;

std::string TitleOf(const Fretboard& board) {
  return board.position ? PositionTitle(board) : NotesLine(board);
}

// The title on as many lines as the neck's width needs, so a narrow board
// stays narrow; the picture widens only for a word longer than the neck.
std::vector<std::string> TitleLines(const std::string& title, double neckWidth, double letterWidth) {
  const auto most = static_cast<std::size_t>(std::max(1.0, (neckWidth - 2 * kMargin) / letterWidth));
  std::vector<std::string> lines;
  const std::string wrapped = Wrapped(title, most, "");
  for (std::size_t at = 0; at <= wrapped.size();) {
    const std::size_t end = std::min(wrapped.find('\n', at), wrapped.size());
    lines.push_back(wrapped.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Where things lie on one board, measured from its right-handed drawing and
// mirrored as a whole for a left hand.
struct Layout {
  const Fretboard& board;
  int firstWire;  // the wire left of the first fret shown (0, the nut, for an open window)
  double boardLeft;
  double width;
  double height;

  int strings;
  double boardWidth;  // the neck and its labels; the title may be wider
  std::vector<std::string> title;
  bool smallTitle;
  double titleHeight;

  // `titled`: false for a position drawn under its caption on a handout,
  // whose title the caption is; the top string then keeps a marker's room.
  Layout(const Fretboard& b, bool titled)
      : board(b),
        firstWire(b.window.first == 0 ? 0 : b.window.first - 1),
        boardLeft(kMargin + kLabelColumn + (b.window.first == 0 ? kFretSpacing : 0)),
        width(0),
        height(0),
        strings(std::max(1, static_cast<int>(b.strings.size()))),
        boardWidth(boardLeft + (b.window.last - firstWire) * kFretSpacing + kMargin),
        title(TitleLines(TitleOf(b), boardWidth, kTitleLetterWidth)),
        smallTitle(title.size() > 1),
        titleHeight(kTitleHeight) {
    if (!titled) {
      title.clear();
      smallTitle = false;
      titleHeight = kMarkerRadius + kMargin;
    }
    double letterWidth = kTitleLetterWidth;
    if (smallTitle) {
      letterWidth = kTitleLetterWidth * kSmallTitleSize / kTitleSize;
      title = TitleLines(TitleOf(b), boardWidth, letterWidth);
      titleHeight += static_cast<double>(title.size() - 1) * kSmallTitleLine;
    }
    width = boardWidth;
    for (const std::string& line : title)
      width = std::max(width, 2 * kMargin + static_cast<double>(Characters(line)) * letterWidth);
    height = titleHeight + (strings - 1) * kStringSpacing + kBelowBoard;
  }

  // A left-handed neck is mirrored within its own width, the title staying left.
  double X(double rightHanded) const { return board.leftHanded ? boardWidth - rightHanded : rightHanded; }
  double Wire(int wire) const { return X(boardLeft + (wire - firstWire) * kFretSpacing); }
  double Fret(int fret) const {
    return X(fret == 0 ? boardLeft - kFretSpacing / 2 : boardLeft + (fret - firstWire - 0.5) * kFretSpacing);
  }
  double Label() const { return X(kMargin + kLabelColumn / 2); }
  double String(double s) const { return titleHeight + (s - 1) * kStringSpacing; }
  double Bottom() const { return String(strings); }
};

void Line(std::string& out, const char* type, double x1, double y1, double x2, double y2) {
  out += "<line class=\"" + std::string(type) + "\" x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) +
         "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) + "\"/>\n";
}

void Text(std::string& out, const char* type, double x, double y, const std::string& text) {
  out += "<text";
  if (type[0] != '\0') out += " class=\"" + std::string(type) + "\"";
  out += " x=\"" + Number(x) + "\" y=\"" + Number(y) + "\">" + MarkupEscaped(text) + "</text>\n";
}

// A marker's label; one of three characters or more squeezed to fit.
void MarkerLabel(std::string& out, double x, double y, const std::string& text) {
  if (Characters(text) < 3) {
    Text(out, "", x, y, text);
    return;
  }
  out += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" textLength=\"" + Number(kLongLabelWidth) +
         "\" lengthAdjust=\"spacingAndGlyphs\">" + MarkupEscaped(text) + "</text>\n";
}

void Circle(std::string& out, const char* type, double x, double y, double r) {
  out += "<circle";
  if (type[0] != '\0') out += " class=\"" + std::string(type) + "\"";
  out += " cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) + "\"/>\n";
}

void Board(std::string& out, const Fretboard& board, double top, bool titled) {
  const Layout at(board, titled);
  out += "<g class=\"fretboard" + std::string(board.labels == LabelStyle::kDots ? " dots" : "") +
         "\" transform=\"translate(0," + Number(top) + ")\">\n";
  for (std::size_t line = 0; line < at.title.size(); ++line)
    Text(out, at.smallTitle ? "title small" : "title", kMargin,
         (at.smallTitle ? 19 : 22) + static_cast<double>(line) * kSmallTitleLine, at.title[line]);

  // The inlays in a strip under the bottom string, where no marker hides them.
  const double inlayRow = at.Bottom() + kMarkerRadius + 8;
  for (int fret = std::max(1, board.window.first); fret <= board.window.last; ++fret) {
    if (!HasInlay(fret)) continue;
    if (HasDoubleInlay(fret)) {
      Circle(out, "inlay", at.Fret(fret) - 6, inlayRow, 4);
      Circle(out, "inlay", at.Fret(fret) + 6, inlayRow, 4);
    } else {
      Circle(out, "inlay", at.Fret(fret), inlayRow, 4);
    }
  }
  for (int wire = at.firstWire; wire <= board.window.last; ++wire)
    Line(out, wire == 0 ? "nut" : "fret", at.Wire(wire), at.String(1), at.Wire(wire), at.Bottom());
  const double stringStart = board.window.first == 0 ? at.Fret(0) - kMarkerRadius : at.Wire(at.firstWire);
  for (int s = 1; s <= at.strings && s <= static_cast<int>(board.strings.size()); ++s) {
    // A short string starts at its own nut, drawn as a pip across it.
    const int nut =
        s <= static_cast<int>(board.nuts.size()) ? board.nuts[static_cast<std::size_t>(s - 1)] : 0;
    double start = stringStart;
    if (nut > board.window.last) continue;
    if (nut > 0 && nut >= board.window.first) {
      start = at.Fret(nut) - kMarkerRadius;
      Line(out, "nut", at.Wire(nut), at.String(s) - kStringSpacing / 3, at.Wire(nut),
           at.String(s) + kStringSpacing / 3);
    }
    Line(out, "string", start, at.String(s), at.Wire(board.window.last), at.String(s));
    Text(out, "label", at.Label(), at.String(s) + 4, board.strings[static_cast<std::size_t>(s - 1)]);
  }
  for (int fret = board.window.first; fret <= board.window.last; ++fret)
    Text(out, "fret-number", at.Fret(fret), inlayRow + 20, std::to_string(fret));

  for (const Position& p : board.positions) {
    out += "<g class=\"marker" + std::string(p.root ? " root" : "") + (p.outside ? " outside" : "") +
           "\" data-string=\"" + std::to_string(p.string) + "\" data-fret=\"" + std::to_string(p.fret) +
           "\" data-note=\"" + MarkupEscaped(p.note) + "\" data-interval=\"" + MarkupEscaped(p.interval) +
           "\">\n";
    Circle(out, "", at.Fret(p.fret), at.String(p.string), kMarkerRadius);
    const std::string text = MarkerText(board, p);
    if (!text.empty()) MarkerLabel(out, at.Fret(p.fret), at.String(p.string) + 3.5, text);
    out += "</g>\n";
  }
  out += "</g>\n";
}

}  // namespace

std::string RenderSvg(const std::vector<Fretboard>& boards, const RenderSettings& settings) {
  double width = 0, height = 0;
  const auto titled = [&settings](const Fretboard& board) { return !(settings.captioned && board.position); };
  for (const Fretboard& board : boards) {
    const Layout at(board, titled(board));
    width = std::max(width, at.width);
    height += at.height;
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
         "\" font-family=\"sans-serif\">\n";
  out += "<title>" + MarkupEscaped(boards.empty() ? std::string("Fretolux") : NotesLine(boards.front())) +
         "</title>\n";
  out += "<style>" + std::string(kStyle) + "</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  double top = 0;
  for (const Fretboard& board : boards) {
    Board(out, board, top, titled(board));
    top += Layout(board, titled(board)).height;
  }
  out += "</svg>\n";
  return settings.utf8 ? out : WithCharacterReferences(out);
}
