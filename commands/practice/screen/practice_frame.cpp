/*
 * Draws the title bar and the key box around a practice screen, putting the colours back to grey
 * on black for what is drawn between them.
 */
#include "commands/practice/screen/practice_frame.h"

#include <string>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

void DrawPracticeTitle(std::string_view mode) {
  SetTextColour(15);
  SetBackground(1);
  ClearArea(1, 1, SCREEN_COLUMNS, 1);
  WriteAt(2, 1, "Fretolux practice: " + std::string(mode));
  SetBackground(0);
  SetTextColour(7);
}

void DrawPracticeKeys(const std::array<std::string_view, 3>& lines) {
  ClearArea(1, 21, SCREEN_COLUMNS, 4);
  SetTextColour(3);
  DrawFrame(1, 21, SCREEN_COLUMNS - 1, 5);  // the last cell would scroll the screen
  SetTextColour(7);
  // The three lines fill rows 22 to 24, inside the frame's top and bottom edges.
  for (std::size_t i = 0; i < lines.size(); ++i)
    WriteAt(3, static_cast<std::int16_t>(22 + i), std::string(lines[i]));
}
