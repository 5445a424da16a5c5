/*
 * Turns metronome settings into clicks on the sample clock and tells which bar and beat is heard
 * at a given sample. Time is cut into segments, each with its own pulse grid, settings and
 * starting count. A change opens a new segment at a beat not yet scheduled, so clicks already
 * placed stay valid. Scheduling works at the newest segment, while questions about the time heard
 * search back through those kept.
 */
#include "commands/practice/time/click_scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Placed onsets older than this are no longer asked about.
constexpr SampleTime kHistory = 2 * SAMPLE_RATE;
constexpr SampleTime kLongestTap = 2 * SAMPLE_RATE;
// Five taps span four gaps.
constexpr std::size_t kTapsAveraged = 5;

}  // namespace

// The grid counts subdivisions, not beats: 120 bpm with 4 to a beat is 480 pulses a minute, 6000
// samples apart.
ClickScheduler::ClickScheduler(const MetronomeSettings& settings, SampleTime start) : latest_(settings) {
  segments_.push_back(
      {{start, static_cast<std::int64_t>(settings.bpm) * settings.subdivision}, 0, 0, settings});
}

// Only notes the change; ScheduleUntil applies it. The meter flag stays set until then, even if a
// second change brings the old meter back.
void ClickScheduler::Change(const MetronomeSettings& settings) {
  meterChanged_ = meterChanged_ || settings.meter != latest_.meter;
  latest_ = settings;
  pending_ = true;
}

// With 4 beats to a bar, 2 pulses to a beat and a start on beat 2, pulse 5 is beat 2 + 2 = 4: beat
// 0 of the next bar.
ClickScheduler::Count ClickScheduler::CountOf(const Segment& segment, std::int64_t pulse) const {
  const int beats = Meters()[static_cast<std::size_t>(segment.settings.meter)].beats;
  const std::int64_t beat = segment.startBeat + pulse / segment.settings.subdivision;
  return {segment.startBar + static_cast<long>(beat / beats), static_cast<int>(beat % beats)};
}

// A beat sounds its accent; inside a compound beat its eighths sound weak and
// the finer pulses softer still, so 6/8 under any subdivision keeps its two
// beats and six eighths apart.
ClickLevel ClickScheduler::LevelOf(const Segment& segment, int beat, int pulse) const {
  const MetronomeSettings& s = segment.settings;
  if (pulse == 0) {
    switch (s.accents[static_cast<std::size_t>(beat)]) {
      case Accent::kStrong: return ClickLevel::kStrong;
      case Accent::kNormal: return ClickLevel::kNormal;
      default: return ClickLevel::kWeak;
    }
  }
  // With 3 eighths to a beat and subdivision 6, every second pulse is an eighth. The subdivision
  // must not be smaller than the eighths, or the divisor becomes 0.
  const int eighths = Meters()[static_cast<std::size_t>(s.meter)].pulsesPerBeat;
  if (eighths > 1 && pulse % (s.subdivision / eighths) == 0) return ClickLevel::kWeak;
  return ClickLevel::kSubdivision;
}

void ClickScheduler::ScheduleUntil(SampleTime until, Mixer& mixer) {
  for (;;) {
    Segment& segment = segments_.back();
    const SampleTime onset = segment.grid.OnsetOf(next_);
    // An onset exactly at the limit is left for the next call, so no click is placed twice.
    if (onset >= until) break;
    const int subdivision = segment.settings.subdivision;
    const bool beatStart = next_ % subdivision == 0;
    // Pulse 0 is passed over because its segment has just opened; a change made before it sounds
    // waits for the next beat.
    if (beatStart && next_ > 0) {
      const Count count = CountOf(segment, next_);
      if (tempoOfBar_ && count.beat == 0) {
        const int bpm = std::clamp(tempoOfBar_(count.bar), MIN_BPM, MAX_BPM);
        if (bpm != latest_.bpm) {
          latest_.bpm = bpm;
          pending_ = true;
        }
      }
      if (pending_) {
        // A new meter has to begin on beat 0. In bar 3, beat 2, it opens bar 4 early; on a bar
        // line the bar already counted is kept.
        const bool newBar = meterChanged_ && count.beat != 0;
        segments_.push_back({{onset, static_cast<std::int64_t>(latest_.bpm) * latest_.subdivision},
                             newBar ? count.bar + 1 : count.bar,
                             newBar || meterChanged_ ? 0 : count.beat,
                             latest_});
        pending_ = meterChanged_ = false;
        next_ = 0;
        while (segments_.size() > 2 && segments_[1].grid.origin + kHistory < onset) segments_.pop_front();
        // Goes round again because the reference still names the old segment, while this onset is
        // now pulse 0 of the new one.
        continue;
      }
    }
    const Count count = CountOf(segment, next_);
    const auto beatSetting = segment.settings.accents[static_cast<std::size_t>(count.beat)];
    // The accent is looked up by beat, so a silent beat mutes its subdivisions too, yet its pulses
    // still count.
    if (beatSetting != Accent::kSilent)
      mixer.AddClick(onset, LevelOf(segment, count.beat, static_cast<int>(next_ % subdivision)));
    ++next_;
  }
}

// Searching from the newest back skips segments scheduled ahead but not yet heard. Before the
// first one the default place is returned.
BeatPlace ClickScheduler::PlaceAt(SampleTime heard) const {
  auto segment = std::find_if(segments_.rbegin(), segments_.rend(),
                              [heard](const Segment& each) { return each.grid.origin <= heard; });
  if (segment == segments_.rend()) return {};
  const std::int64_t pulse = segment->grid.PulseAt(heard);
  const Count count = CountOf(*segment, pulse);
  return {true, count.bar, count.beat, static_cast<int>(pulse % segment->settings.subdivision),
          segment->settings.bpm};
}

SampleTime ClickScheduler::NextChangeAfter(SampleTime heard) const {
  auto segment = std::find_if(segments_.rbegin(), segments_.rend(),
                              [heard](const Segment& each) { return each.grid.origin <= heard; });
  if (segment == segments_.rend()) return segments_.front().grid.origin;
  const SampleTime next = segment->grid.OnsetOf(segment->grid.PulseAt(heard) + 1);
  if (segment == segments_.rbegin()) return next;
  // An older grid would run on past its end, so its next pulse is capped by the start of the
  // segment that follows.
  return std::min(next, std::prev(segment)->grid.origin);
}

// From 60 to 100 by 15 every 4 bars takes 3 steps, rounded up: 60, 75, 90, then 100 at bar 12.
// With backDown it falls from the target: 85 at bar 16, 70, then 60, where it stays.
int TrainerTempoAt(const TempoTrainer& trainer, long bar) {
  const long steps = bar / std::max(trainer.everyBars, 1);
  const int rise = trainer.target - trainer.start;
  if (trainer.step <= 0 || rise <= 0) return trainer.start;
  const long stepsUp = (rise + trainer.step - 1) / trainer.step;
  if (steps <= stepsUp)
    return static_cast<int>(std::min<long>(trainer.start + steps * trainer.step, trainer.target));
  if (!trainer.backDown) return trainer.target;
  return static_cast<int>(std::max<long>(trainer.target - (steps - stepsUp) * trainer.step, trainer.start));
}

// Returns 0 until there are two taps to measure. The mean gap needs only the first and last tap:
// 24000 samples gives 120.
int TapTempo::Tap(SampleTime at) {
  if (!taps_.empty() && at - taps_.back() > kLongestTap) taps_.clear();
  taps_.push_back(at);
  if (taps_.size() > kTapsAveraged) taps_.pop_front();
  if (taps_.size() < 2) return 0;
  const double gap =
      static_cast<double>(taps_.back() - taps_.front()) / static_cast<double>(taps_.size() - 1);
  return std::clamp(static_cast<int>(std::lround(60.0 * SAMPLE_RATE / gap)), MIN_BPM, MAX_BPM);
}
