#include "bench/screen_cost.h"

#include <string>

namespace bench {

namespace {

int Digits(long n) { return static_cast<int>(std::to_string(n).size()); }

// "3x"/"4x" for the first eight colours, "9x"/"10x" for the bright ones,
// "38;5;n" for the rest of the palette, "38;2;r;g;b" for direct colours.
int ColourParamBytes(std::int32_t colour, bool background) {
  if (colour < 0) return 2;
  if (colour < 8) return 2;
  if (colour < 16) return background ? 3 : 2;
  if (colour < 256) return 5 + Digits(colour);
  return 5 + Digits((colour >> 16) & 0xFF) + 1 + Digits((colour >> 8) & 0xFF) + 1 + Digits(colour & 0xFF);
}

int FlagCount(std::uint8_t flags) {
  int n = 0;
  for (; flags; flags &= flags - 1) ++n;
  return n;
}

}  // namespace

int Utf8Bytes(char32_t glyph) {
  if (glyph < 0x80) return 1;
  if (glyph < 0x800) return 2;
  if (glyph < 0x10000) return 3;
  return 4;
}

long CursorMoveBytes(int row, int column) { return 4 + Digits(row + 1) + Digits(column + 1); }

long SgrBytes(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  // "\e[" + parameters joined by ';' + "m": n parameters of total length L
  // take L + (n - 1) + 3 bytes.
  const auto sequence = [](long params, long length) { return length + (params - 1) + 3; };
  // Changing only what differs: one digit to set an attribute, two ("22",
  // "24", "27") to clear one, a colour parameter for each changed colour.
  const std::uint8_t set = to.flags & ~from.flags;
  const std::uint8_t cleared = from.flags & ~to.flags;
  long params = FlagCount(set) + FlagCount(cleared);
  long length = FlagCount(set) + 2L * FlagCount(cleared);
  if (from.fg != to.fg) ++params, length += ColourParamBytes(to.fg, false);
  if (from.bg != to.bg) ++params, length += ColourParamBytes(to.bg, true);
  const long direct = sequence(params, length);
  // Or a reset ("0") and everything the new pen has.
  long resetParams = 1 + FlagCount(to.flags);
  long resetLength = 1 + FlagCount(to.flags);
  if (to.fg >= 0) ++resetParams, resetLength += ColourParamBytes(to.fg, false);
  if (to.bg >= 0) ++resetParams, resetLength += ColourParamBytes(to.bg, true);
  const long reset = to == Pen{} ? 3 : sequence(resetParams, resetLength);  // "\e[m"
  return direct < reset ? direct : reset;
}

ScreenChange MinimalChange(const Grid& before, const Grid& after, const Pen& startPen) {
  ScreenChange change;
  Pen pen = startPen;
  for (int r = 0; r < kRows; ++r) {
    int c = 0;
    while (c < kColumns) {
      if (before[At(r)][At(c)] == after[At(r)][At(c)]) {
        ++c;
        continue;
      }
      ++change.runs;
      change.bytes += CursorMoveBytes(r, c);
      for (; c < kColumns && !(before[At(r)][At(c)] == after[At(r)][At(c)]); ++c) {
        const Cell& cell = after[At(r)][At(c)];
        change.bytes += SgrBytes(pen, cell.pen);
        pen = cell.pen;
        change.bytes += Utf8Bytes(cell.glyph);
        ++change.cells;
      }
    }
  }
  return change;
}

}  // namespace bench
