/*
 * Draws a number as large block digits by building each screen row across all its digits and
 * writing it in one go.
 */
#include "commands/practice/screen/big_digits.h"

#include <array>
#include <string>

#include "screen/console/screen_helpers.h"

namespace {

// Each row must be five characters wide; with the gap that makes BIG_DIGIT_COLUMNS, and a shorter
// one would shift the digits after it.
constexpr std::array<std::array<const char*, BIG_DIGIT_ROWS>, 10> kDigits{{
    {"#####", "#   #", "#   #", "#   #", "#####"},
    {"  ## ", "   # ", "   # ", "   # ", "  ###"},
    {"#####", "    #", "#####", "#    ", "#####"},
    {"#####", "    #", " ####", "    #", "#####"},
    {"#   #", "#   #", "#####", "    #", "    #"},
    {"#####", "#    ", "#####", "    #", "#####"},
    {"#####", "#    ", "#####", "#   #", "#####"},
    {"#####", "    #", "   # ", "  #  ", "  #  "},
    {"#####", "#   #", "#####", "#   #", "#####"},
    {"#####", "#   #", "#####", "    #", "#####"},
}};
constexpr char kFullBlock = static_cast<char>(219);  // code page 437

}  // namespace

void DrawBigNumber(int value, std::int16_t column, std::int16_t row) {
  // Only the last two digits are kept, without a leading zero: 107 draws as 7. The value must not
  // be negative, since a minus sign has no entry in the table.
  const std::string digits = std::to_string(value % 100);
  for (int line = 0; line < BIG_DIGIT_ROWS; ++line) {
    std::string text;
    for (char digit : digits) {
      for (const char* cell = kDigits[static_cast<std::size_t>(digit - '0')][static_cast<std::size_t>(line)];
           *cell != 0; ++cell)
        text.push_back(*cell == '#' ? kFullBlock : ' ');
      text.push_back(' ');
    }
    WriteAt(column, static_cast<std::int16_t>(row + line), text);
  }
}
