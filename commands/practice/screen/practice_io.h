#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "commands/practice/listen/listener.h"
#include "commands/practice/sound/stream_pump.h"
#include "screen/console/console_device.h"

// What a practice screen runs on: the console's device for keys and the
// screen, the sound out (nullptr: silent) and a clock of microseconds, the
// wall's in the program and the headless device's in the tests.
struct PracticeIo {
  using InputOpener = std::function<std::unique_ptr<AudioIn>(std::string& why)>;
  PracticeIo(ConsoleDevice& device_, AudioOut* audio_, std::function<std::int64_t()> microsNow_,
             InputOpener openInput_ = nullptr)
      : device(device_), audio(audio_), microsNow(std::move(microsNow_)), openInput(std::move(openInput_)) {}

  ConsoleDevice& device;
  AudioOut* audio;
  std::function<std::int64_t()> microsNow;
  // Opens the player's input for a screen that listens, as the sound card
  // or a recording; nullptr with the reason in `why` where it cannot.
  InputOpener openInput;
  // The tuner, which u opens from every screen (the screen comes back as
  // it was); none while the tuner itself runs.
  std::function<void()> tuner;
  bool inTuner = false;
};

// How often a screen in time looks at the clock when no key comes and it
// cannot tell when it next has something to do (it listens): a frame.
inline constexpr int PRACTICE_FRAME_MS = 10;
// For a screen on which nothing moves until a key comes.
inline constexpr int PRACTICE_UNTIL_KEY = -1;

// The next key of the PC protocol within `withinMs` (PRACTICE_UNTIL_KEY:
// however long it takes): a byte with a character, 256 + the scan code for a
// key without one, or ConsoleDevice::kNoKey. A screen in time waits until
// its next change is due, so the machine is woken only then; a key still
// ends the wait at once. Ctrl-C ends the program as everywhere (BreakProgram).
int NextPracticeKey(PracticeIo& io, int withinMs = PRACTICE_FRAME_MS);
inline constexpr int SCAN_KEY = 256;
