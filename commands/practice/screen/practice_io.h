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

// How often a screen in time looks at the clock when no key comes: a frame.
inline constexpr int PRACTICE_FRAME_MS = 10;

// The next key of the PC protocol within a frame: a byte with a character,
// 256 + the scan code for a key without one, or ConsoleDevice::kNoKey.
// Ctrl-C ends the program as everywhere (BreakProgram).
int NextPracticeKey(PracticeIo& io);
inline constexpr int SCAN_KEY = 256;
