#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "screen/console/console_device.h"
#include "screen/terminal/alsa_tone.h"
#include "screen/terminal/frame_writer.h"
#include "screen/terminal/key_decoder.h"

// The console shown in a real terminal, with keys decoded from the raw bytes
// the terminal sends and tones through ALSA. The terminal's description
// (terminfo) gives the strings; termios gives the modes; every byte to the
// terminal goes through the frame writer or the fixed strings that enter and
// leave full-screen mode. The grid is drawn at the top left, every byte
// through the code page 437 glyph table, so nothing from the grid ever
// reaches the terminal as control.
//
// Only one runs per process: it owns the terminal's modes and the signals
// that must put them back (screen/terminal/terminal_signals.h). The
// terminal is taken at the first output or key read, so a start-up that
// ends before it leaves the terminal untouched.
class TerminalDevice : public ConsoleDevice {
 public:
  TerminalDevice() = default;
  ~TerminalDevice() override { Stop(); }
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Why the program cannot run here (not a terminal, unknown TERM), or empty.
  static std::string Problem();

  // Readies the terminal for full-screen mode; false (with the reason) when
  // it cannot be driven.
  bool Start(std::string& reason);
  // Puts the terminal back as it was; safe to call more than once. After the
  // program's exit sequence (exitSequence), a terminal without an alternate
  // screen is cleared for the banner; otherwise its last screen stays and
  // the shell goes on below it.
  void Stop(bool exitSequence = false);
  // The program's last words, on the normal screen after Stop so the shell
  // keeps them ('\n' is a line end), from the first column of a line.
  void PrintFarewell(std::string_view text) const;

  void Present(const Console& console) override;
  int ReadKeyByte() override;
  int ReadKeyByteWithin(int milliseconds) override;
  bool BreakPending() override;
  void ToneOn(int hertz) override;
  void WaitMilliseconds(int milliseconds) override;
  void ToneOff() override;

 private:
  void TakeTerminalOnce();
  bool TakeTerminal();
  std::string EnterBytes() const;
  void GiveTerminalBack(bool exitSequence);
  void ReadSize();
  void Suspend(bool wholeJob);
  void ReadAvailableInput(long long deadlineNs);
  void TakeKeys(const std::vector<int>& keys);
  void StartLine();
  int AskCursorColumn();
  // The next key byte, or kNoKey once the monotonic clock passes deadlineNs
  // (never, for -1).
  int ReadKeyByteUntil(long long deadlineNs);
  void HandleSignals();
  void HandleResize();

  bool started_ = false;
  bool taken_ = false;
  bool utf8_ = false;
  bool alternateScreen_ = false;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  bool breakTyped_ = false;
  int rows_ = SCREEN_ROWS, columns_ = SCREEN_COLUMNS;
  const Console* shown_ = nullptr;  // the console last presented, for repaints
  std::string enterBytes_;          // full-screen mode, bracketed paste on
  std::string lineStart_;           // to the first column where the cursor's column is unknown
  std::string cursorQuery_;         // asks the terminal where its cursor stands; empty where it cannot say
  bool lineStarted_ = false;        // the first take found the cursor a line of its own
  TerminalCodes codes_;
  FrameWriter frames_{codes_};
  // The key decoder's clock: the time spent watching the terminal, in
  // ppoll. While the program is busy elsewhere (a slow save) it stands
  // still, so bytes that arrived meanwhile count as arriving at the last
  // look, with the bytes read then: the rest of an escape sequence that came
  // a few milliseconds after its Esc is never taken for keys of its own.
  long long watchedNs_ = 0;
  KeyDecoder decoder_;
  std::deque<int> keys_;
  AlsaTone tone_;
};
