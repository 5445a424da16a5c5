#pragma once

#include <cstdint>

// A rectangle of the screen, in 1-based columns and rows.
struct ScreenArea {
  std::int16_t left;
  std::int16_t top;
  std::int16_t width;
  std::int16_t height;
};

// The rectangles that several layers draw or clear. The help panels stand
// over the diagram's upper rows; the partial redraw after f and c clears only
// the diagram area, so a panel above it stays until something else clears it
// (the start-fret selector clears the small panel itself).
inline constexpr ScreenArea kLargeHelpPanel{1, 2, 50, 8};
inline constexpr ScreenArea kSmallHelpPanel{50, 1, 26, 6};
inline constexpr ScreenArea kDiagramArea{1, 10, 55, 9};
inline constexpr ScreenArea kMenuBox{1, 19, 79, 7};
