// The metronome screen, headless: the beat it shows is the beat in the
// stream at that moment, and its keys change what the stream holds.
#include "commands/practice/screen/metronome_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/practice/screen/practice_request.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

// Takes every sample at once and says nothing of what it holds, as ALSA's
// file plugin does: the headless clock stands in for the listener.
struct Recorder : AudioOut {
  std::vector<std::int16_t> samples;
  long Room() override { return 1 << 20; }
  long Write(std::span<const std::int16_t> frames) override {
    samples.insert(samples.end(), frames.begin(), frames.end());
    return static_cast<long>(frames.size());
  }
  long Queued() override { return -1; }
};

struct MetronomeRun {
  HeadlessScreen screen;
  Recorder recorder;
  PracticeIo io{screen.device, &recorder, [this] { return screen.device.NowMs() * 1000; }};

  void Run(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"fretolux-practice"};
    for (const std::string& each : arguments) argv.push_back(each.c_str());
    const PracticeCommandLine line = ParsePracticeCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(line.run) << line.error;
    try {
      RunMetronomeScreen(line.request, io);
    } catch (const ScriptEnded&) {
    }
  }
  // Onsets: a sounding sample after 5 ms of silence.
  std::vector<SampleTime> Onsets() const {
    std::vector<SampleTime> onsets;
    SampleTime silent = 240;
    for (std::size_t i = 0; i < recorder.samples.size(); ++i) {
      if (recorder.samples[i] == 0) {
        ++silent;
        continue;
      }
      if (silent >= 240) onsets.push_back(static_cast<SampleTime>(i));
      silent = 0;
    }
    return onsets;
  }
};

// The big number's middle row, as blocks: 2 is "█████" over its top half.
std::string BigRow(int row) { return ShownRow(row, 35, 46); }

TEST(MetronomeScreen, ShowsTheBeatTheStreamSoundsNow) {
  MetronomeRun run;
  // 120 bpm: a beat every 24000 samples from the first, 40 ms in.
  run.screen.device.AddPause(600);
  run.Run({"metronome", "--bpm", "120"});
  const auto onsets = run.Onsets();
  ASSERT_GE(onsets.size(), 2u);
  EXPECT_EQ(onsets[0], StreamPump::kLead);
  EXPECT_EQ(onsets[1] - onsets[0], 24000);
  // 600 ms in, the second beat (heard from 540 ms) is the one shown.
  EXPECT_EQ(ShownRow(3, 1, 60), "  Tempo 120 bpm    Meter 4/4    Subdivision 1    Bar 1" + Blanks(6));
  EXPECT_EQ(BigRow(5), "   █████    ");
  EXPECT_EQ(BigRow(6), "       █    ");
  EXPECT_EQ(BigRow(7), "   █████    ");
  EXPECT_EQ(ShownRow(12, 33, 48), " 1   2   3   4  ");
  const int second = CellAt(TheConsole(), 38, 12).attribute;
  const int first = CellAt(TheConsole(), 34, 12).attribute;
  EXPECT_NE(second, first);
  EXPECT_EQ(ShownRow(1, 1, 30), " Fretolux practice: Metronome ");
}

TEST(MetronomeScreen, KeysChangeTheTempoTheMeterAndTheAccentsAtTheNextBeat) {
  MetronomeRun run;
  // At 100 ms, within the first beat: ten faster (PgUp), the next meter
  // (5/4 after 4/4) and its second beat silenced (its W becomes -).
  run.screen.device.AddPause(100);
  run.screen.device.AddScan(73);
  run.screen.device.AddKeys("m2");
  run.screen.device.AddPause(5000);
  run.Run({"metronome", "--bpm", "60"});
  EXPECT_EQ(ShownRow(3, 1, 27), "  Tempo 70 bpm    Meter 5/4");
  EXPECT_EQ(ShownRow(13, 31, 50), " S   -   W   N   W  ");
  // The first beat at 60 bpm; the new bar from the next beat, a second
  // later, at 70 bpm: its silent second beat leaves two beats' gap
  // (2 * 48000 * 60 / 70 = 82285.7 samples, rounded).
  const auto onsets = run.Onsets();
  ASSERT_GE(onsets.size(), 4u);
  EXPECT_EQ(onsets[0], StreamPump::kLead);
  EXPECT_EQ(onsets[1], StreamPump::kLead + 48000);
  EXPECT_EQ(onsets[2] - onsets[1], 82286);
  EXPECT_EQ(onsets[3] - onsets[1], 123429);
}

TEST(MetronomeScreen, WakesOnlyForTheNextPulseAndToFeedTheStream) {
  MetronomeRun run;
  // Two seconds of 137 bpm in triplets: 14 pulses heard, and the stream fed
  // while half its lead is left (every 20 ms), each a frame presented.
  run.screen.device.AddPause(2000);
  run.Run({"metronome", "--bpm", "137", "--subdivision", "3"});
  EXPECT_LE(run.screen.device.PresentCount(), 2000 / 20 + 14 + 1);
  EXPECT_EQ(ShownRow(3, 1, 60), "  Tempo 137 bpm    Meter 4/4    Subdivision 3    Bar 2" + Blanks(6));
}

}  // namespace
