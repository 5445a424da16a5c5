#pragma once

#include <string>
#include <vector>

// A handout: diagrams already drawn as SVG documents, each with its title,
// put on numbered pages of A4 or letter paper (PDF) or on one web page
// (HTML). The renderers take the drawing as it is, so every format shows
// the same picture.

enum class Paper { kA4, kLetter };

struct HandoutDiagram {
  std::string title;  // UTF-8
  std::string svg;    // one standalone SVG document
  // Diagrams of one group (the positions of one item) are kept on one page
  // where they fit there; 0 for none.
  int group = 0;
};

struct Handout {
  std::string heading;  // UTF-8, on the first page and as the document's title
  std::vector<HandoutDiagram> diagrams;
  Paper paper = Paper::kA4;
};

// Sizes in PDF points (1/72 inch).
struct PageSize {
  double width = 0;
  double height = 0;
};

PageSize PageSizeOf(Paper paper);

// The page's furniture, in points, shared by the layout and the drawing;
// the page number sits in the bottom margin.
inline constexpr double HANDOUT_MARGIN = 42;
inline constexpr double HANDOUT_HEADING_HEIGHT = 34;  // first page only
inline constexpr double HANDOUT_TITLE_HEIGHT = 18;    // above each diagram, one line
inline constexpr double HANDOUT_TITLE_LINE = 13;      // each further line of a title
inline constexpr double HANDOUT_TITLE_SIZE = 11;      // its type size
inline constexpr double HANDOUT_GAP = 16;             // between diagrams, both ways
// SVG user units are CSS pixels, 96 an inch: a diagram is never drawn larger.
inline constexpr double HANDOUT_POINTS_PER_PIXEL = 0.75;

struct DiagramSize {  // in SVG pixels
  double width = 0;
  double height = 0;
  int titleLines = 1;  // a title wider than its diagram takes more, at the same size
  int group = 0;       // as HandoutDiagram's
};

// The drawings of a group are drawn smaller, to this much of their size at
// least, where that keeps the group on one page.
inline constexpr double HANDOUT_SMALLEST_GROUP_SCALE = 0.6;

// Where one diagram goes: its page (from 0), its title's baseline and the
// box the drawing fills, with its proportions kept.
struct PlacedDiagram {
  int page = 0;
  double x = 0;
  double titleBaseline = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct HandoutLayout {
  int pages = 1;                      // an empty handout is still one page
  std::vector<PlacedDiagram> placed;  // in the diagrams' order
};

// The points a pixel of the diagram takes on the page: never more than its
// own size, less where the page is too narrow or too short for it.
double DiagramScale(const DiagramSize& size, Paper paper);

// Rows of diagrams, left to right, as many to a row as the width takes and
// as many rows to a page as its height takes, in order. A diagram wider or
// taller than a page's room is scaled down to fit. A group that does not fit
// in the rest of a page starts the next one where it fits whole there, drawn
// smaller where that is what it takes (down to
// HANDOUT_SMALLEST_GROUP_SCALE); else it runs on over the pages.
HandoutLayout LayOutHandout(const std::vector<DiagramSize>& sizes, Paper paper);
