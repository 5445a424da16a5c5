#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console/screen_areas.h"

void WriteAt(std::int16_t column, std::int16_t row, std::string_view text);
// Text in a field of the row: a longer text is cut at the field's end, a
// shorter one padded with spaces, so nothing lands past the field and what a
// longer text left there is cleared.
void WriteInField(std::int16_t column, std::int16_t row, std::int16_t width, std::string_view text);
// The text broken at spaces into lines of at most width characters; a word
// longer than a line is cut into pieces.
std::vector<std::string> WrapWords(std::string_view text, int width);
// The text wrapped to the area's width and written in its lowest rows, every
// row of the area written over; lines beyond its height are left out.
void WriteWrapped(const ScreenArea& area, std::string_view text);
void ClearArea(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height);
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height);
void ClearArea(const ScreenArea& area);
void DrawFrame(const ScreenArea& area);
void OpenInputLine(std::int16_t column, std::int16_t row);
void ResetWindow();
