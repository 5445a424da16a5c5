#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console/console.h"

// A device for tests: keys come from a script, tones are recorded on a virtual
// clock, so no test sleeps. When the script runs out the run stops (ScriptEnded)
// and the grid holds exactly what the user would see while the program waits.
class HeadlessDevice : public ConsoleDevice {
 public:
  struct Tone {
    int hertz;
    long startMs;
    long durationMs;
  };

  HeadlessDevice() = default;
  explicit HeadlessDevice(std::string_view keys) { AddKeys(keys); }

  // Key bytes exactly as the program reads them (0 then a scan code for keys
  // without a character).
  void AddKeys(std::string_view keys);
  void AddBreak();
  // Convenience for keys without a character: AddScan(72) is Up.
  void AddScan(std::uint8_t scanCode);
  // Text that arrives as a paste, in code page 437 bytes as the terminal
  // device delivers it (control bytes already gone).
  void AddPaste(std::string_view text);
  // A stretch of the script in which no key comes: ReadKeyByteWithin spends
  // it on the virtual clock (ReadKeyByte, which waits for a key, skips it).
  void AddPause(long milliseconds);

  void Present(const Console& console) override;
  int ReadKeyByte() override;
  int ReadKeyByteWithin(int milliseconds) override;
  void ToneOn(int hertz) override;
  void WaitMilliseconds(int milliseconds) override;
  void ToneOff() override;

  const std::vector<Tone>& Tones() const { return tones_; }
  long NowMs() const { return nowMs_; }
  int PresentCount() const { return presents_; }
  // The grid as the user last saw it, at the most recent Present.
  const std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS>& Presented() const { return presented_; }
  std::size_t KeysLeft() const { return keys_.size(); }

 private:
  static constexpr int kPauseBase = -1000;  // a pause of n ms is kPauseBase - n
  std::deque<int> keys_;
  std::vector<Tone> tones_;
  long nowMs_ = 0;
  int soundingHertz_ = 0;
  long soundingSince_ = 0;
  int presents_ = 0;
  std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> presented_{};
};

// The row as text, one char per cell (the raw code page 437 byte).
std::string RowText(int row);
// Columns first..last of a row.
std::string RowText(int row, int first, int last);
