// The metronome's clicks as they come out of the mixed stream: where each
// onset falls, how loud it is, and what a change of settings does to them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands/practice/sound/mixer.h"
#include "commands/practice/time/click_scheduler.h"

namespace {

struct Onset {
  SampleTime at;
  int peak;
};

// Renders `seconds` of the scheduler's clicks in blocks of uneven sizes (as
// a device takes them), so nothing may depend on where a block ends.
std::vector<std::int16_t> Render(ClickScheduler& scheduler, SampleTime samples) {
  Mixer mixer;
  std::vector<std::int16_t> stream(static_cast<std::size_t>(samples));
  SampleTime done = 0;
  for (int block = 0; done < samples; ++block) {
    const SampleTime size = std::min<SampleTime>(samples - done, 300 + (block * 7919) % 2100);
    scheduler.ScheduleUntil(done + size, mixer);
    mixer.Render({stream.data() + done, static_cast<std::size_t>(size)});
    done += size;
  }
  return stream;
}

// An onset is the first sounding sample after at least 5 ms of silence; its
// peak is the loudest sample of the click's first millisecond.
std::vector<Onset> Onsets(const std::vector<std::int16_t>& stream) {
  std::vector<Onset> onsets;
  SampleTime silent = 240;
  for (SampleTime i = 0; i < static_cast<SampleTime>(stream.size()); ++i) {
    if (stream[static_cast<std::size_t>(i)] == 0) {
      ++silent;
      continue;
    }
    if (silent >= 240) {
      int peak = 0;
      for (SampleTime j = i; j < std::min<SampleTime>(i + 48, static_cast<SampleTime>(stream.size())); ++j)
        peak = std::max(peak, std::abs(static_cast<int>(stream[static_cast<std::size_t>(j)])));
      onsets.push_back({i, peak});
    }
    silent = 0;
  }
  return onsets;
}

MetronomeSettings Settings(int bpm, const char* meter, int subdivision) {
  MetronomeSettings settings;
  settings.bpm = bpm;
  settings.meter = MeterIndexOf(meter).value();
  settings.subdivision = subdivision;
  settings.accents = Meters()[static_cast<std::size_t>(settings.meter)].accents;
  return settings;
}

TEST(ClickTrack, TenMinutesAt137TripletsKeepEveryOnsetWithinASample) {
  ClickScheduler scheduler(Settings(137, "4/4", 3), 0);
  const auto onsets = Onsets(Render(scheduler, 600LL * 48000));
  ASSERT_EQ(onsets.size(), 137u * 3 * 10);
  // 411 pulses a minute: pulse k is due k * 60 / 411 seconds in.
  double worst = 0;
  for (std::size_t k = 0; k < onsets.size(); ++k) {
    const double ideal = static_cast<double>(k) * 60.0 * 48000.0 / 411.0;
    worst = std::max(worst, std::fabs(static_cast<double>(onsets[k].at) - ideal));
  }
  EXPECT_LE(worst, 1.0);
  // The beats stand out from the triplets between them, and the bar's first
  // beat from the others.
  for (std::size_t k = 0; k + 12 <= onsets.size(); k += 12) {
    EXPECT_GT(onsets[k].peak, onsets[k + 3].peak) << "bar at pulse " << k;
    for (std::size_t beat = 0; beat < 12; beat += 3) {
      EXPECT_GT(onsets[k + beat].peak, onsets[k + beat + 1].peak) << "pulse " << k + beat;
      EXPECT_EQ(onsets[k + beat + 1].peak, onsets[k + beat + 2].peak) << "pulse " << k + beat;
    }
  }
}

// The loudness of each pulse of one bar, loudest 4, as a player counts it.
struct BarCase {
  const char* meter;
  int subdivision;
  const char* accents;  // nullptr: the meter's own
  std::vector<int> levels;
};

class ClickLevels : public testing::TestWithParam<BarCase> {};

TEST_P(ClickLevels, FollowTheMeterAndItsGrouping) {
  const BarCase& row = GetParam();
  MetronomeSettings settings = Settings(60, row.meter, row.subdivision);
  if (row.accents != nullptr)
    settings.accents = *ParseAccents(row.accents, static_cast<int>(std::strlen(row.accents)));
  ClickScheduler scheduler(settings, 0);
  const auto stream = Render(scheduler, 48000 * 12);
  const auto onsets = Onsets(stream);
  // Each pulse's place in the bar, and its loudness as a rank: the louder
  // clicks are the higher levels, silence is 0.
  std::vector<int> peaks;
  for (std::size_t pulse = 0; pulse < row.levels.size(); ++pulse) {
    const SampleTime at = static_cast<SampleTime>(pulse) * 48000 / row.subdivision;
    const auto found =
        std::find_if(onsets.begin(), onsets.end(), [at](const Onset& o) { return o.at == at; });
    peaks.push_back(found == onsets.end() ? 0 : found->peak);
  }
  std::vector<int> distinct = peaks;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.front() != 0) distinct.insert(distinct.begin(), 0);
  std::vector<int> ranks;
  for (int peak : peaks)
    ranks.push_back(static_cast<int>(std::find(distinct.begin(), distinct.end(), peak) - distinct.begin()));
  // Ranks count only the levels the bar uses; compare their order.
  std::vector<int> expected = row.levels;
  std::vector<int> used = expected;
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  if (used.front() != 0) used.insert(used.begin(), 0);
  for (int& level : expected)
    level = static_cast<int>(std::find(used.begin(), used.end(), level) - used.begin());
  EXPECT_EQ(ranks, expected);
}

// 4 strong, 3 normal, 2 weak, 1 a subdivision, 0 silent.
INSTANTIATE_TEST_SUITE_P(Meters, ClickLevels,
                         testing::Values(BarCase{"4/4", 1, nullptr, {4, 3, 3, 3}},
                                         BarCase{"4/4", 2, nullptr, {4, 1, 3, 1, 3, 1, 3, 1}},
                                         BarCase{"3/4", 3, "SW-", {4, 1, 1, 2, 1, 1, 0, 0, 0}},
                                         // Two beats of three eighths; under sixteenths the eighths
                                         // still sound above the sixteenths between them.
                                         BarCase{"6/8", 3, nullptr, {4, 2, 2, 3, 2, 2}},
                                         BarCase{"6/8", 6, nullptr, {4, 1, 2, 1, 2, 1, 3, 1, 2, 1, 2, 1}},
                                         BarCase{"5/4", 1, nullptr, {4, 2, 2, 3, 2}},
                                         BarCase{"7/8", 1, nullptr, {4, 2, 3, 2, 3, 2, 2}},
                                         BarCase{"12/8", 3, nullptr, {4, 2, 2, 3, 2, 2, 3, 2, 2, 3, 2, 2}}),
                         [](const auto& row) {
                           std::string name = std::to_string(row.index) + "_" + row.param.meter + "_by" +
                                              std::to_string(row.param.subdivision);
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

TEST(ClickTrack, ATempoChangeWaitsForTheNextBeatAndThenHoldsItsOwnGrid) {
  Mixer mixer;
  ClickScheduler scheduler(Settings(120, "4/4", 2), 0);  // a pulse every 12000 samples
  std::vector<std::int16_t> stream(48000 * 4);
  scheduler.ScheduleUntil(30000, mixer);      // placed: pulses at 0, 12000, 24000
  scheduler.Change(Settings(100, "4/4", 2));  // 14400 a pulse
  scheduler.ScheduleUntil(static_cast<SampleTime>(stream.size()), mixer);
  mixer.Render(stream);
  const auto onsets = Onsets(stream);
  ASSERT_GE(onsets.size(), 6u);
  // 36000 is the off-beat of beat 2 and keeps the old tempo; beat 3 at 48000
  // starts the new grid.
  const std::vector<SampleTime> expected{0, 12000, 24000, 36000, 48000, 62400, 76800, 91200};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(onsets[i].at, expected[i]) << "onset " << i;
  const BeatPlace third = scheduler.PlaceAt(48000 + 10);
  EXPECT_EQ(third.beat, 2);
  EXPECT_EQ(third.bpm, 100);
  EXPECT_EQ(scheduler.PlaceAt(47999).bpm, 120);
}

TEST(ClickTrack, ANewMeterStartsItsBarAtTheNextBeat) {
  Mixer mixer;
  ClickScheduler scheduler(Settings(60, "4/4", 1), 0);
  scheduler.ScheduleUntil(48000 + 1, mixer);  // beats 1 and 2 of bar 1
  scheduler.Change(Settings(60, "3/4", 1));
  scheduler.ScheduleUntil(48000 * 8, mixer);
  EXPECT_EQ(scheduler.PlaceAt(48000 * 1).beat, 1);
  const BeatPlace next = scheduler.PlaceAt(48000 * 2);
  EXPECT_EQ(next.bar, 1);
  EXPECT_EQ(next.beat, 0);
  EXPECT_EQ(scheduler.PlaceAt(48000 * 5).bar, 2);
  EXPECT_FALSE(scheduler.PlaceAt(-1).started);
}

// The screen sleeps until the count it shows next changes: the next pulse
// heard, on the grid that sounds it.
TEST(ClickTrack, TheNextChangeIsTheNextPulseHeard) {
  Mixer mixer;
  // 137 bpm in triplets, 411 pulses a minute (7007.3 samples), the first
  // click 40 ms in, as the screen starts it: before it, the count-in.
  ClickScheduler triplets(Settings(137, "4/4", 3), 1920);
  // 120 bpm in eighths, 12000 samples a pulse, slowed to 100 (14400) from
  // beat 3 at 48000.
  ClickScheduler slowed(Settings(120, "4/4", 2), 0);
  slowed.ScheduleUntil(30000, mixer);
  slowed.Change(Settings(100, "4/4", 2));
  // The trainer: a bar of 2/4 at 60 bpm, then 120.
  ClickScheduler trained(Settings(60, "2/4", 1), 0);
  const TempoTrainer trainer{60, 60, 1, 120, false};
  trained.FollowTempo([trainer](long bar) { return TrainerTempoAt(trainer, bar); });
  for (ClickScheduler* each : {&triplets, &slowed, &trained}) each->ScheduleUntil(48000 * 6, mixer);
  struct Case {
    const char* what;
    const ClickScheduler& scheduler;
    SampleTime heard, next;
  };
  const std::vector<Case> cases{
      {"counting in", triplets, 0, 1920},
      {"the sample before the first click", triplets, 1919, 1920},
      {"the first click", triplets, 1920, 1920 + 7007},
      {"the sample before the second", triplets, 1920 + 7006, 1920 + 7007},
      {"a minute in: pulse 411 to 412 (2887007.3)", triplets, 1920 + 2880000, 1920 + 2887007},
      {"the off-beat before the change", slowed, 36000, 48000},
      {"the new grid's first pulse", slowed, 48000, 62400},
      {"inside it", slowed, 50000, 62400},
      {"the trainer's first bar", trained, 48000, 96000},
      {"its second, twice as fast", trained, 96000, 120000},
  };
  for (const Case& row : cases) EXPECT_EQ(row.scheduler.NextChangeAfter(row.heard), row.next) << row.what;
  // And everywhere: the count shown holds until that sample and changes there.
  for (const ClickScheduler* each : {&triplets, &slowed, &trained})
    for (SampleTime heard = 0; heard < 48000 * 5; heard += 997) {
      const SampleTime next = each->NextChangeAfter(heard);
      ASSERT_GT(next, heard);
      EXPECT_EQ(each->PlaceAt(next - 1), each->PlaceAt(heard)) << "from " << heard << " to " << next;
      EXPECT_NE(each->PlaceAt(next), each->PlaceAt(heard)) << "at " << next;
    }
}

TEST(PulseGrid, PulseAtIsTheLastOnsetAtOrBefore) {
  const PulseGrid grid{1000, 411};
  for (std::int64_t pulse = 0; pulse < 2000; pulse += 37) {
    const SampleTime onset = grid.OnsetOf(pulse);
    EXPECT_EQ(grid.PulseAt(onset), pulse);
    EXPECT_EQ(grid.PulseAt(onset - 1), pulse - 1);
  }
  EXPECT_EQ(grid.PulseAt(999), -1);
}

struct TrainerCase {
  TempoTrainer trainer;
  std::vector<int> tempoOfBar;  // from bar 0
};

TEST(TempoTrainer, StepsEveryFewBarsToTheTargetAndBackDown) {
  const std::vector<TrainerCase> cases{
      {{80, 5, 2, 90, false}, {80, 80, 85, 85, 90, 90, 90, 90, 90}},
      {{80, 5, 2, 90, true}, {80, 80, 85, 85, 90, 90, 85, 85, 80, 80, 80}},
      // A last step short of a whole one stops at the target.
      {{100, 8, 1, 110, true}, {100, 108, 110, 102, 100, 100}},
  };
  for (const TrainerCase& row : cases)
    for (std::size_t bar = 0; bar < row.tempoOfBar.size(); ++bar)
      EXPECT_EQ(TrainerTempoAt(row.trainer, static_cast<long>(bar)), row.tempoOfBar[bar])
          << row.trainer.start << " to " << row.trainer.target << ", bar " << bar;
}

TEST(TempoTrainer, TheSchedulerTakesEachBarsTempoAtItsFirstBeat) {
  Mixer mixer;
  ClickScheduler scheduler(Settings(60, "2/4", 1), 0);
  const TempoTrainer trainer{60, 60, 1, 120, false};
  scheduler.FollowTempo([trainer](long bar) { return TrainerTempoAt(trainer, bar); });
  std::vector<std::int16_t> stream(48000 * 4);
  scheduler.ScheduleUntil(static_cast<SampleTime>(stream.size()), mixer);
  mixer.Render(stream);
  const auto onsets = Onsets(stream);
  // Bar 1 at 60 bpm (a beat a second), then 120 bpm from the second bar on.
  const std::vector<SampleTime> expected{0, 48000, 96000, 120000, 144000, 168000};
  ASSERT_GE(onsets.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(onsets[i].at, expected[i]) << "onset " << i;
}

TEST(TapTempo, AveragesTheGapsAndForgetsAPause) {
  TapTempo tap;
  EXPECT_EQ(tap.Tap(0), 0);
  EXPECT_EQ(tap.Tap(24000), 120);                     // half a second
  EXPECT_EQ(tap.Tap(48000 + 480), 119);               // 24240 on average: 118.8
  EXPECT_EQ(tap.Tap(48000 * 10), 0);                  // more than two seconds: a new count
  EXPECT_EQ(tap.Tap(48000 * 10 + 9600), 300);         // 0.2 s is 300 bpm
  EXPECT_EQ(tap.Tap(48000 * 10 + 9600 + 1000), 300);  // faster still: held at 300
}

TEST(Meters, EachIsCountedAsPlayersCountIt) {
  struct Row {
    const char* name;
    int beats;
    int eighthsPerBeat;
    const char* accents;
  };
  // From the method books: 5/4 as 3+2, 7/8 as 2+2+3, the compound meters
  // in dotted quarters of three eighths.
  const std::vector<Row> rows{{"2/4", 2, 1, "SN"},    {"3/4", 3, 1, "SNN"},  {"4/4", 4, 1, "SNNN"},
                              {"5/4", 5, 1, "SWWNW"}, {"6/8", 2, 3, "SN"},   {"7/8", 7, 1, "SWNWNWW"},
                              {"9/8", 3, 3, "SNN"},   {"12/8", 4, 3, "SNNN"}};
  ASSERT_EQ(Meters().size(), rows.size());
  for (const Row& row : rows) {
    const auto index = MeterIndexOf(row.name);
    ASSERT_TRUE(index) << row.name;
    const Meter& meter = Meters()[static_cast<std::size_t>(*index)];
    EXPECT_EQ(meter.beats, row.beats) << row.name;
    EXPECT_EQ(meter.pulsesPerBeat, row.eighthsPerBeat) << row.name;
    std::string letters;
    for (int beat = 0; beat < meter.beats; ++beat)
      letters += AccentLetter(meter.accents[static_cast<std::size_t>(beat)]);
    EXPECT_EQ(letters, row.accents) << row.name;
  }
  EXPECT_FALSE(MeterIndexOf("5/8"));
  const auto named = [](const char* name) { return Meters()[static_cast<std::size_t>(*MeterIndexOf(name))]; };
  EXPECT_TRUE(SubdivisionFits(named("4/4"), 6));
  EXPECT_FALSE(SubdivisionFits(named("4/4"), 5));
  EXPECT_FALSE(SubdivisionFits(named("6/8"), 2));
  EXPECT_TRUE(SubdivisionFits(named("6/8"), 6));
  EXPECT_FALSE(ParseAccents("SNN", 4));
  EXPECT_FALSE(ParseAccents("SNNX", 4));
  EXPECT_TRUE(ParseAccents("s-wN", 4));
}

}  // namespace
