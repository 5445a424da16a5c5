#pragma once

#include <cstdint>

// A number drawn five rows tall in full blocks, so the beat reads from
// across the room. Its left column and top row; at most two digits.
inline constexpr int BIG_DIGIT_ROWS = 5;
inline constexpr int BIG_DIGIT_COLUMNS = 6;  // with the gap after each digit
void DrawBigNumber(int value, std::int16_t column, std::int16_t row);
