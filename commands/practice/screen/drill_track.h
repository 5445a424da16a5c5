#pragma once

#include <cstdint>

#include "commands/practice/screen/drill_setup.h"
#include "commands/practice/sound/mixer.h"

// A bar of clicks to count in before the first note.
inline constexpr int DRILL_COUNT_IN = 4;

// The drill's clicks and notes on one grid of the sample clock: pulse p is a
// click, and from the count-in on it plays click p - DRILL_COUNT_IN of the
// pass, again and again. A click of several notes (a string's) sounds them
// as even parts of its beat, each onset rounded on its own from the exact
// fraction, so no note drifts from its place by more than half a sample.
// Notes are counted from the count-in on: note n is note n mod the pass's
// notes, of pass n div it.
class DrillTrack {
 public:
  DrillTrack(const PreparedDrill& drill, int bpm, SampleTime start);

  void ScheduleUntil(SampleTime until, Mixer& mixer);
  // The pulse heard: -1 before the first click.
  std::int64_t PulseAt(SampleTime heard) const { return grid_.PulseAt(heard); }
  SampleTime OnsetOf(std::int64_t pulse) const { return grid_.OnsetOf(pulse); }
  // What pulse p plays, from the count-in on.
  const DrillClick& ClickAt(std::int64_t pulse) const;
  // Which of its click's notes is heard at `heard`, 0 the first: read off
  // the grid the notes are placed on, so it moves on at the very sample the
  // next note sounds. 0 in the count-in and before the first click.
  int PartAt(SampleTime heard) const;
  // The first sample after `heard` at which PulseAt or PartAt gives another
  // answer: the next click, or the next note of the click heard.
  SampleTime NextChangeAfter(SampleTime heard) const;
  // Note n of the drill: where it is and when it sounds.
  const DrillNote& NoteAt(std::int64_t note) const;
  SampleTime NoteOnset(std::int64_t note) const;

 private:
  const PreparedDrill& drill_;
  PulseGrid grid_;
  std::int64_t next_ = 0;  // the next pulse to place
};
