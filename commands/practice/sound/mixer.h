#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "commands/practice/sound/click_sound.h"
#include "commands/practice/sound/sample_clock.h"

// Everything the practice program sounds, mixed into one stream by sample
// count: clicks, plucked notes and a drone are placed at the sample they
// begin on, and Render hands out the stream in order, however it is cut into
// pieces. Position() is the clock: the samples rendered so far.
class Mixer {
 public:
  void AddClick(SampleTime at, ClickLevel level);
  // A plucked note from `at` for `length` samples; it fades over half a
  // millisecond at its end rather than stopping on a jump.
  void AddNote(SampleTime at, double hertz, SampleTime length);
  // A soft sustained tone under everything (0 hertz: none); it starts and
  // stops at the next rendered sample, fading in and out.
  void SetDrone(double hertz);
  // Forgets every sound not yet finished (a mode ends, a drill stops).
  void Silence();

  void Render(std::span<std::int16_t> out);
  SampleTime Position() const { return position_; }

 private:
  struct Sound {
    SampleTime start;
    SampleTime length;
    std::shared_ptr<const std::vector<float>> wave;  // clicks and notes alike
  };
  std::shared_ptr<const std::vector<float>> NoteWave(double hertz, SampleTime length);

  SampleTime position_ = 0;
  std::vector<Sound> sounds_;  // started or waiting; dropped once finished
  std::map<std::pair<long, SampleTime>, std::shared_ptr<const std::vector<float>>> noteWaves_;
  double droneHertz_ = 0;
  double droneTarget_ = 0;
  double droneLevel_ = 0;
  double dronePhase_ = 0;
};
