#include "sound/listen/pitch_tracker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/listen/audio_file.h"
#include "tests/listen/listening_figures.h"
#include "tests/support/sweep_sample.h"

namespace {

const AubioFunctions& Aubio() {
  std::string why;
  static const AubioFunctions* aubio = LoadAubio(why);
  if (aubio == nullptr) ADD_FAILURE() << why;
  return *aubio;
}

}  // namespace

void PrintTo(const InstrumentSet& instrument, std::ostream* out) { *out << instrument.name; }

namespace {

class RecordedInstruments : public ::testing::TestWithParam<InstrumentSet> {
 protected:
  void SetUp() override {
    font_ = FindSoundFont();
    if (font_.path.empty()) GTEST_SKIP() << font_.why;
  }
  SoundFont font_;
};

// A sample of the neck: every string open and at the 1st, 5th, 7th, 12th,
// 17th and 24th frets, short and long, soft and hard, in room noise 20 dB
// below the note. `make bench` hears every fret. Under the sanitizers, which
// walk the same code three times slower, the open string and three frets.
TEST_P(RecordedInstruments, NamesNinetyNineNotesInAHundredAndBassesWithoutOctaveErrors) {
  InstrumentPlayer player(font_.path, ListenSettings{}.sampleRate);
  const InstrumentSet& instrument = GetParam();
  const std::vector<int> frets =
      SANITIZED_BUILD ? std::vector<int>{0, 5, 12, 24} : std::vector<int>{0, 1, 5, 7, 12, 17, 24};
  const TakeSettings takes{frets, {0.3, 1.2}, {60, 115}, 20};
  const ListeningFigures figures = MeasureListening(Aubio(), player, instrument, takes);
  std::string mistakes;
  for (const std::string& mistake : figures.mistakes) mistakes += "\n  " + mistake;
  EXPECT_GE(figures.namedRight * 100, figures.notes * 99) << mistakes;
  if (instrument.openStrings.size() == 5) {
    EXPECT_EQ(figures.octaveErrors, 0) << mistakes;
  }
  EXPECT_LT(Median(figures.centsErrors), 3.0);
  // From the note rising above the room noise to a steady answer: `make
  // bench` gives the figures on the whole neck; here a bound that a tracker
  // waiting for YIN's sure answer on every note crosses (it takes 49-53 ms
  // on the acoustic guitars, 55 on the basses).
  EXPECT_LT(Median(figures.stableMsAbove80), 45.0);
  EXPECT_LT(Percentile(figures.stableMsAbove80, 1.0), 200.0);
  EXPECT_LT(Percentile(figures.stableMsBelow80, 1.0), 250.0);
}

INSTANTIATE_TEST_SUITE_P(GuitarsAndBasses, RecordedInstruments, ::testing::ValuesIn(GuitarsAndBasses()),
                         [](const ::testing::TestParamInfo<InstrumentSet>& param) {
                           std::string name;
                           for (const char c : param.param.name)
                             if (c != ' ') name += c;
                           return name;
                         });

// The finger bass's samples carry a low rumble under their lowest notes,
// near half the note's frequency, and with some room noise the longest
// window repeats better at twice the period: these takes were heard an
// octave low while the longest window's answer was taken alone.
TEST_F(RecordedInstruments, ALowRumbleUnderABassNoteIsNotItsOctaveBelow) {
  InstrumentPlayer player(font_.path, ListenSettings{}.sampleRate);
  struct Take {
    int midi;
    std::uint32_t noiseSeed;
  };
  for (const Take take : {Take{38, 4}, Take{39, 28}, Take{39, 48}, Take{39, 2027}}) {
    RenderedNote note = player.Play(kFingerBass, take.midi, 120, 1.5);
    AddRoomNoise(note, 1.5, ListenSettings{}.sampleRate, 20, take.noiseSeed);
    PitchTracker tracker(Aubio(), ListenSettings{});
    std::vector<NoteEvent> events;
    tracker.Feed(note.samples.data(), note.samples.size(), events);
    const auto stable = std::find_if(events.begin(), events.end(),
                                     [](const NoteEvent& e) { return e.kind == NoteEvent::Kind::kStable; });
    ASSERT_NE(stable, events.end()) << PitchWithOctave(take.midi);
    EXPECT_EQ(PitchWithOctave(stable->midi), PitchWithOctave(take.midi)) << "noise seed " << take.noiseSeed;
  }
}

std::vector<float> Sine(double hertz, double seconds, double amplitude, int rate = 48000) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(amplitude *
                                    std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
  return samples;
}

// Latency counts from where a note rises above the room: a soft pick
// sound 40 dB under the note, below the noise, comes before that.
TEST(RoomNoise, ANoteIsHeardFromWhereItRisesAboveTheNoise) {
  RenderedNote note;
  note.onset = note.soundStart = 4800;
  note.samples.assign(4800, 0.0f);
  const std::vector<float> pick = Sine(2000.0, 0.010, 0.003);
  const std::vector<float> string = Sine(110.0, 0.5, 0.3);
  note.samples.insert(note.samples.end(), pick.begin(), pick.end());
  note.samples.insert(note.samples.end(), string.begin(), string.end());
  AddRoomNoise(note, 0.51, 48000, 20, 1);
  EXPECT_EQ(note.soundStart, 4800);
  EXPECT_GE(note.audibleStart, 4800 + 480);
  EXPECT_LE(note.audibleStart, 4800 + 480 + 48);
}

std::vector<NoteEvent> Hear(const std::vector<float>& samples, ListenSettings settings = {}) {
  PitchTracker tracker(Aubio(), settings);
  std::vector<NoteEvent> events;
  // In uneven pieces, as a sound card hands them over.
  std::size_t at = 0;
  for (std::size_t piece = 1; at < samples.size(); piece = piece * 7 % 1031 + 1) {
    const std::size_t take = std::min(piece, samples.size() - at);
    tracker.Feed(samples.data() + at, take, events);
    at += take;
  }
  return events;
}

TEST(PitchTracker, SilenceAndQuietHissAreNoNotes) {
  std::vector<float> quiet(48000, 0.0f);
  for (std::size_t i = 0; i < quiet.size(); ++i)
    quiet[i] = static_cast<float>(static_cast<int>(i * 7919 % 200) - 100) * 1e-6f;
  EXPECT_TRUE(Hear(quiet).empty());
}

TEST(PitchTracker, ATuningForkReadsInCentsAgainstTheReferencePitch) {
  // 442 Hz is 7.85 cents sharp of A4 = 440 and exactly A4 at 442.
  const std::vector<float> fork = Sine(442.0, 1.0, 0.3);
  const std::vector<NoteEvent> at440 = Hear(fork);
  ASSERT_FALSE(at440.empty());
  PitchTracker tracker(Aubio(), ListenSettings{});
  std::vector<NoteEvent> events;
  tracker.Feed(fork.data(), fork.size() - 2000, events);
  ASSERT_TRUE(tracker.Sounding());
  EXPECT_EQ(tracker.Current().midi, 69);
  EXPECT_NEAR(tracker.Current().cents, 7.85, 0.5);

  ListenSettings baroque;
  baroque.a4 = 442.0;
  PitchTracker at442(Aubio(), baroque);
  at442.Feed(fork.data(), fork.size() - 2000, events);
  EXPECT_NEAR(at442.Current().cents, 0.0, 0.5);
}

// The frames before a young note's first early answer, heard by shorter
// windows, count toward its steadiness: a low string, whose periods take
// several frames to fill a window, is named as soon as a window holds two
// and three quarter periods, not some frames later.
TEST(PitchTracker, ALowStringHeardSteadilyIsNamedOnceAWindowHoldsItsPeriods) {
  for (const double hertz : {82.41, 110.0}) {
    std::vector<float> take(4800, 0.0f);
    for (int i = 0; i < 48000; ++i) {
      const double t = i / 48000.0;
      double sample = 0;
      for (int harmonic = 1; harmonic <= 5; ++harmonic)
        sample += std::sin(2.0 * std::numbers::pi * hertz * harmonic * t) / harmonic;
      take.push_back(static_cast<float>(0.2 * std::exp(-t / 0.5) * sample));
    }
    const std::vector<NoteEvent> events = Hear(take);
    ASSERT_GE(events.size(), 2u) << hertz;
    ASSERT_EQ(events[1].kind, NoteEvent::Kind::kStable) << hertz;
    EXPECT_EQ(events[1].midi, NearestNoteOf(hertz, STANDARD_A4).midi);
    // The window lengths step a quarter of an octave; frames come a hop apart.
    const double periods = 2.75 * 48000 / hertz;
    EXPECT_LE(events[1].sample - events[0].sample, periods * std::exp2(0.25) + PitchTracker::kHop) << hertz;
  }
}

TEST(PitchTracker, TheSameNoteStruckTwiceIsTwoNotesAndSilenceEndsThem) {
  std::vector<float> take = Sine(196.0, 0.5, 0.02);        // G3, softly
  const std::vector<float> again = Sine(196.0, 0.5, 0.3);  // struck again, hard
  take.insert(take.end(), again.begin(), again.end());
  take.insert(take.end(), 48000 / 4, 0.0f);
  const std::vector<NoteEvent> events = Hear(take);
  std::vector<NoteEvent::Kind> kinds;
  for (const NoteEvent& e : events) kinds.push_back(e.kind);
  using K = NoteEvent::Kind;
  const std::vector<K> expected{K::kOnset, K::kStable, K::kRelease, K::kOnset, K::kStable, K::kRelease};
  EXPECT_EQ(kinds, expected);
  ASSERT_EQ(events.size(), expected.size());
  EXPECT_EQ(events[1].midi, 55);
  EXPECT_NEAR(static_cast<double>(events[3].onsetSample), 24000.0, 256.0);
  EXPECT_GT(events[5].sample, 48000);
}

class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fretolux-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { (void)std::system(("rm -rf '" + folder_ + "'").c_str()); }
  std::string folder_;
};

TEST_F(AudioFiles, ARecordingIsReadAtTheTrackersRateWhateverItsOwn) {
  const std::string path = folder_ + "/take.wav";
  ASSERT_TRUE(WriteWav(path, Sine(110.0, 0.5, 0.5, 44100), 44100));
  std::string why;
  const auto samples = ReadAudioFile(Aubio(), path, 48000, why);
  ASSERT_TRUE(samples.has_value()) << why;
  EXPECT_NEAR(static_cast<double>(samples->size()), 24000.0, 600.0);
  const std::vector<NoteEvent> events = Hear(*samples);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[1].midi, 45);  // A2
}

TEST_F(AudioFiles, WhatIsNoSoundIsRefusedInWords) {
  const std::string text = folder_ + "/notes.txt";
  ASSERT_EQ(std::system(("printf 'C E G\\n' > '" + text + "'").c_str()), 0);
  const std::string fifo = folder_ + "/pipe.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string why;
  };
  for (const Case& c :
       {Case{text, "is not a sound file this program can read"}, Case{fifo, "is not a regular file"},
        Case{folder_ + "/none.wav", "cannot be read"}, Case{folder_, "is not a regular file"}}) {
    std::string why;
    EXPECT_FALSE(ReadAudioFile(Aubio(), c.path, 48000, why).has_value()) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
}

}  // namespace
