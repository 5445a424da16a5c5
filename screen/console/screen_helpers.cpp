/*
 * Places text, clears rectangles and draws boxes on the console, in 1-based coordinates. Clearing
 * narrows the window to the rectangle and then widens it to the full screen, and a box starts with
 * such a clear, so its strokes are written with the full window in force. The input line instead
 * leaves its window narrowed until another call here resets it.
 */
#include "screen/console/screen_helpers.h"

#include "screen/console/console.h"

namespace {
constexpr char kTopLeft[] = "\xC9";
constexpr char kTopRight[] = "\xBB";
constexpr char kBottomLeft[] = "\xC8";
constexpr char kBottomRight[] = "\xBC";
constexpr char kHorizontal[] = "\xCD";
constexpr char kVertical[] = "\xBA";
}  // namespace

void WriteAt(std::int16_t column, std::int16_t row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
  FlushOutput();
}

void ClearArea(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height) {
  // The edges are inclusive: left 5 with width 10 ends at column 14.
  SetWindow(left, top, left + width - 1, top + height - 1);
  ClearWindow();
  // A narrower window set before the call is not brought back.
  SetWindow(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
}

// The order of the strokes matters for narrow boxes: with width 1 the right
// corners overwrite the left ones, with height 1 the bottom edge the top one.
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height) {
  const std::int16_t right = static_cast<std::int16_t>(left + width - 1);
  const std::int16_t bottom = static_cast<std::int16_t>(top + height - 1);
  ClearArea(left, top, width, height);
  WriteAt(left, top, kTopLeft);
  WriteAt(right, top, kTopRight);
  // Fills only between the corners: width 10 gives i = 1 to 8, width 2 gives nothing.
  for (int i = 1; i <= width - 2; ++i) WriteAt(static_cast<std::int16_t>(left + i), top, kHorizontal);
  for (int i = 1; i <= height - 2; ++i) {
    WriteAt(left, static_cast<std::int16_t>(top + i), kVertical);
    WriteAt(right, static_cast<std::int16_t>(top + i), kVertical);
  }
  WriteAt(left, bottom, kBottomLeft);
  WriteAt(right, bottom, kBottomRight);
  for (int i = 1; i <= width - 2; ++i) WriteAt(static_cast<std::int16_t>(left + i), bottom, kHorizontal);
}

// The window is 20 columns wide and one row high: column 10 gives 10 to 29.
void OpenInputLine(std::int16_t column, std::int16_t row) { SetWindow(column, row, column + 19, row); }

void ResetWindow() { SetWindow(1, 1, SCREEN_COLUMNS, SCREEN_ROWS); }

void ClearArea(const ScreenArea& area) { ClearArea(area.left, area.top, area.width, area.height); }

void DrawFrame(const ScreenArea& area) { DrawFrame(area.left, area.top, area.width, area.height); }
