/*
 * Checks how fretboard diagrams are laid out on paper and rendered as PNG, PDF and HTML. The
 * layout tests pass pixel sizes to LayOutHandout and hand the result to ExpectSoundLayout, which
 * holds the rules the layouts share, before asserting page numbers and coordinates of their own.
 * The rendering tests build small drawings with Svg and look into the returned bytes: a PNG is
 * decoded through cairo and sampled by pixel, while PDF and HTML are searched for expected text.
 * The failure tests require a problem message together with empty bytes.
 */
#include "commands/print/handout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/print/handout_renderers.h"

// fontconfig, under cairo and librsvg, keeps its configuration for the life
// of the process and frees it never: that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// The sizes the SVG renderer gives a six-string board over frets 0-12,
// 0-24 and 5-9.
constexpr DiagramSize kOpenWindow{630, 238};
// At 0.75 points a pixel this is 868.5 points wide, more than either paper, so it has to be scaled
// down to fit.
constexpr DiagramSize kWholeNeck{1158, 238};
// Two of these, 208.5 points each at full size, fit side by side on A4; a third would bring the
// row to 625.5 points, past the 595-point page.
constexpr DiagramSize kFiveFrets{278, 238};

// The viewBox repeats the size, so one drawing unit is one pixel and the tests can name pixels by
// drawing coordinates. The XML declaration, the namespace and the style element matter to the HTML
// test, which expects the first two gone and the style sheets merged into one.
std::string Svg(double width, double height, const std::string& inside) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
         std::to_string(width) + " " + std::to_string(height) +
         "\">\n<style>.marker circle{fill:#c62828}</style>\n" + inside + "</svg>\n";
}

// The top of a diagram's box, its title included.
double BoxTop(const PlacedDiagram& at) { return at.titleBaseline + 6 - HANDOUT_TITLE_HEIGHT; }

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 200 and
// one starting there are both allowed.
bool Overlap(const PlacedDiagram& a, const PlacedDiagram& b) {
  // Measured from the box top and not from the drawing's top, so a title running into the diagram
  // above counts as an overlap too.
  const double aTop = BoxTop(a), bTop = BoxTop(b);
  return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && aTop < b.top + b.height &&
         bTop < a.top + a.height;
}

// Inside the margins, the first page's heading kept clear, no two boxes on
// one another, the drawing's proportions kept and in the order given.
void ExpectSoundLayout(const HandoutLayout& layout, const std::vector<DiagramSize>& sizes, Paper paper) {
  const PageSize page = PageSizeOf(paper);
  // The loop below indexes placed by the positions in sizes, so a differing count has to stop the
  // function here.
  ASSERT_EQ(layout.placed.size(), sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const PlacedDiagram& at = layout.placed[i];
    SCOPED_TRACE("diagram " + std::to_string(i));
    EXPECT_GE(at.page, 0);
    EXPECT_LT(at.page, layout.pages);
    // Positions are sums of rounded doubles; the small slack keeps a box that sits exactly on the
    // margin from failing.
    EXPECT_GE(at.x, HANDOUT_MARGIN - 1e-6);
    EXPECT_LE(at.x + at.width, page.width - HANDOUT_MARGIN + 1e-6);
    EXPECT_GE(BoxTop(at), HANDOUT_MARGIN + (at.page == 0 ? HANDOUT_HEADING_HEIGHT : 0) - 1e-6);
    // BoxTop is derived from the first title line's baseline, so further lines push the drawing
    // down and leave the box top alone: three lines put it HANDOUT_TITLE_HEIGHT plus two
    // HANDOUT_TITLE_LINE below the box top.
    EXPECT_NEAR(at.top - BoxTop(at), HANDOUT_TITLE_HEIGHT + (sizes[i].titleLines - 1) * HANDOUT_TITLE_LINE,
                1e-9);
    EXPECT_LE(at.top + at.height, page.height - HANDOUT_MARGIN + 1e-6);
    EXPECT_LT(at.titleBaseline, at.top);
    EXPECT_NEAR(at.width / at.height, sizes[i].width / sizes[i].height, 1e-9);
    // A diagram may shrink to fit but is not enlarged beyond its own size.
    EXPECT_LE(at.width, sizes[i].width * HANDOUT_POINTS_PER_PIXEL + 1e-9);
    // Group 0 means ungrouped. A grouped diagram may be shrunk to keep its group together, but no
    // further than this fraction of the scale DiagramScale gives it on that paper.
    if (sizes[i].group != 0) {
      EXPECT_GE(at.width,
                sizes[i].width * DiagramScale(sizes[i], paper) * HANDOUT_SMALLEST_GROUP_SCALE - 1e-9);
    }
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(Overlap(layout.placed[j], at)) << "with diagram " << j;
      const PlacedDiagram& before = layout.placed[j];
      // On one page either a smaller top or a smaller x is enough. Within a row a longer title
      // lowers its drawing, so a left neighbour can have the larger top and still be read first.
      const bool readBefore =
          before.page < at.page || (before.page == at.page && (before.top < at.top || before.x < at.x));
      EXPECT_TRUE(readBefore) << "diagram " << j << " comes later on the page";
    }
  }
}

TEST(HandoutLayout, OpenWindowBoardsGoThreeToAPageAtTheirOwnSize) {
  for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
    // Two boards of 472.5 points cannot stand side by side on either paper, so each takes a row
    // and seven fall into pages of 3, 3 and 1.
    const std::vector<DiagramSize> sizes(7, kOpenWindow);
    const HandoutLayout layout = LayOutHandout(sizes, paper);
    ExpectSoundLayout(layout, sizes, paper);
    EXPECT_EQ(layout.pages, 3);
    std::vector<int> pages;
    for (const PlacedDiagram& at : layout.placed) pages.push_back(at.page);
    EXPECT_EQ(pages, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
    EXPECT_DOUBLE_EQ(layout.placed[0].width, 630 * 0.75);
    // Diagram 3 opens the second page, which has no heading, so its drawing starts one title
    // height below the margin.
    EXPECT_DOUBLE_EQ(layout.placed[3].top, HANDOUT_MARGIN + HANDOUT_TITLE_HEIGHT);
  }
}

TEST(HandoutLayout, NarrowBoardsShareARowAndAWideOneIsScaledToTheWidth) {
  const std::vector<DiagramSize> sizes{kFiveFrets, kFiveFrets, kWholeNeck, kFiveFrets};
  const HandoutLayout layout = LayOutHandout(sizes, Paper::kA4);
  ExpectSoundLayout(layout, sizes, Paper::kA4);
  const std::vector<PlacedDiagram>& at = layout.placed;
  EXPECT_DOUBLE_EQ(at[0].top, at[1].top);
  EXPECT_DOUBLE_EQ(at[1].x, at[0].x + at[0].width + HANDOUT_GAP);
  EXPECT_GT(at[2].top, at[1].top + at[1].height);
  // Its full 868.5 points exceed the page, so it gets exactly the width between the margins, and
  // the narrow board after it has to begin a new row.
  EXPECT_DOUBLE_EQ(at[2].width, PageSizeOf(Paper::kA4).width - 2 * HANDOUT_MARGIN);
  EXPECT_DOUBLE_EQ(at[3].x, HANDOUT_MARGIN);
  EXPECT_GT(at[3].top, at[2].top + at[2].height);
}

TEST(HandoutLayout, ABoardTallerThanThePageIsScaledToItAndTheEmptyHandoutIsOnePage) {
  // At full size the first two would be 2250 points high on a 792-point page. Scaled to the height
  // they become narrow enough to share a row, and the wide third one is left for the next page.
  const std::vector<DiagramSize> sizes{{300, 3000}, {300, 3000}, {2000, 100}};
  const HandoutLayout layout = LayOutHandout(sizes, Paper::kLetter);
  ExpectSoundLayout(layout, sizes, Paper::kLetter);
  EXPECT_EQ(layout.pages, 2);
  EXPECT_DOUBLE_EQ(layout.placed[0].top + layout.placed[0].height, 792 - HANDOUT_MARGIN);
  EXPECT_DOUBLE_EQ(layout.placed[1].top, layout.placed[0].top);
  EXPECT_EQ(layout.placed[2].page, 1);
  // No diagrams still give one page, so a handout without drawings has a page for its heading.
  EXPECT_EQ(LayOutHandout({}, Paper::kA4).pages, 1);
  EXPECT_TRUE(LayOutHandout({}, Paper::kA4).placed.empty());
}

TEST(HandoutLayout, ATitleOfTwoLinesLowersItsDiagramAndItsRow) {
  DiagramSize twoLines = kFiveFrets;
  twoLines.titleLines = 2;
  const std::vector<DiagramSize> sizes{kFiveFrets, twoLines, kFiveFrets};
  const HandoutLayout layout = LayOutHandout(sizes, Paper::kA4);
  ExpectSoundLayout(layout, sizes, Paper::kA4);
  const std::vector<PlacedDiagram>& at = layout.placed;
  // Neighbours in a row line up by their first title line and not by their drawings, so the longer
  // title lowers its own drawing alone.
  EXPECT_DOUBLE_EQ(at[0].titleBaseline, at[1].titleBaseline);
  EXPECT_DOUBLE_EQ(at[1].top, at[0].top + HANDOUT_TITLE_LINE);
  // The next row is measured from the lowest bottom in the row above, here that of the diagram
  // with two title lines.
  EXPECT_DOUBLE_EQ(BoxTop(at[2]), at[1].top + at[1].height + HANDOUT_GAP);
}

// The positions of one item, each drawn under its caption (three lines):
// a pentatonic box is 234 by 223 pixels, a three-notes-a-string pattern 366.
constexpr DiagramSize kBox{234, 223, 3, 1};
// The last two values are the title lines and the group; diagrams sharing a nonzero group are kept
// together on a page where possible.
constexpr DiagramSize kPattern{366, 223, 3, 1};

TEST(HandoutLayout, TheFivePentatonicBoxesShareOnePageInTwoColumns) {
  for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
    const std::vector<DiagramSize> sizes(5, kBox);
    const HandoutLayout layout = LayOutHandout(sizes, paper);
    ExpectSoundLayout(layout, sizes, paper);
    EXPECT_EQ(layout.pages, 1);
    // A set of exact doubles works as a column count only because boxes in one column get the
    // identical x, without rounding differences between rows.
    std::set<double> columns;
    for (const PlacedDiagram& at : layout.placed) columns.insert(at.x);
    EXPECT_EQ(columns.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.placed[0].width, 234 * HANDOUT_POINTS_PER_PIXEL) << "at their own size";
  }
}

// Seven patterns at their own size, one to a row, take three pages; as one
// group they are drawn smaller, two to a row, to keep to one page.
TEST(HandoutLayout, SevenPatternsAreDrawnSmallerToKeepToOnePage) {
  for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
    std::vector<DiagramSize> sizes(7, kPattern);
    const HandoutLayout grouped = LayOutHandout(sizes, paper);
    ExpectSoundLayout(grouped, sizes, paper);
    EXPECT_EQ(grouped.pages, 1);
    EXPECT_LT(grouped.placed[0].width, 366 * HANDOUT_POINTS_PER_PIXEL);
    // The sizes stay the same and just the group is cleared, which shows that the shrinking comes
    // from the grouping.
    for (DiagramSize& size : sizes) size.group = 0;
    EXPECT_GT(LayOutHandout(sizes, paper).pages, 1);
  }
}

// A group that does not fit below a whole-neck board starts the next page,
// at its own size, where it fits whole.
TEST(HandoutLayout, AGroupThatFitsAPageOfItsOwnStartsOne) {
  std::vector<DiagramSize> sizes{kWholeNeck, kWholeNeck, kWholeNeck};
  for (int n = 0; n < 5; ++n) sizes.push_back(kBox);
  const HandoutLayout layout = LayOutHandout(sizes, Paper::kA4);
  ExpectSoundLayout(layout, sizes, Paper::kA4);
  EXPECT_EQ(layout.placed[2].page, 0);
  // Indices 3 to 7 are the five boxes. They move to page 1 together instead of being shrunk or
  // split to use the space left on page 0.
  for (std::size_t i = 3; i < sizes.size(); ++i) EXPECT_EQ(layout.placed[i].page, 1) << i;
  EXPECT_DOUBLE_EQ(layout.placed[3].width, 234 * HANDOUT_POINTS_PER_PIXEL);
}

TEST(HandoutLayout, PaperSizesInPoints) {
  EXPECT_NEAR(PageSizeOf(Paper::kA4).width, 210 / 25.4 * 72, 0.01);
  EXPECT_NEAR(PageSizeOf(Paper::kA4).height, 297 / 25.4 * 72, 0.01);
  EXPECT_DOUBLE_EQ(PageSizeOf(Paper::kLetter).width, 8.5 * 72);
  EXPECT_DOUBLE_EQ(PageSizeOf(Paper::kLetter).height, 11 * 72);
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Read position over a PNG held in memory. It refers to the bytes without copying them, so the
// string must outlive the reader.
struct PngReader {
  const std::string& bytes;
  std::size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  PngReader& reader = *static_cast<PngReader*>(closure);
  // Cairo expects exactly length bytes or an error, so a short remainder is a failure. The
  // subtraction cannot wrap, because at advances only after this check and so stays within the
  // size.
  if (reader.bytes.size() - reader.at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader.bytes.data() + reader.at, length);
  reader.at += length;
  return CAIRO_STATUS_SUCCESS;
}

Surface DecodedPng(const std::string& bytes) {
  PngReader reader{bytes};
  // The reader can live on the stack, since cairo finishes reading before the call returns. A
  // failed decode yields a surface with an error status and not a null pointer, hence the status
  // check.
  Surface image(cairo_image_surface_create_from_png_stream(ReadPng, &reader));
  EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  return image;
}

// 0xRRGGBB of one pixel of an opaque image.
unsigned Pixel(cairo_surface_t* image, int x, int y) {
  // Pending drawing must be flushed before the pixel memory is read directly. Rows are stride
  // bytes apart, which may be more than four times the width.
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) +
                             static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
  std::uint32_t pixel;
  std::memcpy(&pixel, row + 4 * x, 4);
  // Cairo stores the pixel as a native 32-bit integer with alpha or unused bits on top, so the
  // mask leaves the colour on any byte order.
  return pixel & 0xffffffu;
}

TEST(RenderPng, DrawsTheSvgAtItsOwnSizeWithItsStyleSheet) {
  const RenderedFile png = RenderPng(Svg(40, 20,
                                         "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
                                         "<g class=\"marker\"><circle cx=\"30\" cy=\"10\" r=\"5\"/></g>\n"));
  ASSERT_EQ(png.problem, "");
  ASSERT_EQ(png.bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  const Surface image = DecodedPng(png.bytes);
  ASSERT_EQ(cairo_image_surface_get_width(image.get()), 40);
  ASSERT_EQ(cairo_image_surface_get_height(image.get()), 20);
  // The circle spans x 25 to 35, so its centre shows the marker colour, while x = 5 lies well
  // outside and shows the white background.
  EXPECT_EQ(Pixel(image.get(), 30, 10), 0xc62828u);  // the marker, filled by the style sheet
  EXPECT_EQ(Pixel(image.get(), 5, 10), 0xffffffu);
}

TEST(RenderPng, ABrokenDrawingIsAProblemAndNoBytes) {
  // Three ways to fail: markup cut short, text that is no XML, and a well-formed SVG with neither
  // a size nor content.
  for (const std::string& svg : {std::string("<svg"), std::string("not a drawing"),
                                 std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")}) {
    const RenderedFile png = RenderPng(svg);
    EXPECT_NE(png.problem, "") << svg;
    EXPECT_EQ(png.bytes, "") << svg;
  }
}

Handout SevenDiagrams(Paper paper) {
  Handout handout;
  handout.heading = "Scales in C";
  handout.paper = paper;
  // The number in each title and drawing lets a test tell the seven apart; the open-window size
  // gives the 3, 3 and 1 page split.
  for (int i = 1; i <= 7; ++i)
    handout.diagrams.push_back({"Scale " + std::to_string(i),
                                Svg(kOpenWindow.width, kOpenWindow.height,
                                    "<text x=\"10\" y=\"20\">Drawing " + std::to_string(i) + "</text>\n")});
  return handout;
}

// The page count, the text and the numbers are read back by poppler in the
// end-to-end tests; here the file's frame and its page tree.
TEST(RenderPdf, AHandoutOfSevenOpenWindowBoardsIsThreePagesOfItsPaper) {
  for (const auto& [paper, mediaBox] : {std::pair{Paper::kA4, "/MediaBox [ 0 0 595.276 841.89 ]"},
                                        std::pair{Paper::kLetter, "/MediaBox [ 0 0 612 792 ]"}}) {
    const RenderedFile pdf = RenderPdf(SevenDiagrams(paper));
    ASSERT_EQ(pdf.problem, "");
    EXPECT_EQ(pdf.bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.bytes.find("%%EOF"), std::string::npos);
    // The newline closes the number, so a count such as 30 would not match.
    EXPECT_NE(pdf.bytes.find("/Count 3\n"), std::string::npos);
    EXPECT_NE(pdf.bytes.find(mediaBox), std::string::npos) << mediaBox;
    EXPECT_NE(pdf.bytes.find("/Title (Scales in C)"), std::string::npos);
  }
}

TEST(RenderPdf, OneBrokenDrawingFailsTheWholeHandout) {
  Handout handout = SevenDiagrams(Paper::kA4);
  // The fifth drawing falls on the second page, so good diagrams come before it, and still no
  // partial file may be returned.
  handout.diagrams[4].svg = "<svg";
  const RenderedFile pdf = RenderPdf(handout);
  EXPECT_NE(pdf.problem, "");
  EXPECT_EQ(pdf.bytes, "");
}

TEST(RenderHtml, OnePageWithTheDrawingsInlineAndNothingToFetchOrRun) {
  Handout handout = SevenDiagrams(Paper::kA4);
  handout.heading = "Scales & <arpeggios>";
  handout.diagrams[0].title = "Major \"<b>\"";
  const std::string html = RenderHtml(handout);
  EXPECT_EQ(html.substr(0, 16), "<!DOCTYPE html>\n");
  EXPECT_NE(html.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                      "style-src 'unsafe-inline'\">"),
            std::string::npos);
  // Svg puts an http namespace and an XML declaration into each drawing, so the renderer has to
  // remove both. Inline SVG needs neither, as an HTML parser assigns the namespace itself.
  for (const char* absent : {"<script", "http:", "https:", "//", "url(", "src=", "href=", "@import", "<?xml"})
    EXPECT_EQ(html.find(absent), std::string::npos) << absent;
  EXPECT_NE(html.find("<title>Scales &amp; &lt;arpeggios&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>Scales &amp; &lt;arpeggios&gt;</h1>"), std::string::npos);
  EXPECT_NE(html.find("<figcaption>Major &quot;&lt;b&gt;&quot;</figcaption>"), std::string::npos);
  for (int i = 1; i <= 7; ++i)
    EXPECT_NE(html.find("<text x=\"10\" y=\"20\">Drawing " + std::to_string(i) + "</text>"),
              std::string::npos);
  // The diagrams' style sheet once, in the head, where a teacher restyles it.
  const std::size_t style = html.find("<style>");
  ASSERT_NE(style, std::string::npos);
  // Seven drawings each bring the same style element, yet a search from just past the first must
  // find no second one.
  EXPECT_EQ(html.find("<style", style + 1), std::string::npos);
  // If the rule is missing, find gives npos, which passes the first comparison but fails the one
  // against the end of the head.
  const std::size_t rule = html.find(".marker circle{fill:#c62828}\n");
  EXPECT_GT(rule, style);
  EXPECT_LT(rule, html.find("</head>"));
}

TEST(RenderHtml, ThePrintStyleSheetSetsThePaperAndNumbersThePages) {
  EXPECT_NE(RenderHtml(SevenDiagrams(Paper::kA4)).find("@page{size:A4;"), std::string::npos);
  const std::string letter = RenderHtml(SevenDiagrams(Paper::kLetter));
  EXPECT_NE(letter.find("@page{size:letter;"), std::string::npos);
  // The page numbers are CSS counters, filled in when the page is printed, so the HTML holds the
  // expression and no figures.
  EXPECT_NE(letter.find("content:\"Page \" counter(page) \" of \" counter(pages)"), std::string::npos);
  EXPECT_NE(letter.find("break-inside:avoid"), std::string::npos);
}

}  // namespace
