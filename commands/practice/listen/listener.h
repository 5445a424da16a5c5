#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/practice/listen/heard_notes.h"
#include "commands/practice/sound/sample_clock.h"
#include "sound/listen/pitch_tracker.h"

// Where the player's sound comes from: the sound card, or a recording that
// stands in for it (tests, and a take to check afterwards).
class AudioIn {
 public:
  virtual ~AudioIn() = default;
  // Appends the samples that have arrived by the time the listener hears
  // `heardNow` on the practice clock; returns the clock sample at which the
  // first of them was played, as this input can tell.
  virtual SampleTime Read(SampleTime heardNow, std::vector<float>& into) = 0;
};

// A recording as if it were being played now: its sample i arrives when
// the clock reaches i (the recording starts with the stream).
class RecordingIn : public AudioIn {
 public:
  explicit RecordingIn(std::vector<float> samples) : samples_(std::move(samples)) {}
  SampleTime Read(SampleTime heardNow, std::vector<float>& into) override;

 private:
  std::vector<float> samples_;
  std::size_t given_ = 0;
};

// Hears the input on the practice clock: every named note is placed at the
// clock sample heard when it was struck, the device's delay and the
// player's own latency setting (loop-back measured, or --latency) taken off.
class Listener {
 public:
  Listener(const AubioFunctions& aubio, const ListenSettings& settings, std::unique_ptr<AudioIn> input,
           int latencyMs);

  // Hears what has arrived; appends the notes named since the last call
  // and, where `onsets` is given, every onset (a click has one but no pitch).
  void Poll(SampleTime heardNow, std::vector<HeardNote>& named, std::vector<SampleTime>* onsets = nullptr);
  const PitchTracker& Tracker() const { return tracker_; }

 private:
  PitchTracker tracker_;
  std::unique_ptr<AudioIn> input_;
  SampleTime latency_;
  SampleTime origin_ = 0;  // the clock sample of input sample 0
  bool placed_ = false;
  std::int64_t read_ = 0;  // input samples heard so far
  std::vector<float> block_;
  std::vector<NoteEvent> events_;
};
