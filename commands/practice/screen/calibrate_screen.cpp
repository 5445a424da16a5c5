/*
 * Measures the delay between playing a click and hearing it back. A run queues the clicks in the
 * mixer and notes their times; the loop then keeps the sound going, gathers the onsets heard and
 * compares both lists once the last click is well past. Space starts a new run, and q or Escape
 * leaves.
 */
#include "commands/practice/screen/calibrate_screen.h"

#include "commands/practice/listen/loopback.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/screen/screen_listening.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

// Click 0 comes one second after the start, the rest at even steps from there.
SampleTime LoopbackClickAt(SampleTime start, int click) {
  return start + SAMPLE_RATE + SamplesOfMilliseconds(static_cast<std::int64_t>(click) * LOOPBACK_SPACING_MS);
}

void RunCalibrateScreen(const PracticeRequest& request, PracticeIo& io) {
  Mixer mixer;
  StreamPump pump(mixer, io.audio, io.microsNow);
  ScreenListening listening(request, io);
  DrawPracticeTitle("Latency");
  WriteAt(3, 3, "Hold the microphone to the speaker, or wire the output into the input:");
  WriteAt(3, 4, "eight clicks play and are heard back.");
  DrawPracticeKeys({"space measure again   q back", "", ""});
  std::vector<SampleTime> clicks, onsets;
  std::vector<HeardNote> named;
  bool measuring = false;
  auto start = [&] {
    // The latency setting already given is measured with, not taken off.
    mixer.Silence();
    // Left-over times from an earlier run would be matched with the new clicks.
    clicks.clear();
    onsets.clear();
    const SampleTime from = pump.FillTarget();
    for (int i = 0; i < LOOPBACK_CLICKS; ++i) {
      clicks.push_back(LoopbackClickAt(from, i));
      mixer.AddClick(clicks.back(), ClickLevel::kStrong);
    }
    measuring = true;
    ClearArea(1, 8, SCREEN_COLUMNS, 3);
    WriteAt(3, 8, "Listening for the clicks...");
  };
  // Without a working input only the reason is shown; the loop still runs so that the keys can
  // leave the screen.
  if (!listening.Listening()) {
    WriteAt(3, 8, listening.Problem());
  } else {
    start();
  }
  for (;;) {
    pump.Fill();
    const SampleTime now = pump.Heard();
    listening.Poll(now, named, &onsets);
    // The named notes aren't used here and are dropped so that the list doesn't grow.
    named.clear();
    // One more second lets the last click come back. The flag is tested first because clicks is
    // empty until a run has begun.
    if (measuring && now > clicks.back() + SAMPLE_RATE) {
      measuring = false;
      ClearArea(1, 8, SCREEN_COLUMNS, 3);
      const std::optional<int> found = LoopbackLatencyMs(clicks, onsets);
      if (found) {
        // The delay found is added to the one already set: 20 found with 30 given shows 50, the
        // full value to pass next time.
        const int latency = *found + request.listen.latencyMs;
        WriteAt(3, 8, "Latency: " + std::to_string(latency) + " ms.");
        WriteAt(3, 9,
                "Play with --latency " + std::to_string(latency) +
                    " so a note struck on the click counts as on time.");
      } else {
        WriteAt(3, 8, "Too few clicks came back: turn the sound up, bring the microphone");
        WriteAt(3, 9, "closer, and press space to measure again.");
      }
    }
    const int key = NextPracticeKey(io);
    if (key == 'q' || key == 'Q' || key == 27) return;
    if (key == ' ' && listening.Listening() && !measuring) start();
  }
}
