#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/console/console_device.h"

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;
inline constexpr int LINE_CAPACITY = 126;

// One character cell: a code page 437 byte and its colour attribute
// (text colour in the low four bits, background in bits 4..6).
struct Cell {
  std::uint8_t glyph;
  std::uint8_t attribute;
};

// The console's one state object: the grid and everything that decides where
// and how the next byte lands. Coordinates are 1-based and absolute.
struct Console {
  std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells;
  int windowLeft, windowTop, windowRight, windowBottom;
  int cursorColumn, cursorRow;
  std::uint8_t textColour;
  std::uint8_t background;
  // The line reader keeps its last line so Ctrl-D/Ctrl-F can recall characters
  // beyond the cursor.
  std::array<std::uint8_t, LINE_CAPACITY> lineBuffer;
  int lineRecallLength;
  ConsoleDevice* device;
};

Console& TheConsole();

// Puts the console in its start state (whole-screen window, light grey on black,
// blank grid) and attaches the device every later read, wait and tone goes to.
void StartConsole(ConsoleDevice& device);

const Cell& CellAt(const Console& console, int column, int row);
std::uint8_t CurrentAttribute(const Console& console);

void SetWindow(int left, int top, int right, int bottom);
void ClearWindow();
void MoveCursor(int column, int row);
void SetTextColour(int colour);
void SetBackground(int colour);
void WriteText(std::string_view text, int width = 0);
void WriteChar(char character, int width = 0);
void WriteInteger(long value, int width = 0);
void WriteLineEnd();
void FlushOutput();
// Makes the grid visible at once, before work that neither reads a key nor
// waits but may take a while (writing the library to disk).
void ShowOutputNow();

std::uint8_t ReadKeyCode();
std::string ReadLine(int maxLength);

void ToneOn(int hertz);
void WaitMilliseconds(int milliseconds);
void ToneOff();

// Ctrl-Break: "^C" and a line end, exit status 255. The console checks for a
// break on every output and read, so the report is its own.
[[noreturn]] void BreakProgram();

// For the runtime error report, which must not be cut short by a pending
// break: writes without checking for one.
void WriteTextUnchecked(std::string_view text);
void WriteLineEndUnchecked();
