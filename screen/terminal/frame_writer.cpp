#include "screen/terminal/frame_writer.h"

#include <cstddef>
#include <cstring>

namespace {

std::size_t Index(int row, int column) { return static_cast<std::size_t>(row * SCREEN_COLUMNS + column); }

bool Same(const Cell& a, const Cell& b) { return a.glyph == b.glyph && a.attribute == b.attribute; }

int PenOf(const Cell& cell) { return cell.attribute & 0x7F; }

}  // namespace

void FrameWriter::SetPen(int attribute, std::string& out) {
  if (attribute == pen_) return;
  const auto next = static_cast<std::size_t>(attribute);
  if (pen_ < 0 || codes_.penFlags[static_cast<std::size_t>(pen_)] != codes_.penFlags[next]) {
    out += codes_.pens[next];  // only a reset turns bold or reverse off
  } else {
    if ((pen_ & 0x0F) != (attribute & 0x0F))
      out += codes_.foregrounds[static_cast<std::size_t>(attribute & 0x0F)];
    if ((pen_ >> 4) != (attribute >> 4)) out += codes_.backgrounds[static_cast<std::size_t>(attribute >> 4)];
  }
  pen_ = attribute;
}

const std::string& FrameWriter::CursorMove(int row, int column) {
  std::string& move = cursorMoves_[Index(row, column)];
  if (move.empty()) move = codes_.moveTo(row, column);
  return move;
}

const std::string& FrameWriter::ColumnMove(int column) {
  std::string& move = columnMoves_[static_cast<std::size_t>(column)];
  if (move.empty()) move = codes_.moveToColumn(column);
  return move;
}

void FrameWriter::MoveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  std::string jump = CursorMove(row, column);
  if (row == cursorRow_ && cursorColumn_ >= 0) {
    if (codes_.moveToColumn) {
      const std::string& along = ColumnMove(column);
      if (along.size() < jump.size()) jump = along;
    }
    // The cells up to the target are already shown; writing them again in the
    // pen in force can be shorter than any move.
    if (cursorColumn_ < column) {
      std::string across;
      bool usable = true;
      for (int c = cursorColumn_; c < column && usable; ++c) {
        const Cell& cell = shown_[Index(row, c)];
        usable = PenOf(cell) == pen_ && cell.attribute != kUnknown;
        across += codes_.glyphs[cell.glyph];
        usable = usable && across.size() < jump.size();
      }
      if (usable) jump = std::move(across);
    }
  }
  out += jump;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void FrameWriter::Put(int row, int column, const Cell& cell, std::string& out) {
  MoveTo(row, column, out);
  SetPen(PenOf(cell), out);
  out += codes_.glyphs[cell.glyph];
  shown_[Index(row, column)] = cell;
  // After the last column the terminal holds a pending wrap, whose handling
  // differs between terminals: the next cell is reached by an absolute move.
  if (column + 1 < SCREEN_COLUMNS)
    cursorColumn_ = column + 1;
  else
    cursorRow_ = cursorColumn_ = -1;
}

// The row's blank end: from this column on, every cell is a blank in the
// last cell's pen (the row's width when its last cell is not blank).
int FrameWriter::BlankEnd(const Console& console, int row) const {
  const Cell& last = console.cells[Index(row, SCREEN_COLUMNS - 1)];
  if (last.glyph != ' ') return SCREEN_COLUMNS;
  int column = SCREEN_COLUMNS - 1;
  while (column > 0 && Same(console.cells[Index(row, column - 1)], last)) --column;
  return column;
}

void FrameWriter::Render(const Console& console, std::string& out) {
  if (!valid_) {
    // Start from a cleared screen in the console's colours, so only what is
    // not blank needs painting; a terminal that erases in its own default
    // colours gets every cell painted.
    const int pen = fitsTerminal_ ? CurrentAttribute(console) & 0x7F : codes_.surroundPen & 0x7F;
    pen_ = -1;
    SetPen(pen, out);
    const std::uint8_t cleared = codes_.eraseKeepsColours ? static_cast<std::uint8_t>(pen) : kUnknown;
    if (!codes_.clearScreen.empty()) {
      out += codes_.clearScreen;
      cursorRow_ = cursorColumn_ = 0;
      shown_.fill(Cell{' ', cleared});
    } else {
      cursorRow_ = cursorColumn_ = -1;
      shown_.fill(Cell{' ', kUnknown});
    }
    valid_ = true;
  }
  const bool canErase = !codes_.clearToLineEnd.empty() && codes_.eraseKeepsColours && !erasesPastGrid_;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (std::memcmp(&console.cells[Index(row, 0)], &shown_[Index(row, 0)], sizeof(Cell) * SCREEN_COLUMNS) ==
        0)
      continue;  // most rows of most frames
    // An erase pays when more cells of the row's blank end changed than it
    // takes bytes.
    const int blankEnd = canErase ? BlankEnd(console, row) : SCREEN_COLUMNS;
    std::size_t changedAtEnd = 0;
    for (int column = blankEnd; column < SCREEN_COLUMNS; ++column)
      if (!Same(console.cells[Index(row, column)], shown_[Index(row, column)])) ++changedAtEnd;
    const bool erase = changedAtEnd > codes_.clearToLineEnd.size();
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const Cell& want = console.cells[Index(row, column)];
      if (Same(want, shown_[Index(row, column)])) continue;
      if (erase && column >= blankEnd) {
        MoveTo(row, column, out);
        SetPen(PenOf(want), out);
        out += codes_.clearToLineEnd;
        for (int c = column; c < SCREEN_COLUMNS; ++c) shown_[Index(row, c)] = want;
        break;
      }
      // Such a terminal would scroll: the cell stays as it is, and is tried
      // again (and skipped again) at every frame.
      if (codes_.lastCellScrolls && fitsTerminal_ && row == SCREEN_ROWS - 1 && column == SCREEN_COLUMNS - 1)
        continue;
      Put(row, column, want, out);
    }
  }
  MoveTo(console.cursorRow - 1, console.cursorColumn - 1, out);
}

void FrameWriter::Notice(const std::vector<std::string>& lines, std::string& out) {
  pen_ = -1;
  SetPen(codes_.surroundPen & 0x7F, out);
  out += codes_.clearScreen;
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(SCREEN_ROWS); ++row) {
    out += CursorMove(static_cast<int>(row), 0);
    for (char c : lines[row]) out += codes_.glyphs[static_cast<std::uint8_t>(c)];
  }
  out += CursorMove(0, 0);
  cursorRow_ = cursorColumn_ = -1;
  valid_ = false;
}
