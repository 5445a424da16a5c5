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
// over the diagram's upper rows; the partial redraw after f, c, r and E
// clears only the diagram area and its message rows, so a panel above them
// stays until something else clears it (the start-fret selector clears the
// small panel itself).
inline constexpr ScreenArea kLargeHelpPanel{1, 2, 50, 8};
inline constexpr ScreenArea kSmallHelpPanel{50, 1, 26, 6};
inline constexpr ScreenArea kDiagramArea{1, 10, 55, 9};
inline constexpr ScreenArea kMenuBox{1, 19, 79, 7};
// Inside the menu box's top row: the notes of the item, or a message. Column
// 80 stays blank, as the layout keeps it.
inline constexpr ScreenArea kNotesLine{2, 20, 77, 1};
// The rows just above the strings where the diagram says what it cannot
// show, as wide as the notes line. They stand below the small help panel
// and are cleared with the diagram in every redraw.
inline constexpr ScreenArea kDiagramMessage{2, 9, 77, 2};
