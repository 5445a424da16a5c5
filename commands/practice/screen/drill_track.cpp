/*
 * Lays a drill on the audio clock: clicks and notes go into the mixer ahead of time, and the same
 * grid answers which click, part or note belongs to a sample. Pulses below DRILL_COUNT_IN are the
 * count-in; after them the clicks repeat pass after pass. Scheduling only moves forward, while the
 * questions change nothing.
 */
#include "commands/practice/screen/drill_track.h"

#include <algorithm>

#include "commands/practice/drill/drill_sequence.h"

namespace {

// Part `part` of `parts` of the beat of `pulse`, at `bpm` from `origin`:
// the exact fraction rounded as PulseGrid rounds, so part 0 is the click.
SampleTime PartOnset(SampleTime origin, int bpm, std::int64_t pulse, int part, int parts) {
  // With 3 parts at 60 bpm the grid runs at 180, and part 1 of pulse 5 is its pulse 16.
  return PulseGrid{origin, static_cast<std::int64_t>(bpm) * parts}.OnsetOf(pulse * parts + part);
}

}  // namespace

DrillTrack::DrillTrack(const PreparedDrill& drill, int bpm, SampleTime start)
    : drill_(drill), grid_{start, bpm} {}

// `next_` lasts between calls, so each click is added once. A click before `until` brings all its
// parts, even those sounding later.
void DrillTrack::ScheduleUntil(SampleTime until, Mixer& mixer) {
  for (SampleTime onset = grid_.OnsetOf(next_); onset < until; onset = grid_.OnsetOf(++next_)) {
    mixer.AddClick(onset, next_ % 4 == 0 ? ClickLevel::kNormal : ClickLevel::kWeak);
    if (next_ < DRILL_COUNT_IN || drill_.silentNotes) continue;
    const DrillClick& click = ClickAt(next_);
    // Each note rings for nine tenths of its part of the beat.
    const SampleTime length = SAMPLE_RATE * 60 * 9 / (grid_.pulsesPerMinute * 10 * click.count);
    for (int part = 0; part < click.count; ++part) {
      const DrillNote& note = drill_.notes[static_cast<std::size_t>(click.first + part)];
      mixer.AddNote(
          PartOnset(grid_.origin, static_cast<int>(grid_.pulsesPerMinute), next_, part, click.count),
          HertzOf(note.pitch), length);
    }
  }
}

// The remainder of a negative number is negative, so the clicks are added back: with 8 clicks, the
// last count-in pulse gives 7.
const DrillClick& DrillTrack::ClickAt(std::int64_t pulse) const {
  const auto clicks = static_cast<std::int64_t>(drill_.clicks.size());
  return drill_.clicks[static_cast<std::size_t>(((pulse - DRILL_COUNT_IN) % clicks + clicks) % clicks)];
}

// The clamp keeps the part a valid index into the click's notes.
int DrillTrack::PartAt(SampleTime heard) const {
  const std::int64_t pulse = PulseAt(heard);
  if (pulse < DRILL_COUNT_IN) return 0;
  const int parts = ClickAt(pulse).count;
  const std::int64_t part =
      PulseGrid{grid_.origin, grid_.pulsesPerMinute * parts}.PulseAt(heard) - pulse * parts;
  return static_cast<int>(std::clamp<std::int64_t>(part, 0, parts - 1));
}

SampleTime DrillTrack::NextChangeAfter(SampleTime heard) const {
  const std::int64_t pulse = PulseAt(heard);
  const SampleTime nextClick = OnsetOf(pulse + 1);
  if (pulse < DRILL_COUNT_IN) return nextClick;
  const PulseGrid parts{grid_.origin, grid_.pulsesPerMinute * ClickAt(pulse).count};
  return std::min(nextClick, parts.OnsetOf(parts.PulseAt(heard) + 1));
}

// `note` counts on through the passes and must not be negative.
const DrillNote& DrillTrack::NoteAt(std::int64_t note) const {
  return drill_.notes[static_cast<std::size_t>(note % static_cast<std::int64_t>(drill_.notes.size()))];
}

// With clicks of 2 and 3 notes, note 8 is index 3 of the second pass: part 1 of the second click,
// 3 pulses after the count-in. The search needs the clicks in rising order, the first starting at
// 0.
SampleTime DrillTrack::NoteOnset(std::int64_t note) const {
  const auto notes = static_cast<std::int64_t>(drill_.notes.size());
  const int index = static_cast<int>(note % notes);
  // The click holding the note: the last whose first note is not past it.
  const auto click =
      std::upper_bound(drill_.clicks.begin(), drill_.clicks.end(), index,
                       [](int wanted, const DrillClick& each) { return wanted < each.first; }) -
      1;
  const std::int64_t pulse = DRILL_COUNT_IN + note / notes * static_cast<std::int64_t>(drill_.clicks.size()) +
                             (click - drill_.clicks.begin());
  return PartOnset(grid_.origin, static_cast<int>(grid_.pulsesPerMinute), pulse, index - click->first,
                   click->count);
}
