#pragma once

#include <cstdint>

struct Console;

// What the console needs from the outside world. The terminal device renders
// through the terminal's terminfo strings and sounds tones through ALSA; the headless device scripts
// keys and records tones for tests. Nothing above the console knows which runs.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Make the grid visible. Called before every blocking key read and every wait,
  // so the user never sees a half-drawn state that the program waits behind.
  virtual void Present(const Console& console) = 0;

  // Blocks for the next byte of the key protocol: a key with a character is one
  // byte, a key without one is 0 followed by its scan code. Returns
  // kBreakRequested when the user pressed Ctrl-Break (Ctrl-C). A character
  // that came in a paste has kPasted added: only name entry takes it as
  // typed, everywhere else a paste is no key.
  virtual int ReadKeyByte() = 0;

  // True when a break arrived from outside (SIGINT) and should end the program
  // at the next console output.
  virtual bool BreakPending() { return false; }

  // The next byte as ReadKeyByte gives it if one comes within
  // `milliseconds`, else kNoKey: for a screen that keeps moving while it
  // waits (a beat on the practice screen). A device that cannot wait for a
  // key and a time at once waits the time.
  virtual int ReadKeyByteWithin(int milliseconds) {
    WaitMilliseconds(milliseconds);
    return kNoKey;
  }

  virtual void ToneOn(int hertz) = 0;
  virtual void WaitMilliseconds(int milliseconds) = 0;
  virtual void ToneOff() = 0;

  static constexpr int kBreakRequested = -1;
  static constexpr int kNoKey = -2;
  static constexpr int kPasted = 0x100;
};
