/*
 * Draws a stretch of the neck in layers: fret numbers and strings first, then the marks over them,
 * so a later mark on the same place covers an earlier one. NeckColumn and NeckRow give the cells
 * for the marks and for a caller's cursor, so they must agree with the four columns drawn for each
 * fret.
 */
#include "commands/practice/screen/neck_view.h"

#include <string>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {
constexpr int kNeckLeft = 6;
constexpr char kString = static_cast<char>(196);  // ─
constexpr char kFret = static_cast<char>(179);    // │
constexpr char kNut = static_cast<char>(186);     // ║
}  // namespace

// The + 1 puts a name on the second of the fret's three string characters: with firstFret 0, fret
// 3 is at column 6 + 12 + 1 = 19.
int NeckColumn(int firstFret, int fret) { return kNeckLeft + 4 * (fret - firstFret) + 1; }
// String 1 is the lowest and gets the bottom row: with six strings it is at row 10, and string 6
// at row 5.
int NeckRow(const OpenStrings& strings, int string) { return NECK_TOP_ROW + (strings.count - string); }

void DrawNeck(const OpenStrings& strings, const std::vector<std::string>& names, int firstFret, int lastFret,
              const std::vector<NeckMark>& marks) {
  ClearArea(1, NECK_TOP_ROW - 1, SCREEN_COLUMNS, static_cast<std::int16_t>(strings.count + 2));
  std::string numbers;
  for (int fret = firstFret; fret <= lastFret; ++fret) {
    std::string number = std::to_string(fret);
    // Padded to four columns like the frets: " 5  " and " 12 ".
    numbers += " " + number + std::string(3 - std::min<std::size_t>(number.size(), 3), ' ');
  }
  WriteAt(kNeckLeft, static_cast<std::int16_t>(NECK_TOP_ROW + strings.count), numbers);
  for (int string = 1; string <= strings.count; ++string) {
    const auto row = static_cast<std::int16_t>(NeckRow(strings, string));
    WriteAt(2, row, names[static_cast<std::size_t>(string - 1)]);
    std::string line;
    for (int fret = firstFret; fret <= lastFret; ++fret) {
      line += std::string(3, kString);
      line += fret == 0 ? kNut : kFret;
    }
    WriteAt(kNeckLeft, row, line);
  }
  for (const NeckMark& mark : marks) {
    // Marks outside the stretch are left out, so callers may pass those of the whole neck.
    if (mark.fret < firstFret || mark.fret > lastFret) continue;
    SetTextColour(mark.colour);
    SetBackground(mark.background);
    const std::string name = mark.pitchClass == NECK_QUESTION ? "?"
                             : mark.pitchClass == NECK_CURSOR ? std::string(1, static_cast<char>(254))
                                                              : PitchName(mark.pitchClass, mark.sharps);
    WriteAt(static_cast<std::int16_t>(NeckColumn(firstFret, mark.fret)),
            static_cast<std::int16_t>(NeckRow(strings, mark.string)), name);
  }
  // Back to grey on black, or the next text written would take the last mark's colours.
  SetTextColour(7);
  SetBackground(0);
}
