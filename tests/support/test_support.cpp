#include "tests/support/test_support.h"

#include <utility>

#include "screen/console/cp437_glyphs.h"
#include "screen/console/screen_helpers.h"

std::string ShownRow(int row) { return Cp437ToUtf8(RowText(row)); }
std::string ShownRow(int row, int first, int last) { return Cp437ToUtf8(RowText(row, first, last)); }

int ShownWidth(std::string_view shown) {
  int columns = 0;
  for (char byte : shown) columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

std::string ToFlats(std::string text) {
  const std::pair<const char*, const char*> twins[] = {
      {"C#", "Db"}, {"D#", "Eb"}, {"F#", "Gb"}, {"G#", "Ab"}, {"A#", "Bb"}};
  for (const auto& [sharp, flat] : twins)
    for (std::size_t at = text.find(sharp); at != std::string::npos; at = text.find(sharp, at))
      text.replace(at, 2, flat);
  return text;
}

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) text += RowText(row);
  return text;
}

ScreenShot TakeScreenShot() {
  ScreenShot shot;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    const auto i = static_cast<std::size_t>(row - 1);
    shot.rows[i] = ShownRow(row);
    for (int column = 1; column <= SCREEN_COLUMNS; ++column)
      shot.colours[i] += static_cast<char>(CellAt(TheConsole(), column, row).attribute);
  }
  return shot;
}

void PrintTo(const ScreenShot& shot, std::ostream* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < shot.rows.size(); ++i) {
    *out << "\n  " << shot.rows[i] << "  background ";
    for (char attribute : shot.colours[i]) *out << kHex[(static_cast<unsigned char>(attribute) >> 4) & 0x0F];
    *out << " text ";
    for (char attribute : shot.colours[i]) *out << kHex[static_cast<unsigned char>(attribute) & 0x0F];
  }
}

void FillArea(int left, int top, int right, int bottom, char glyph) {
  for (int row = top; row <= bottom; ++row) {
    const int last = row == SCREEN_ROWS && right == SCREEN_COLUMNS ? right - 1 : right;
    WriteAt(static_cast<std::int16_t>(left), static_cast<std::int16_t>(row),
            std::string(static_cast<std::size_t>(last - left + 1), glyph));
  }
}
