#pragma once

#include <cstdint>
#include <vector>

#include "commands/practice/screen/drill_setup.h"

// The neck as a practice screen draws it: the highest string on top, as the
// program's diagram has it, frets first..last four columns apart, the open
// strings' names at the left. Marks are note names on their places.
struct NeckMark {
  int string = 1;  // 1 = the lowest
  int fret = 0;
  std::uint8_t colour = 7;
  bool sharps = true;
  int pitchClass = 0;
  std::uint8_t background = 0;  // lit (not black) to single a mark out among its colour
};

inline constexpr int NECK_TOP_ROW = 5;
// Pitch classes of marks that are no note: a question mark, the cursor.
inline constexpr int NECK_QUESTION = -1;
inline constexpr int NECK_CURSOR = -2;
void DrawNeck(const OpenStrings& strings, const std::vector<std::string>& names, int firstFret, int lastFret,
              const std::vector<NeckMark>& marks);
// The screen cell of a place, for a cursor.
int NeckColumn(int firstFret, int fret);
int NeckRow(const OpenStrings& strings, int string);
