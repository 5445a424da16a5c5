#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "screen/console/console.h"
#include "screen/console/cp437_glyphs.h"
#include "screen/console/headless_device.h"
#include "tests/support/keys.h"

// Starts the console on a fresh headless device for each test.
struct HeadlessScreen {
  HeadlessDevice device;
  HeadlessScreen() { StartConsole(device); }

  // A fresh console on a fresh device holding the keys, for a test that runs
  // a routine more than once.
  HeadlessDevice& Restart(const std::string& keys) {
    script = std::make_unique<HeadlessDevice>();
    script->AddKeys(keys);
    StartConsole(*script);
    return *script;
  }
  std::unique_ptr<HeadlessDevice> script;
};

// Row text with code page 437 bytes turned into UTF-8, for readable
// golden rows ("╔═══╗").
std::string ShownRow(int row);
std::string ShownRow(int row, int first, int last);
// The screen columns a golden row covers: one a character.
int ShownWidth(std::string_view shown);

// The text with every sharp note name turned into its flat twin. Each has
// the length of its twin, so the flat screen is the sharp screen with the
// names exchanged in place.
std::string ToFlats(std::string text);

// A parameterised test's name, the same in every build: the row's index in
// its table, then what the row types or holds, letters and digits as they
// are and other keys by name ("3_MMM_Enter_Esc", "0_Right4").
std::string CaseName(std::size_t index, std::string_view keys);
// For INSTANTIATE_TEST_SUITE_P over rows with a `keys` field.
struct NameByKeys {
  template <class Info>
  std::string operator()(const Info& row) const {
    return CaseName(row.index, row.param.keys);
  }
};

inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The whole grid as raw bytes, to show that a step wrote nothing.
std::string ScreenText();

// Everything the screen shows, each cell's glyph and colours: two shots are
// equal when the user could not tell them apart. A failure prints the rows.
struct ScreenShot {
  std::array<std::string, SCREEN_ROWS> rows;     // as ShownRow gives them
  std::array<std::string, SCREEN_ROWS> colours;  // one attribute byte a cell
  bool operator==(const ScreenShot&) const = default;
};
ScreenShot TakeScreenShot();
void PrintTo(const ScreenShot& shot, std::ostream* out);

// Writes the glyph over columns left..right of rows top..bottom, standing for
// whatever an earlier screen left there, so a test sees which cells a step
// draws over. Cell 80,25 is left alone: writing there scrolls the screen.
void FillArea(int left, int top, int right, int bottom, char glyph);
inline void FillScreen(char glyph) { FillArea(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, glyph); }
// Columns 1..79 of the rows: the width of the menu boxes.
inline void FillRows(int top, int bottom, char glyph) { FillArea(1, top, 79, bottom, glyph); }
