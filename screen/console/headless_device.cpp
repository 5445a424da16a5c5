/*
 * Plays a test's script from one queue of ints, where the value tells what an entry is: 0 and up a
 * key byte, -1 a break, below -1000 a pause. Time moves only when a pause is consumed or a wait is
 * asked for, and tones are measured on that clock.
 */
#include "screen/console/headless_device.h"

#include <algorithm>

#include "screen/console/program_exit.h"

void HeadlessDevice::AddKeys(std::string_view keys) {
  // Made unsigned first, so a byte above 127 cannot turn negative and pass for a break.
  for (char c : keys) keys_.push_back(static_cast<std::uint8_t>(c));
}

void HeadlessDevice::AddBreak() { keys_.push_back(kBreakRequested); }

void HeadlessDevice::AddScan(std::uint8_t scanCode) {
  keys_.push_back(0);
  keys_.push_back(scanCode);
}

void HeadlessDevice::AddPaste(std::string_view text) {
  for (char c : text) keys_.push_back(kPasted | static_cast<std::uint8_t>(c));
}

void HeadlessDevice::Present(const Console& console) {
  ++presents_;
  presented_ = console.cells;
}

void HeadlessDevice::AddPause(long milliseconds) {
  if (milliseconds > 0) keys_.push_back(kPauseBase - static_cast<int>(milliseconds));
}

int HeadlessDevice::ReadKeyByte() {
  // A skipped pause still moves the clock, even where the script ends right after it.
  while (!keys_.empty() && keys_.front() <= kPauseBase) {
    nowMs_ += kPauseBase - keys_.front();
    keys_.pop_front();
  }
  if (keys_.empty()) throw ScriptEnded{};
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

int HeadlessDevice::ReadKeyByteWithin(int milliseconds) {
  if (keys_.empty()) throw ScriptEnded{};
  int& front = keys_.front();
  if (front > kPauseBase) {
    const int key = front;
    keys_.pop_front();
    return key;
  }
  const int pause = kPauseBase - front;
  // With a pause of 250 ms and a wait of 100, the clock moves 100 and the entry becomes -1150,
  // leaving 150 ms for later calls.
  const int spent = std::min(pause, std::max(milliseconds, 0));
  nowMs_ += spent;
  if (spent == pause)
    keys_.pop_front();
  else
    front = kPauseBase - (pause - spent);
  return kNoKey;
}

void HeadlessDevice::ToneOn(int hertz) {
  ToneOff();
  soundingHertz_ = hertz;
  soundingSince_ = nowMs_;
}

void HeadlessDevice::WaitMilliseconds(int milliseconds) { nowMs_ += milliseconds; }

void HeadlessDevice::ToneOff() {
  if (soundingHertz_ != 0) tones_.push_back(Tone{soundingHertz_, soundingSince_, nowMs_ - soundingSince_});
  soundingHertz_ = 0;
}

std::string RowText(int row) { return RowText(row, 1, SCREEN_COLUMNS); }

std::string RowText(int row, int first, int last) {
  // Reads the live console, which may already differ from what the last Present showed.
  std::string text;
  for (int column = first; column <= last; ++column)
    text.push_back(static_cast<char>(CellAt(TheConsole(), column, row).glyph));
  return text;
}
