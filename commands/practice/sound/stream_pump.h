#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "commands/practice/sound/mixer.h"
#include "commands/practice/sound/sample_clock.h"

// Where the mixed stream goes: the sound device, or for tests a recorder.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Frames it takes now without blocking.
  virtual long Room() = 0;
  // Frames taken of those offered.
  virtual long Write(std::span<const std::int16_t> frames) = 0;
  // Frames taken but not yet heard; -1 when it cannot say (no device).
  virtual long Queued() = 0;
};

// Keeps the stream a little ahead of the listener and says which sample is
// heard now. The device's own count of what it still holds says that best;
// the wall clock (microseconds from `now`) stands in where there is no
// device or it takes everything at once (a file), and paces the rendering
// there, so a silent run keeps the same time. If the device ran dry (the
// machine was busy), the wall clock starts again from what was written: the
// stream pauses and goes on, and never skips a sample.
class StreamPump {
 public:
  StreamPump(Mixer& mixer, AudioOut* out, std::function<std::int64_t()> now);

  // Up to where sounds must be placed before the next Fill.
  SampleTime FillTarget();
  // Renders up to FillTarget() and hands the device what it takes.
  void Fill();
  // The sample the listener hears now.
  SampleTime Heard();
  SampleTime Written() const { return written_; }
  // Samples from now until the next Fill is due: while half the lead is
  // still ahead of the listener (or in a full device), so a busy moment of
  // the machine has that half. Never more than half the lead, nor less than
  // an eighth, so a device that takes nothing is not asked again at once.
  SampleTime UntilNextFill();
  // Samples from now until the sooner of the next Fill and `change`, a
  // sample at which the screen shows something new.
  SampleTime UntilNextFillOr(SampleTime change);

  static constexpr SampleTime kLead = SAMPLE_RATE * 40 / 1000;

 private:
  SampleTime WallFrames();

  Mixer& mixer_;
  AudioOut* out_;
  std::function<std::int64_t()> now_;
  std::int64_t startMicros_;
  SampleTime written_ = 0;
  std::vector<std::int16_t> waiting_;  // rendered, not yet taken by the device
};
