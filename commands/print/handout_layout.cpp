#include <algorithm>

#include "commands/print/handout.h"

namespace {

constexpr double kSlack = 1e-6;

double PageTop(int number) { return HANDOUT_MARGIN + (number == 0 ? HANDOUT_HEADING_HEIGHT : 0); }

double TitleHeight(const DiagramSize& size) {
  return HANDOUT_TITLE_HEIGHT + std::max(0, size.titleLines - 1) * HANDOUT_TITLE_LINE;
}

// Where the next diagram goes: its page, the left of its box, the top of its
// row and the height the row has so far.
struct Cursor {
  int page = 0;
  double x = HANDOUT_MARGIN;
  double y = PageTop(0);
  double rowHeight = 0;
};

Cursor TopOfPage(int page) { return Cursor{page, HANDOUT_MARGIN, PageTop(page), 0}; }

bool AtTopOfPage(const Cursor& at) {
  return at.x <= HANDOUT_MARGIN + kSlack && at.y <= PageTop(at.page) + kSlack;
}

// Places one diagram at `smaller` times its own scale and moves the cursor
// on: beside the one before where the row has room, else below, else on the
// next page.
PlacedDiagram PlaceNext(Cursor& at, const DiagramSize& size, double smaller, Paper paper) {
  const PageSize page = PageSizeOf(paper);
  const double right = page.width - HANDOUT_MARGIN;
  const double bottom = page.height - HANDOUT_MARGIN;
  const double scale = DiagramScale(size, paper) * smaller;
  const double width = size.width * scale;
  const double height = TitleHeight(size) + size.height * scale;
  const auto fits = [&] { return at.y + height <= bottom + kSlack; };
  if (at.x > HANDOUT_MARGIN && (at.x + width > right + kSlack || !fits())) {
    at.x = HANDOUT_MARGIN;
    at.y += at.rowHeight + HANDOUT_GAP;
    at.rowHeight = 0;
  }
  if (!fits() && at.y > PageTop(at.page)) at = TopOfPage(at.page + 1);
  PlacedDiagram placed;
  placed.page = at.page;
  placed.x = at.x;
  placed.titleBaseline = at.y + HANDOUT_TITLE_HEIGHT - 6;
  placed.top = at.y + TitleHeight(size);
  placed.width = width;
  placed.height = size.height * scale;
  at.x += width + HANDOUT_GAP;
  at.rowHeight = std::max(at.rowHeight, height);
  return placed;
}

// Whether the diagrams [from, to) placed from `at` all stay on its page.
bool StaysOnItsPage(Cursor at, const std::vector<DiagramSize>& sizes, std::size_t from, std::size_t to,
                    double smaller, Paper paper) {
  const int page = at.page;
  for (std::size_t i = from; i < to; ++i)
    if (PlaceNext(at, sizes[i], smaller, paper).page != page) return false;
  return true;
}

}  // namespace

PageSize PageSizeOf(Paper paper) {
  switch (paper) {
    case Paper::kLetter: return {612, 792};
    case Paper::kA4: break;
  }
  return {595.276, 841.89};  // 210 by 297 mm
}

double DiagramScale(const DiagramSize& size, Paper paper) {
  const PageSize page = PageSizeOf(paper);
  // The first page's room, the smaller, bounds every diagram's height.
  const double room = page.height - HANDOUT_MARGIN - PageTop(0) - TitleHeight(size);
  double scale = HANDOUT_POINTS_PER_PIXEL;
  if (size.width > 0) scale = std::min(scale, (page.width - 2 * HANDOUT_MARGIN) / size.width);
  if (size.height > 0) scale = std::min(scale, room / size.height);
  return scale;
}

HandoutLayout LayOutHandout(const std::vector<DiagramSize>& sizes, Paper paper) {
  constexpr int kSteps = 8;  // from the full size down to the smallest a group is drawn
  HandoutLayout layout;
  Cursor at;
  std::size_t next = 0;
  while (next < sizes.size()) {
    std::size_t end = next + 1;
    if (sizes[next].group != 0)
      while (end < sizes.size() && sizes[end].group == sizes[next].group) ++end;
    double smaller = 1;
    if (end - next > 1 && !StaysOnItsPage(at, sizes, next, end, 1, paper)) {
      const Cursor fresh = AtTopOfPage(at) ? at : TopOfPage(at.page + 1);
      for (int step = 0; step <= kSteps; ++step) {
        const double tried = 1 - (1 - HANDOUT_SMALLEST_GROUP_SCALE) * step / kSteps;
        if (StaysOnItsPage(fresh, sizes, next, end, tried, paper)) {
          at = fresh;
          smaller = tried;
          break;
        }
      }
    }
    for (; next < end; ++next) layout.placed.push_back(PlaceNext(at, sizes[next], smaller, paper));
  }
  for (const PlacedDiagram& placed : layout.placed) layout.pages = std::max(layout.pages, placed.page + 1);
  return layout;
}
