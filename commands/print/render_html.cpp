#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/print/handout.h"
#include "commands/print/handout_renderers.h"
#include "commands/print/printed_text.h"

namespace {

// Removes the first stretch from `begin` to the end of `end`, and gives what
// lay between them; empty when there is none.
std::string Cut(std::string& text, const std::string& begin, const std::string& end) {
  const std::size_t from = text.find(begin);
  if (from == std::string::npos) return "";
  const std::size_t to = text.find(end, from + begin.size());
  if (to == std::string::npos) return "";
  std::string between = text.substr(from + begin.size(), to - from - begin.size());
  std::size_t stop = to + end.size();
  if (stop < text.size() && text[stop] == '\n') ++stop;
  text.erase(from, stop - from);
  return between;
}

struct InlineSvg {
  std::string element;
  std::string style;
};

// An SVG document as an element of the page: no XML declaration, the
// namespace implied by HTML (so the page names no address at all), and its
// style sheet lifted out to be written once for every diagram.
InlineSvg Inlined(std::string svg) {
  Cut(svg, "<?xml", "?>");
  Cut(svg, " xmlns=\"", "\"");
  InlineSvg out;
  const std::size_t styleStart = svg.find("<style");
  if (styleStart != std::string::npos) {
    const std::size_t open = svg.find('>', styleStart);
    if (open != std::string::npos) {
      const std::string tag = svg.substr(styleStart, open + 1 - styleStart);
      out.style = Cut(svg, tag, "</style>");
    }
  }
  out.element = svg;
  return out;
}

// "42pt", "12.5pt": a length of the page in points.
std::string Points(double points) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", points);
  return std::string(text) + "pt";
}

// One rule a line, so the sheet reads like one written by hand.
std::string RuleALine(const std::string& css) {
  std::string out;
  for (char c : css) {
    out += c;
    if (c == '}') out += '\n';
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// The diagrams flow in rows as wide as the window, each at its own size
// (smaller only where the window is narrower), its caption wrapped to its
// width. The positions of one item are a group of their own.
constexpr char kPageStyle[] =
    "body{font-family:sans-serif;color:#111;background:#fff;margin:2em;padding:0}\n"
    "h1{font-size:1.5em;margin:0 0 1em}\n"
    ".diagrams{display:flex;flex-wrap:wrap;align-items:flex-start;gap:1.5em 2em;margin:0 0 2em}\n"
    ".diagram{margin:0;min-width:0;max-width:100%;break-inside:avoid;page-break-inside:avoid}\n"
    ".diagram figcaption{width:0;min-width:100%;font-weight:bold;margin:0 0 .4em}\n"
    ".diagram svg{display:block;max-width:100%;height:auto}\n";

// On paper as in the PDF: its margins, gaps and type, each drawing at its
// own size (a CSS pixel is the PDF's three quarters of a point), a group
// kept on one page where it fits and drawn as much smaller as the PDF draws
// it for that (--print-width).
std::string PrintStyle(Paper paper) {
  const std::string margin = Points(HANDOUT_MARGIN);
  return std::string("@page{size:") + (paper == Paper::kLetter ? "letter" : "A4") + ";margin:" + margin +
         ";@bottom-center{content:\"Page \" counter(page) \" of \" counter(pages);"
         "font:9pt sans-serif;color:#444}}\n"
         "@media print{\n"
         "body{margin:0;padding:0}\n"
         "h1{font-size:16pt;line-height:" +
         Points(HANDOUT_HEADING_HEIGHT) + ";margin:0}\n" + ".diagrams{gap:" + Points(HANDOUT_GAP) +
         ";margin:0 0 " + Points(HANDOUT_GAP) + "}\n" +
         ".diagrams.group{break-inside:avoid;page-break-inside:avoid}\n"
         ".diagram figcaption{font-size:" +
         Points(HANDOUT_TITLE_SIZE) + ";line-height:" + Points(HANDOUT_TITLE_LINE) + ";margin:0 0 " +
         Points(HANDOUT_TITLE_HEIGHT - HANDOUT_TITLE_LINE) +
         "}\n"
         ".diagram svg{width:var(--print-width,auto)}\n"
         "}\n";
}

// A drawing's size in pixels, from its own width and height.
DiagramSize SizeOf(const std::string& svg) {
  DiagramSize size;
  const auto number = [&svg](const std::string& name) {
    const std::size_t at = svg.find(" " + name + "=\"");
    return at == std::string::npos ? 0.0 : std::strtod(svg.c_str() + at + name.size() + 3, nullptr);
  };
  size.width = number("width");
  size.height = number("height");
  return size;
}

// How many lines a caption takes at the title's size over `width` points,
// at the width of an average letter of bold sans-serif.
int CaptionLines(const std::string& caption, double width) {
  const double letters = width / (0.6 * HANDOUT_TITLE_SIZE);
  if (letters < 1) return 1;
  return std::max(1, static_cast<int>(std::ceil(static_cast<double>(caption.size()) / letters)));
}

}  // namespace

std::string RenderHtml(const Handout& handout) {
  // The PDF's layout says how much smaller a group is printed.
  std::vector<DiagramSize> sizes;
  for (const HandoutDiagram& diagram : handout.diagrams) {
    DiagramSize size = SizeOf(diagram.svg);
    size.group = diagram.group;
    size.titleLines = CaptionLines(diagram.title, size.width * DiagramScale(size, handout.paper));
    sizes.push_back(size);
  }
  const HandoutLayout layout = LayOutHandout(sizes, handout.paper);
  std::string figures, diagramStyle;
  for (std::size_t i = 0; i < handout.diagrams.size(); ++i) {
    const HandoutDiagram& diagram = handout.diagrams[i];
    const bool opens = i == 0 || diagram.group != handout.diagrams[i - 1].group;
    if (opens) {
      if (i > 0) figures += "</div>\n";
      figures += diagram.group != 0 ? "<div class=\"diagrams group\">\n" : "<div class=\"diagrams\">\n";
    }
    const InlineSvg svg = Inlined(diagram.svg);
    if (diagramStyle.empty()) diagramStyle = svg.style;
    const double natural = sizes[i].width * DiagramScale(sizes[i], handout.paper);
    const double printed = layout.placed[i].width;
    const std::string smaller =
        printed < natural - 0.01 ? " style=\"--print-width:" + Points(printed) + "\"" : std::string();
    figures += "<figure class=\"diagram\"" + smaller + ">\n<figcaption>" + MarkupEscaped(diagram.title) +
               "</figcaption>\n" + svg.element + "</figure>\n";
  }
  if (!handout.diagrams.empty()) figures += "</div>\n";
  std::string out =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      // Nothing but the page's own style may load or run, should a browser
      // ever be asked to.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
      "'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"fretolux-print\">\n"
      "<title>" +
      MarkupEscaped(handout.heading) +
      "</title>\n"
      "<style>\n"
      "/* The diagrams: .marker (with .root on the root; data-note, data-interval,\n"
      "   data-string and data-fret name each one), .dots, .string, .fret, .nut,\n"
      "   .inlay, .label, .fret-number, .title. */\n" +
      RuleALine(diagramStyle) + "/* The page, on screen and on paper. */\n" + kPageStyle +
      PrintStyle(handout.paper) +
      "</style>\n"
      "</head>\n"
      "<body>\n"
      "<main>\n"
      "<h1>" +
      MarkupEscaped(handout.heading) + "</h1>\n" + figures +
      "</main>\n"
      "</body>\n"
      "</html>\n";
  return out;
}
