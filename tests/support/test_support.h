#pragma once

#include <string>
#include <string_view>

#include "screen/console/console.h"
#include "screen/console/cp437_glyphs.h"
#include "screen/console/headless_device.h"

// Starts the console on a fresh headless device for each test.
struct HeadlessScreen {
  HeadlessDevice device;
  HeadlessScreen() { StartConsole(device); }
};

// Row text with code page 437 bytes turned into UTF-8, for readable
// golden rows ("╔═══╗").
std::string ShownRow(int row);
std::string ShownRow(int row, int first, int last);
