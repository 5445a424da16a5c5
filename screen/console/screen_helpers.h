/*
 * Declares the console drawing calls; a rectangle can be given as four numbers or as a ScreenArea,
 * which is unpacked into the same work.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/console/screen_areas.h"

void WriteAt(std::int16_t column, std::int16_t row, std::string_view text);
void ClearArea(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height);
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height);
void ClearArea(const ScreenArea& area);
void DrawFrame(const ScreenArea& area);
void OpenInputLine(std::int16_t column, std::int16_t row);
void ResetWindow();
