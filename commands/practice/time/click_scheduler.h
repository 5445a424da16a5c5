#pragma once

#include <deque>
#include <functional>

#include "commands/practice/sound/mixer.h"
#include "commands/practice/sound/sample_clock.h"
#include "commands/practice/time/meters.h"

struct MetronomeSettings {
  int bpm = 100;
  int meter = 2;  // in Meters(): 4/4
  int subdivision = 1;
  AccentPattern accents = Meters()[2].accents;
};

// Where the count is at a sample: bar (from 0), beat in the bar, pulse in
// the beat, and the tempo then.
struct BeatPlace {
  bool started = false;
  long bar = 0;
  int beat = 0;
  int pulse = 0;
  int bpm = 0;
  friend bool operator==(const BeatPlace&, const BeatPlace&) = default;
};

// The metronome's clicks on the sample clock. Clicks are placed a little
// ahead of what is heard (as far as the caller schedules), each on a grid of
// exact onsets; a change of settings starts a new grid at the next beat not
// yet placed, so the beat is never cut and what was placed stays true.
// PlaceAt reads the count off the same grids, so the screen shows the beat
// the listener hears.
class ClickScheduler {
 public:
  ClickScheduler(const MetronomeSettings& settings, SampleTime start);

  void ScheduleUntil(SampleTime until, Mixer& mixer);
  BeatPlace PlaceAt(SampleTime heard) const;
  // The first sample after `heard` at which PlaceAt gives another count: the
  // next pulse heard (the first click, before it). A change not yet placed
  // begins at a beat of the grid heard now, so it never comes sooner.
  SampleTime NextChangeAfter(SampleTime heard) const;

  // From the next unplaced beat on (a new meter begins its bar there).
  void Change(const MetronomeSettings& settings);
  const MetronomeSettings& Settings() const { return latest_; }
  // The tempo of each bar, asked at its first beat (the tempo trainer).
  void FollowTempo(std::function<int(long bar)> tempoOfBar) { tempoOfBar_ = std::move(tempoOfBar); }

 private:
  struct Segment {
    PulseGrid grid;
    long startBar;
    int startBeat;
    MetronomeSettings settings;
  };
  struct Count {
    long bar;
    int beat;
  };
  Count CountOf(const Segment& segment, std::int64_t pulse) const;
  ClickLevel LevelOf(const Segment& segment, int beat, int pulse) const;

  std::deque<Segment> segments_;
  std::int64_t next_ = 0;  // the next pulse of the last segment to place
  MetronomeSettings latest_;
  bool pending_ = false;
  bool meterChanged_ = false;
  std::function<int(long)> tempoOfBar_;
};

// Tempo trainer: from `start`, `step` bpm faster every `everyBars` bars up to
// `target`; with backDown, then down again by the same steps to `start`.
struct TempoTrainer {
  int start = 80;
  int step = 5;
  int everyBars = 4;
  int target = 120;
  bool backDown = false;
};
int TrainerTempoAt(const TempoTrainer& trainer, long bar);

// Tap tempo: the average of the last few gaps between taps, once two taps
// are close enough to be a beat (under two seconds apart).
class TapTempo {
 public:
  // The tempo the taps so far give, or 0 until there are two.
  int Tap(SampleTime at);

 private:
  std::deque<SampleTime> taps_;
};
