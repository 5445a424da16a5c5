#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console/console.h"

// What a terminal needs to be told to show the console, read from its
// terminfo entry by the terminal device. An empty string is a capability the
// terminal lacks.
struct TerminalCodes {
  // Expand the terminal's cursor moves (0-based); the writer keeps each
  // expansion. moveTo is required, moveToColumn may be missing.
  std::function<std::string(int row, int column)> moveTo;
  std::function<std::string(int column)> moveToColumn;
  std::string clearScreen;  // also homes the cursor
  std::string clearToLineEnd;
  bool eraseKeepsColours = false;  // erasing fills with the current background
  bool lastCellScrolls = false;    // writing the bottom-right cell scrolls the screen
  int surroundPen = 0x07;          // a terminal larger than the grid shows this around it
  // Per console attribute (text colour, background << 4): everything from a
  // reset, the flags that only a reset turns off (bold, reverse), and the
  // colour changes alone.
  std::array<std::string, 128> pens;
  std::array<std::uint8_t, 128> penFlags{};
  std::array<std::string, 16> foregrounds;
  std::array<std::string, 8> backgrounds;
  std::array<std::string, 256> glyphs;  // code page 437 byte -> what the terminal shows
};

// Keeps what the terminal shows and turns the console into the bytes that
// change it: a cursor move only where the changed cells do not follow on,
// colours only where they differ from the last set, and a row's cleared end
// as one erase. So each key costs about the cells it changed.
class FrameWriter {
 public:
  explicit FrameWriter(const TerminalCodes& codes) : codes_(codes) {}

  // The terminal's contents are unknown (a start, a resize, a resumption):
  // the next frame clears it and paints everything.
  void Invalidate() { valid_ = false; }

  // On a terminal larger than the grid, clearing and erasing reach past it:
  // the screen is cleared in the surrounding pen and row ends are written.
  void SetTerminalSize(int rows, int columns) {
    fitsTerminal_ = rows == SCREEN_ROWS && columns == SCREEN_COLUMNS;
    erasesPastGrid_ = columns > SCREEN_COLUMNS;
    valid_ = false;
  }

  // Appends the bytes that make the terminal show the console, the cursor
  // left at the console's cursor.
  void Render(const Console& console, std::string& out);

  // Appends the bytes that show only these lines, one a row from the top
  // left, on a screen cleared in the surround's pen; the next frame paints
  // everything.
  void Notice(const std::vector<std::string>& lines, std::string& out);

 private:
  static constexpr std::uint8_t kUnknown = 0xFF;  // an attribute no cell has

  void SetPen(int attribute, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  void Put(int row, int column, const Cell& cell, std::string& out);
  int BlankEnd(const Console& console, int row) const;
  const std::string& CursorMove(int row, int column);
  const std::string& ColumnMove(int column);

  const TerminalCodes& codes_;
  std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> shown_{};
  bool valid_ = false;
  bool fitsTerminal_ = true;
  bool erasesPastGrid_ = false;
  int pen_ = -1;                            // the terminal's attribute; -1 unknown
  int cursorRow_ = -1, cursorColumn_ = -1;  // -1 unknown
  // Expanding a capability takes microseconds; a frame asks for dozens of
  // moves, so each is expanded once.
  std::array<std::string, SCREEN_ROWS * SCREEN_COLUMNS> cursorMoves_;
  std::array<std::string, SCREEN_COLUMNS> columnMoves_;
};
