/*
 * Turns the console's grid into text that tests can compare and read, and supplies names and
 * fillings for them. Rows are read as code page 437 bytes and converted to UTF-8, while colours
 * stay raw attribute bytes. The screen functions work on the current console, so one must have
 * been started before they are called.
 */
#include "tests/support/test_support.h"

#include <utility>
#include <vector>

#include "screen/console/cp437_glyphs.h"
#include "screen/console/screen_helpers.h"

std::string ShownRow(int row) { return Cp437ToUtf8(RowText(row)); }
std::string ShownRow(int row, int first, int last) { return Cp437ToUtf8(RowText(row, first, last)); }

int ShownWidth(std::string_view shown) {
  int columns = 0;
  // Skips UTF-8 continuation bytes, which have the form 10xxxxxx: "╔" is three bytes but counts as
  // one column.
  for (char byte : shown) columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

namespace {

std::string ScanName(unsigned char code) {
  switch (code) {
    case 72: return "Up";
    case 80: return "Down";
    case 75: return "Left";
    case 77: return "Right";
    case 73: return "PgUp";
    case 81: return "PgDn";
    case 71: return "Home";
    case 79: return "End";
    case 82: return "Ins";
    case 83: return "Del";
    default: break;
  }
  // The function keys have consecutive codes: 59 gives F1 and 68 gives F10.
  if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
  return "Scan" + std::to_string(code);
}

std::string ByteName(unsigned char byte) {
  switch (byte) {
    case '\r': return "Enter";
    case '\x1b': return "Esc";
    case '\b': return "Backspace";
    case ' ': return "Space";
    case ';': return "Semicolon";
    case '-': return "Minus";
    default: break;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Spelled out as ranges so that the answer does not depend on the locale, as isalnum's would.
bool IsWordByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

}  // namespace

// Splits the keys into tokens, then joins them with equal neighbours counted: index 2 with
// "ab\r\r" gives "2_ab_Enter2". A run of letters and digits is one token, so "MMM" stays as typed.
// A 0 takes the next byte with it as a scan code, and a 0 at the very end becomes "x00". Only
// letters, digits and underscores come out, as GoogleTest requires of test names.
std::string CaseName(std::size_t index, std::string_view keys) {
  std::vector<std::string> tokens;
  for (std::size_t at = 0; at < keys.size();) {
    const auto byte = static_cast<unsigned char>(keys[at]);
    if (IsWordByte(byte)) {
      std::size_t end = at;
      while (end < keys.size() && IsWordByte(static_cast<unsigned char>(keys[end]))) ++end;
      tokens.emplace_back(keys.substr(at, end - at));
      at = end;
    } else if (byte == 0 && at + 1 < keys.size()) {
      tokens.push_back(ScanName(static_cast<unsigned char>(keys[at + 1])));
      at += 2;
    } else {
      tokens.push_back(ByteName(byte));
      ++at;
    }
  }
  std::string name = std::to_string(index);
  if (tokens.empty()) name += "_NoKeys";
  for (std::size_t at = 0; at < tokens.size();) {
    std::size_t same = at + 1;
    while (same < tokens.size() && tokens[same] == tokens[at]) ++same;
    name += "_" + tokens[at];
    if (same - at > 1) name += std::to_string(same - at);
    at = same;
  }
  return name;
}

std::string ToFlats(std::string text) {
  const std::pair<const char*, const char*> twins[] = {
      {"C#", "Db"}, {"D#", "Eb"}, {"F#", "Gb"}, {"G#", "Ab"}, {"A#", "Bb"}};
  // The search can resume at the replaced spot, because no flat name contains a sharp to be found
  // again.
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

// GoogleTest calls this when a comparison fails. Each attribute byte is split into its high half
// for the background and its low half for the text: 0x1f prints 1 and f.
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
    // Only the last row of an area that reaches the bottom right corner is cut short, so
    // FillScreen writes 79 glyphs there and 80 in the rows above.
    const int last = row == SCREEN_ROWS && right == SCREEN_COLUMNS ? right - 1 : right;
    WriteAt(static_cast<std::int16_t>(left), static_cast<std::int16_t>(row),
            std::string(static_cast<std::size_t>(last - left + 1), glyph));
  }
}
