/*
 * Keeps a grid of coloured character cells in one shared object and writes to it through a window,
 * a cursor and a current colour pair. Text passes through PutPadded, which checks for a break and
 * then stores single bytes with PutByte, scrolling at the window's bottom. Writes change only the
 * grid; the device sees it when a key read, a wait or ShowOutputNow calls Present. StartConsole
 * has to come first, because reads and waits use the device pointer without testing it.
 */
#include "screen/console/console.h"

#include <algorithm>
#include <cstdio>

#include "screen/console/program_exit.h"

namespace {

Console theConsole{};

constexpr std::uint8_t kStartAttribute = 0x07;  // light grey on black

Cell& MutableCell(Console& console, int column, int row) {
  return console.cells[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + (column - 1))];
}

// Cells outside the window stay put. Rows are copied from the top down, so each source row is read
// before it is overwritten; a one-row window copies nothing and is just blanked.
void ScrollWindowUp(Console& console) {
  const Cell blank{' ', CurrentAttribute(console)};
  for (int row = console.windowTop; row < console.windowBottom; ++row)
    for (int column = console.windowLeft; column <= console.windowRight; ++column)
      MutableCell(console, column, row) = MutableCell(console, column, row + 1);
  for (int column = console.windowLeft; column <= console.windowRight; ++column)
    MutableCell(console, column, console.windowBottom) = blank;
}

void AdvanceToNextRow(Console& console) {
  console.cursorColumn = console.windowLeft;
  if (console.cursorRow >= console.windowBottom)
    ScrollWindowUp(console);
  else
    ++console.cursorRow;
}

// Before a device is attached there is nothing to ask, so output still reaches the grid.
void CheckBreak(Console& console) {
  if (console.device != nullptr && console.device->BreakPending()) BreakProgram();
}

// Output that does not check for a break: the break report itself uses it.
void PutByte(Console& console, std::uint8_t byte) {
  // The cell is stored before the cursor moves, so filling the window's bottom right cell scrolls
  // at once and that character ends up one row higher.
  MutableCell(console, console.cursorColumn, console.cursorRow) = Cell{byte, CurrentAttribute(console)};
  if (console.cursorColumn >= console.windowRight)
    AdvanceToNextRow(console);
  else
    ++console.cursorColumn;
}

// Blanks go on the left: "42" in width 5 gets three of them first. Longer text is written whole,
// and a break is checked once per call, not per byte.
void PutPadded(Console& console, std::string_view text, int width) {
  CheckBreak(console);
  for (int pad = static_cast<int>(text.size()); pad < width; ++pad) PutByte(console, ' ');
  for (char c : text) PutByte(console, static_cast<std::uint8_t>(c));
}

}  // namespace

Console& TheConsole() { return theConsole; }

void StartConsole(ConsoleDevice& device) {
  // This also zeroes the line recall length, so ReadLine cannot bring back characters from before
  // the start.
  theConsole = Console{};
  theConsole.device = &device;
  theConsole.textColour = kStartAttribute & 0x0F;
  theConsole.background = (kStartAttribute >> 4) & 0x07;
  theConsole.cells.fill(Cell{' ', kStartAttribute});
  theConsole.windowLeft = 1;
  theConsole.windowTop = 1;
  theConsole.windowRight = SCREEN_COLUMNS;
  theConsole.windowBottom = SCREEN_ROWS;
  theConsole.cursorColumn = 1;
  theConsole.cursorRow = 1;
}

// Column 1 of row 2 is index 80. An index outside the grid makes at() throw, whereas MutableCell
// does not check.
const Cell& CellAt(const Console& console, int column, int row) {
  return console.cells.at(static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + (column - 1)));
}

// Background 1 with text colour 14 gives 0x1E.
std::uint8_t CurrentAttribute(const Console& console) {
  return static_cast<std::uint8_t>(((console.background & 0x07) << 4) | (console.textColour & 0x0F));
}

// A rectangle that is inverted or leaves the screen changes nothing; a valid one also homes the
// cursor.
void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right < left || bottom < top || right > SCREEN_COLUMNS || bottom > SCREEN_ROWS)
    return;
  Console& console = theConsole;
  console.windowLeft = left;
  console.windowTop = top;
  console.windowRight = right;
  console.windowBottom = bottom;
  console.cursorColumn = left;
  console.cursorRow = top;
}

void ClearWindow() {
  Console& console = theConsole;
  CheckBreak(console);
  const Cell blank{' ', CurrentAttribute(console)};
  for (int row = console.windowTop; row <= console.windowBottom; ++row)
    for (int column = console.windowLeft; column <= console.windowRight; ++column)
      MutableCell(console, column, row) = blank;
  console.cursorColumn = console.windowLeft;
  console.cursorRow = console.windowTop;
}

// Positions count from the window's corner: column 3 in a window starting at 10 is screen column
// 12. A target outside the window leaves the cursor where it was.
void MoveCursor(int column, int row) {
  Console& console = theConsole;
  const int absoluteColumn = console.windowLeft + column - 1;
  const int absoluteRow = console.windowTop + row - 1;
  if (column < 1 || row < 1 || absoluteColumn > console.windowRight || absoluteRow > console.windowBottom)
    return;
  console.cursorColumn = absoluteColumn;
  console.cursorRow = absoluteRow;
}

void SetTextColour(int colour) { theConsole.textColour = static_cast<std::uint8_t>(colour & 0x0F); }

// The console keeps only the low three bits of a background: 15 is light grey.
void SetBackground(int colour) { theConsole.background = static_cast<std::uint8_t>(colour & 0x07); }

void WriteText(std::string_view text, int width) { PutPadded(theConsole, text, width); }

void WriteChar(char character, int width) { PutPadded(theConsole, std::string_view(&character, 1), width); }

void WriteInteger(long value, int width) {
  // The longest 64-bit value takes 20 characters with its sign, plus the terminator.
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%ld", value);
  PutPadded(theConsole, std::string_view(digits, static_cast<std::size_t>(length)), width);
}

void WriteLineEnd() {
  CheckBreak(theConsole);
  AdvanceToNextRow(theConsole);
}

// Output becomes visible before every read and wait (the device's Present);
// there is nothing to push between writes.
void FlushOutput() {}

void ShowOutputNow() { theConsole.device->Present(theConsole); }

std::uint8_t ReadKeyCode() {
  Console& console = theConsole;
  CheckBreak(console);
  console.device->Present(console);
  const int byte = console.device->ReadKeyByte();
  // Tested before the narrowing below, which would turn -1 into the ordinary byte 255.
  if (byte == ConsoleDevice::kBreakRequested) BreakProgram();
  return static_cast<std::uint8_t>(byte);
}

// A pitch of 18 or less is ignored, and a tone already sounding goes on.
void ToneOn(int hertz) {
  if (hertz <= 18) return;
  theConsole.device->ToneOn(hertz);
}

void WaitMilliseconds(int milliseconds) {
  Console& console = theConsole;
  console.device->Present(console);
  console.device->WaitMilliseconds(milliseconds);
}

void ToneOff() { theConsole.device->ToneOff(); }

void WriteTextUnchecked(std::string_view text) {
  for (char c : text) PutByte(theConsole, static_cast<std::uint8_t>(c));
}
void WriteLineEndUnchecked() { AdvanceToNextRow(theConsole); }

void BreakProgram() {
  // A checked write would find the break still pending and call this function again without end.
  WriteTextUnchecked("^C");
  WriteLineEndUnchecked();
  throw ProgramExit{BREAK_STATUS, "^C\n"};
}
