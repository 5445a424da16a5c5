#include <gtest/gtest.h>

#include "commands/practice/listen/heard_notes.h"
#include "commands/practice/listen/listener.h"
#include "commands/practice/listen/tuner_reading.h"
#include "music/model/pitch_hertz.h"
#include "tests/listen/listening_figures.h"

namespace {

OpenStrings Strings(std::initializer_list<int> pitches) {
  OpenStrings strings;
  for (const int pitch : pitches) strings.pitches[static_cast<std::size_t>(strings.count++)] = pitch;
  return strings;
}

TEST(TunerReading, NamesTheNearestStringAndHowFarToTurnThePeg) {
  const OpenStrings guitar = Strings({40, 45, 50, 55, 59, 64});
  const OpenStrings fiveStringBass = Strings({23, 28, 33, 38, 43});
  struct Case {
    const OpenStrings* strings;
    double hertz;
    double a4;
    std::string note;
    int string;
    double stringCents;
    bool inTune;
  };
  const Case cases[] = {
      {&guitar, 82.41, 440, "E2", 0, 0.0, true},       // the low E in tune
      {&guitar, 81.0, 440, "E2", 0, -29.9, false},     // flat: tune up
      {&guitar, 116.54, 440, "A#2", 1, 100.0, false},  // a semitone sharp of A
      {&guitar, 329.63, 440, "E4", 5, 0.0, true},
      {&guitar, 246.94 * 415.0 / 440.0, 415, "B3", 4, 0.0, true},  // baroque pitch
      {&fiveStringBass, 30.87, 440, "B0", 0, 0.0, true},
      {&fiveStringBass, 41.4, 440, "E1", 1, 8.1, false},
  };
  for (const Case& c : cases) {
    const TunerReading reading = ReadTuner(c.hertz, *c.strings, c.a4);
    EXPECT_EQ(reading.note, c.note) << c.hertz;
    EXPECT_EQ(reading.string, c.string) << c.hertz;
    EXPECT_NEAR(reading.stringCents, c.stringCents, 0.6) << c.hertz;
    EXPECT_EQ(reading.inTune, c.inTune) << c.hertz;
  }
}

TEST(JudgeTake, EachBeatTakesTheNearestNoteOnceAndSaysHowLate) {
  const std::vector<ExpectedNote> beats{{48000, 57}, {72000, 60}, {96000, 62}, {120000, 64}};
  const std::vector<HeardNote> played{
      {48000 + 1440, 0, 57},  // 30 ms late
      {72000 - 960, 0, 61},   // 20 ms early, a wrong note
      {84000, 0, 62},         // half way between two beats: too far from either
      {120000, 0, 64},        // on the beat
  };
  const std::vector<Judgement> judged = JudgeTake(beats, played);
  ASSERT_EQ(judged.size(), 4u);
  using V = Judgement::Verdict;
  EXPECT_EQ(judged[0].verdict, V::kRight);
  EXPECT_NEAR(judged[0].offsetMs, 30.0, 1e-9);
  EXPECT_EQ(judged[1].verdict, V::kWrongNote);
  EXPECT_EQ(judged[1].heardMidi, 61);
  EXPECT_NEAR(judged[1].offsetMs, -20.0, 1e-9);
  EXPECT_EQ(judged[2].verdict, V::kMissed);
  EXPECT_EQ(judged[3].verdict, V::kRight);
  EXPECT_NEAR(judged[3].offsetMs, 0.0, 1e-9);
}

const AubioFunctions& Aubio() {
  std::string why;
  static const AubioFunctions* aubio = LoadAubio(why);
  if (aubio == nullptr) ADD_FAILURE() << why;
  return *aubio;
}

// Takes of a recorded guitar played against a drill's beats: A minor
// pentatonic up from the low A at 100 bpm (a beat every 0.6 s), the first
// beat at 1 s. The listener hears them as the clock runs, 10 ms a frame,
// as the practice screen polls it.
class RecordedTakes : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = FindSoundFont();
    if (font_.path.empty()) GTEST_SKIP() << font_.why;
    for (int i = 0; i < 6; ++i) beats_.push_back({48000 + i * 28800, kLine[i]});
  }

  std::vector<Judgement> Judge(std::int64_t lateSamples, std::vector<int> played, int latencyMs = 0) {
    InstrumentPlayer player(font_.path, 48000);
    std::vector<InstrumentPlayer::Stroke> strokes;
    for (std::size_t i = 0; i < beats_.size(); ++i)
      strokes.push_back({beats_[i].at + lateSamples, played[i]});
    std::vector<float> take = player.PlayTake(kSteelGuitar, strokes, 5.0);
    RenderedNote noisy{take, 0, 0, 0};
    AddRoomNoise(noisy, 5.0, 48000, 20, 7);
    Listener listener(Aubio(), ListenSettings{}, std::make_unique<RecordingIn>(noisy.samples), latencyMs);
    std::vector<HeardNote> heard;
    for (SampleTime now = 0; now <= 5 * 48000; now += 480) listener.Poll(now, heard);
    return JudgeTake(beats_, heard);
  }

  static constexpr int kLine[6] = {45, 48, 50, 52, 55, 57};  // A2 C3 D3 E3 G3 A3
  SoundFont font_;
  std::vector<ExpectedNote> beats_;
};

TEST_F(RecordedTakes, OnTheBeatEveryNoteIsRightAndOnTime) {
  const std::vector<Judgement> judged = Judge(0, {45, 48, 50, 52, 55, 57});
  for (const Judgement& j : judged) {
    EXPECT_EQ(j.verdict, Judgement::Verdict::kRight);
    // The sampled attack opens with a few milliseconds before its sound.
    EXPECT_GE(j.offsetMs, -3.0);
    EXPECT_LE(j.offsetMs, 12.0);
  }
}

TEST_F(RecordedTakes, ThirtyMillisecondsLateIsHeardAsThirtyLate) {
  const std::vector<Judgement> onTime = Judge(0, {45, 48, 50, 52, 55, 57});
  const std::vector<Judgement> late = Judge(SamplesOfMilliseconds(30), {45, 48, 50, 52, 55, 57});
  ASSERT_EQ(late.size(), onTime.size());
  // Within a few milliseconds: an onset is found to a hop or so, in noise.
  for (std::size_t i = 0; i < late.size(); ++i) {
    EXPECT_EQ(late[i].verdict, Judgement::Verdict::kRight);
    EXPECT_NEAR(late[i].offsetMs - onTime[i].offsetMs, 30.0, 6.0) << "beat " << i;
  }
  // A latency setting of 30 ms takes the same lateness off again.
  const std::vector<Judgement> corrected = Judge(SamplesOfMilliseconds(30), {45, 48, 50, 52, 55, 57}, 30);
  for (std::size_t i = 0; i < corrected.size(); ++i)
    EXPECT_NEAR(corrected[i].offsetMs, onTime[i].offsetMs, 6.0) << "beat " << i;
}

TEST_F(RecordedTakes, TwoWrongNotesAreNamedWhereTheyWerePlayed) {
  // The third beat a semitone high (D#3), the fifth an octave low (G2).
  const std::vector<Judgement> judged = Judge(0, {45, 48, 51, 52, 43, 57});
  using V = Judgement::Verdict;
  const std::vector<V> verdicts{V::kRight, V::kRight, V::kWrongNote, V::kRight, V::kWrongNote, V::kRight};
  ASSERT_EQ(judged.size(), verdicts.size());
  for (std::size_t i = 0; i < judged.size(); ++i) EXPECT_EQ(judged[i].verdict, verdicts[i]) << "beat " << i;
  EXPECT_EQ(judged[2].heardMidi, 51);
  EXPECT_EQ(judged[4].heardMidi, 43);
}

}  // namespace
