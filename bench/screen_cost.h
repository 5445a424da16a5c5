#pragma once

#include "bench/vt_screen.h"

// The fewest bytes that could carry a change of screen: every run of changed
// cells in a row costs one cursor move, the UTF-8 bytes of its glyphs and an
// SGR sequence wherever the colours differ from those last set.
namespace bench {

struct ScreenChange {
  long cells = 0;
  long runs = 0;
  long bytes = 0;
};

// startPen: the colours the terminal holds before the change is sent.
ScreenChange MinimalChange(const Grid& before, const Grid& after, const Pen& startPen);

// The bytes of the shortest SGR sequence that turns pen `from` into `to`
// (0 when they are the same).
long SgrBytes(const Pen& from, const Pen& to);
long CursorMoveBytes(int row, int column);  // 0-based, as "\e[row;colH"
int Utf8Bytes(char32_t glyph);

}  // namespace bench
