#pragma once

#include <array>
#include <string_view>

// The frame every practice screen shares: the title on the top row, the keys
// in a box on the bottom five rows (its right edge short of the last
// column: a byte in the last cell scrolls the screen).
void DrawPracticeTitle(std::string_view mode);
void DrawPracticeKeys(const std::array<std::string_view, 3>& lines);
