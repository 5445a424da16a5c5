#include <algorithm>

#include "commands/print/handout.h"

namespace {

double PageTop(int number) { return HANDOUT_MARGIN + (number == 0 ? HANDOUT_HEADING_HEIGHT : 0); }

double TitleHeight(const DiagramSize& size) {
  return HANDOUT_TITLE_HEIGHT + (size.titleLines > 1 ? HANDOUT_TITLE_LINE : 0);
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
  const PageSize page = PageSizeOf(paper);
  const double left = HANDOUT_MARGIN;
  const double right = page.width - HANDOUT_MARGIN;
  const double bottom = page.height - HANDOUT_MARGIN;
  constexpr double kSlack = 1e-6;

  HandoutLayout layout;
  int number = 0;
  double x = left, y = PageTop(0), rowHeight = 0;
  for (const DiagramSize& size : sizes) {
    const double scale = DiagramScale(size, paper);
    const double width = size.width * scale;
    const double height = TitleHeight(size) + size.height * scale;
    const auto fits = [&] { return y + height <= bottom + kSlack; };
    if (x > left && (x + width > right + kSlack || !fits())) {
      x = left;
      y += rowHeight + HANDOUT_GAP;
      rowHeight = 0;
    }
    if (!fits() && y > PageTop(number)) {
      ++number;
      x = left;
      y = PageTop(number);
      rowHeight = 0;
    }
    PlacedDiagram placed;
    placed.page = number;
    placed.x = x;
    placed.titleBaseline = y + HANDOUT_TITLE_HEIGHT - 6;
    placed.top = y + TitleHeight(size);
    placed.width = width;
    placed.height = size.height * scale;
    layout.placed.push_back(placed);
    x += width + HANDOUT_GAP;
    rowHeight = std::max(rowHeight, height);
  }
  layout.pages = number + 1;
  return layout;
}
