/*
 * Draws SVG into PNG or PDF bytes with librsvg and cairo, called through a table of functions
 * loaded at run time. RenderPng and RenderPdf first store that table in the shared loadedRaster,
 * which the helpers and the releasing of handles rely on. RenderPng draws one SVG at its own size.
 * RenderPdf loads the diagrams, breaks their titles by measured width, has them laid out and then
 * draws page by page. Failures travel as text: an empty problem means success, and a result with a
 * problem carries no bytes.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "commands/print/handout_renderers.h"
#include "commands/print/raster_library.h"

namespace {

// Set by RenderPng and RenderPdf once the libraries are loaded; everything
// below runs only after.
const RasterFunctions* loadedRaster = nullptr;
// Dereferences without a check, which holds because both entry points return at once when the
// table is null.
const RasterFunctions& Raster() { return *loadedRaster; }

// These deleters let unique_ptr release the C objects on every path out, early returns included.
// unique_ptr calls them only for a pointer that is not null.
struct HandleRelease {
  void operator()(RsvgHandle* handle) const { Raster().objectUnref(handle); }
};
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { Raster().surfaceDestroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { Raster().destroy(context); }
};
using SvgHandle = std::unique_ptr<RsvgHandle, HandleRelease>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// A GError taken over: its message kept, the error freed.
std::string Message(GError* error, const char* fallback) {
  if (error == nullptr) return fallback;
  std::string message = error->message;
  Raster().errorFree(error);
  return message;
}

// Either handle is set and size is positive both ways, or handle is null and problem says why, so
// callers test the handle alone.
struct LoadedSvg {
  SvgHandle handle;
  DiagramSize size;
  std::string problem;
};

// Only the bytes given are read: without a base file name librsvg loads no
// other file, and the drawing refers to none.
LoadedSvg LoadSvg(const std::string& svg) {
  LoadedSvg loaded;
  GError* error = nullptr;
  loaded.handle.reset(
      Raster().handleNewFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!loaded.handle) {
    loaded.problem = "cannot read the SVG drawing: " + Message(error, "no reason given");
    return loaded;
  }
  // Set before the size is asked for, because lengths in physical units become pixels by this
  // resolution.
  Raster().handleSetDpi(loaded.handle.get(), 96);
  if (!Raster().handleIntrinsicSize(loaded.handle.get(), &loaded.size.width, &loaded.size.height) ||
      loaded.size.width <= 0 || loaded.size.height <= 0) {
    loaded.handle.reset();
    loaded.problem = "the SVG drawing has no size";
  }
  return loaded;
}

// Fits the drawing into the given box, in the context's units, and returns an empty string on
// success.
std::string Draw(RsvgHandle* handle, cairo_t* context, double x, double y, double width, double height) {
  const RsvgRectangle viewport{x, y, width, height};
  GError* error = nullptr;
  if (!Raster().handleRenderDocument(handle, context, &viewport, &error))
    return "cannot draw the SVG drawing: " + Message(error, "no reason given");
  return "";
}

// Cairo hands over its output in pieces, through as many calls as it likes; closure is the
// std::string they are joined in.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A cairo context keeps its first error and ignores later drawing, so callers can check once after
// a run of calls.
std::string CairoProblem(cairo_status_t status) {
  return status == CAIRO_STATUS_SUCCESS ? "" : std::string("cairo: ") + Raster().statusToString(status);
}

// One line of text at its baseline, in a sans-serif face; shrunk to the
// width where it would run past it.
void Line(cairo_t* context, const std::string& text, double x, double baseline, double size, bool bold,
          double widthAvailable, bool centred) {
  Raster().selectFontFace(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  Raster().setFontSize(context, size);
  cairo_text_extents_t extents;
  Raster().textExtents(context, text.c_str(), &extents);
  // Text with an advance of 500 in a width of 400 goes from size 16 to 16 * 400 / 500 = 12.8. It
  // is measured again because centring needs the new advance.
  if (extents.x_advance > widthAvailable && extents.x_advance > 0) {
    Raster().setFontSize(context, size * widthAvailable / extents.x_advance);
    Raster().textExtents(context, text.c_str(), &extents);
  }
  Raster().moveTo(context, centred ? x + (widthAvailable - extents.x_advance) / 2 : x, baseline);
  Raster().showText(context, text.c_str());
}

// Uses the same face and weight choice as Line, so what is measured here matches what is drawn. It
// leaves the context's font changed, which is harmless as Line sets its own.
double TextWidth(cairo_t* context, const std::string& text, double size, bool bold) {
  Raster().selectFontFace(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  Raster().setFontSize(context, size);
  cairo_text_extents_t extents;
  Raster().textExtents(context, text.c_str(), &extents);
  return extents.x_advance;
}

// A title that is wider than its diagram is broken at spaces into as many
// lines as it takes, all at the title's size: each line as long as fits,
// or up to a comma where the rest then fits on one line.
std::vector<std::string> TitleLines(cairo_t* context, const std::string& title, double width) {
  const auto fits = [&](const std::string& text) {
    return TextWidth(context, text, HANDOUT_TITLE_SIZE, true) <= width;
  };
  std::vector<std::string> lines;
  std::string rest = title;
  // Each pass moves one line out of rest and drops the space at the cut, so rest shrinks until it
  // fits or holds no space.
  while (!fits(rest)) {
    std::size_t last = std::string::npos, afterComma = std::string::npos;
    for (std::size_t space = rest.find(' '); space != std::string::npos; space = rest.find(' ', space + 1)) {
      if (!fits(rest.substr(0, space))) break;
      last = space;
      // If "C major scale, frets 5" is the longest part that fits, last lies after the 5; but when
      // "frets 5 to 8" fits by itself, the cut goes after "scale," instead.
      if (rest[space - 1] == ',' && fits(rest.substr(space + 1))) afterComma = space;
    }
    std::size_t cut = afterComma != std::string::npos ? afterComma : last;
    if (cut == std::string::npos) cut = rest.find(' ');  // a word wider than the diagram: shrunk when drawn
    if (cut == std::string::npos) break;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut + 1);
  }
  // There is at least one line, even for an empty title.
  lines.push_back(rest);
  return lines;
}

}  // namespace

RenderedFile RenderPng(const std::string& svg) {
  RenderedFile file;
  loadedRaster = LoadedRaster(file.problem);
  if (loadedRaster == nullptr) return file;
  const LoadedSvg loaded = LoadSvg(svg);
  if (!loaded.handle) {
    file.problem = loaded.problem;
    return file;
  }
  // Rounded up so that a fractional size loses no edge: 200.4 becomes 201 pixels. The surface is
  // declared before the context, so the context is released first.
  const Surface surface(Raster().imageSurfaceCreate(CAIRO_FORMAT_ARGB32,
                                                    static_cast<int>(std::ceil(loaded.size.width)),
                                                    static_cast<int>(std::ceil(loaded.size.height))));
  const Context context(Raster().create(surface.get()));
  file.problem = Draw(loaded.handle.get(), context.get(), 0, 0, loaded.size.width, loaded.size.height);
  // The earliest problem is kept and later steps are skipped. A surface that could not be created
  // shows up here too, as its context carries the error.
  if (file.problem.empty()) file.problem = CairoProblem(Raster().status(context.get()));
  if (file.problem.empty())
    file.problem = CairoProblem(Raster().surfaceWriteToPngStream(surface.get(), Append, &file.bytes));
  // A write that fails midway may already have appended some bytes.
  if (!file.problem.empty()) file.bytes.clear();
  return file;
}

RenderedFile RenderPdf(const Handout& handout) {
  RenderedFile file;
  loadedRaster = LoadedRaster(file.problem);
  if (loadedRaster == nullptr) return file;
  const PageSize page = PageSizeOf(handout.paper);
  const double contentWidth = page.width - 2 * HANDOUT_MARGIN;
  // Declared outside the block because the surface writes into it until it is finished or
  // released, which on an early return happens as the block is left.
  std::string bytes;
  {
    const Surface surface(Raster().pdfSurfaceCreateForStream(Append, &bytes, page.width, page.height));
    Raster().pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, handout.heading.c_str());
    Raster().pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "fretolux-print");
    const Context context(Raster().create(surface.get()));
    cairo_t* cr = context.get();

    // The titles are measured in the page's own type before the layout.
    std::vector<LoadedSvg> drawings;
    // sizes, titles, drawings and the layout's placed entries share the index of handout.diagrams.
    std::vector<DiagramSize> sizes;
    std::vector<std::vector<std::string>> titles;
    for (const HandoutDiagram& diagram : handout.diagrams) {
      drawings.push_back(LoadSvg(diagram.svg));
      if (!drawings.back().handle) {
        file.problem = drawings.back().problem;
        return file;
      }
      DiagramSize size = drawings.back().size;
      size.group = diagram.group;
      // The title gets the width of the diagram as drawn on the page, not the SVG's own width.
      titles.push_back(TitleLines(cr, diagram.title, size.width * DiagramScale(size, handout.paper)));
      size.titleLines = static_cast<int>(titles.back().size());
      sizes.push_back(size);
    }
    HandoutLayout layout = LayOutHandout(sizes, handout.paper);
    // A group drawn smaller to keep to its page has narrower titles: they
    // are broken again for the width they have, and the pages laid out anew.
    bool rewrapped = false;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::vector<std::string> lines = TitleLines(cr, handout.diagrams[i].title, layout.placed[i].width);
      // The layout is given only the number of lines, so a break at other words with the same
      // count needs no new one.
      if (lines.size() != titles[i].size()) rewrapped = true;
      titles[i] = std::move(lines);
      sizes[i].titleLines = static_cast<int>(titles[i].size());
    }
    // Titles are not broken again after this; a line too wide for its final place is shrunk by
    // Line.
    if (rewrapped) layout = LayOutHandout(sizes, handout.paper);
    // Runs on across pages: each page takes entries until one belongs to another page, so placed
    // has to be in page order.
    std::size_t next = 0;
    for (int number = 0; number < layout.pages && file.problem.empty(); ++number) {
      Raster().setSourceRgb(cr, 0.07, 0.07, 0.07);
      if (number == 0)
        Line(cr, handout.heading, HANDOUT_MARGIN, HANDOUT_MARGIN + 16, 16, true, contentWidth, false);
      for (; next < layout.placed.size() && layout.placed[next].page == number; ++next) {
        const PlacedDiagram& at = layout.placed[next];
        Raster().setSourceRgb(cr, 0.07, 0.07, 0.07);
        for (std::size_t line = 0; line < titles[next].size(); ++line)
          Line(cr, titles[next][line], at.x,
               at.titleBaseline + static_cast<double>(line) * HANDOUT_TITLE_LINE, HANDOUT_TITLE_SIZE, true,
               at.width, false);
        // Keeps whatever the drawing changes in the context from reaching the next diagram or the
        // page number.
        Raster().save(cr);
        file.problem = Draw(drawings[next].handle.get(), cr, at.x, at.top, at.width, at.height);
        Raster().restore(cr);
        // Leaves this page's diagrams; the outer loop then stops as well, because problem is no
        // longer empty.
        if (!file.problem.empty()) break;
      }
      Raster().setSourceRgb(cr, 0.3, 0.3, 0.3);
      Line(cr, "Page " + std::to_string(number + 1) + " of " + std::to_string(layout.pages), HANDOUT_MARGIN,
           page.height - HANDOUT_MARGIN / 2 + 3, 9, false, contentWidth, true);
      Raster().showPage(cr);
    }
    if (file.problem.empty()) file.problem = CairoProblem(Raster().status(cr));
    // Finishing writes out the rest of the document, so it must come before the surface's status
    // is read and before bytes is moved into the result.
    Raster().surfaceFinish(surface.get());
    if (file.problem.empty()) file.problem = CairoProblem(Raster().surfaceStatus(surface.get()));
  }
  if (file.problem.empty()) file.bytes = std::move(bytes);
  return file;
}
