#include <string>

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

constexpr char kPageStyle[] =
    "body{font-family:sans-serif;color:#111;background:#fff;margin:2em auto;padding:0 1em;max-width:60em}\n"
    "h1{font-size:1.5em;margin:0 0 1em}\n"
    ".diagram{margin:0 0 2em;break-inside:avoid;page-break-inside:avoid}\n"
    ".diagram figcaption{font-weight:bold;margin:0 0 .4em}\n"
    ".diagram svg{display:block;max-width:100%;height:auto}\n";

std::string PrintStyle(Paper paper) {
  return std::string("@page{size:") + (paper == Paper::kLetter ? "letter" : "A4") +
         ";margin:14mm 12mm 16mm;"
         "@bottom-center{content:\"Page \" counter(page) \" of \" counter(pages);"
         "font:9pt sans-serif;color:#444}}\n"
         "@media print{\n"
         "body{margin:0;padding:0;max-width:none}\n"
         "h1{font-size:16pt;margin:0 0 6mm}\n"
         ".diagram{margin:0 0 7mm}\n"
         ".diagram figcaption{font-size:11pt}\n"
         "}\n";
}

}  // namespace

std::string RenderHtml(const Handout& handout) {
  std::string figures, diagramStyle;
  for (const HandoutDiagram& diagram : handout.diagrams) {
    const InlineSvg svg = Inlined(diagram.svg);
    if (diagramStyle.empty()) diagramStyle = svg.style;
    figures += "<figure class=\"diagram\">\n<figcaption>" + MarkupEscaped(diagram.title) + "</figcaption>\n" +
               svg.element + "</figure>\n";
  }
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
