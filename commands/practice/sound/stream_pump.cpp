/*
 * Paces rendering by the wall clock: Fill renders up to the time elapsed plus a fixed lead, and
 * Heard tells how much of that has sounded. Rendered samples wait until the device takes them, so
 * a full device delays them without loss.
 */
#include "commands/practice/sound/stream_pump.h"

#include <algorithm>

StreamPump::StreamPump(Mixer& mixer, AudioOut* out, std::function<std::int64_t()> now)
    : mixer_(mixer), out_(out), now_(std::move(now)), startMicros_(now_()) {}

SampleTime StreamPump::WallFrames() {
  SampleTime frames = (now_() - startMicros_) * SAMPLE_RATE / 1000000;
  // With 4800 frames written and 7200 elapsed, the start moves 50 ms later and the result is 4800.
  if (frames > written_ && written_ > 0 && out_ != nullptr && out_->Queued() >= 0) {
    // The device ran dry: its time restarts from what it was given.
    startMicros_ += (frames - written_) * 1000000 / SAMPLE_RATE;
    frames = written_;
  }
  return frames;
}

SampleTime StreamPump::FillTarget() { return WallFrames() + kLead; }

void StreamPump::Fill() {
  const SampleTime target = FillTarget();
  for (;;) {
    // Leftovers go out before anything new is rendered, which keeps the stream in order.
    if (!waiting_.empty()) {
      const long taken = out_ == nullptr ? static_cast<long>(waiting_.size()) : out_->Write(waiting_);
      waiting_.erase(waiting_.begin(), waiting_.begin() + std::max(taken, 0L));
      written_ += std::max(taken, 0L);
      if (!waiting_.empty()) return;  // the device is full for now
    }
    const SampleTime missing = target - mixer_.Position();
    if (missing <= 0) return;
    long room = out_ == nullptr ? static_cast<long>(missing) : out_->Room();
    if (room <= 0) return;
    waiting_.resize(static_cast<std::size_t>(std::min<SampleTime>(missing, room)));
    mixer_.Render(waiting_);
  }
}

SampleTime StreamPump::UntilNextFill() {
  SampleTime ahead = written_ - WallFrames();
  // A device that refuses more is full: what it holds is the margin.
  if (!waiting_.empty()) {
    const long queued = out_ == nullptr ? -1 : out_->Queued();
    ahead = queued >= 0 ? queued : kLead;
  }
  // The lead is 1920 samples: 1920 ahead gives a wait of 960, and 1000 ahead gives 240, the lower
  // bound.
  return std::clamp<SampleTime>(ahead - kLead / 2, kLead / 8, kLead / 2);
}

SampleTime StreamPump::UntilNextFillOr(SampleTime change) {
  // Zero or negative once the change has been reached, which MillisecondsToHear turns into no
  // wait.
  return std::min(UntilNextFill(), change - Heard());
}

SampleTime StreamPump::Heard() {
  const SampleTime wall = WallFrames();
  const long queued = out_ == nullptr ? -1 : out_->Queued();
  const SampleTime heard = queued >= 0 ? std::min(written_ - queued, wall) : std::min(written_, wall);
  return std::max<SampleTime>(heard, 0);
}
