/*
 * Shows the console, then waits for one key and turns the device's bytes into a single key code,
 * handling a break, a paste and the tuner key itself.
 */
#include "commands/practice/screen/practice_io.h"

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

int NextPracticeKey(PracticeIo& io, int withinMs) {
  io.device.Present(TheConsole());
  const int key =
      withinMs == PRACTICE_UNTIL_KEY ? io.device.ReadKeyByte() : io.device.ReadKeyByteWithin(withinMs);
  if (key == ConsoleDevice::kBreakRequested) BreakProgram();
  if (key < 0) return key;
  if ((key & ConsoleDevice::kPasted) != 0) return ConsoleDevice::kNoKey;  // a paste is no key
  if ((key == 'u' || key == 'U') && io.tuner && !io.inTuner) {
    // The screen is copied before it is cleared and put back afterwards; the caller just sees that
    // no key came.
    const Console screen = TheConsole();
    io.inTuner = true;
    ClearArea(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
    io.tuner();
    io.inTuner = false;
    TheConsole() = screen;
    return ConsoleDevice::kNoKey;
  }
  if (key != 0) return key;
  // A zero byte announces a key without a character; its scan code is the next byte, and must be
  // read here or it would pass for a typed key.
  const int scan = io.device.ReadKeyByte();
  if (scan == ConsoleDevice::kBreakRequested) BreakProgram();
  return SCAN_KEY + (scan & 0xff);
}
