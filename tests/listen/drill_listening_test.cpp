// A drill answered on the instrument: takes of a recorded guitar played
// along with the drill screen (headless, on its own clock) through the
// listener, and what the progress file then says of the pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "commands/practice/listen/loopback.h"
#include "commands/practice/screen/calibrate_screen.h"
#include "commands/practice/screen/drill_screen.h"
#include "commands/practice/screen/practice_request.h"
#include "commands/practice/screen/quiz_screen.h"
#include "screen/console/program_exit.h"
#include "tests/listen/instrument_notes.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kBpm = 100;
constexpr int kCountIn = 4;  // the drill counts one bar of four in

class DrillTakes : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = FindSoundFont();
    if (font_.path.empty()) GTEST_SKIP() << font_.why;
    char pattern[] = "/tmp/fretolux-drill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    state_ = pattern;
  }
  void TearDown() override {
    if (!state_.empty()) (void)std::system(("rm -rf '" + state_ + "'").c_str());
  }

  // A pass of A minor pentatonic, position 1, played `lateMs` behind the
  // beat with the notes given (the drill's own where `played` is empty);
  // the progress file's record of it (the drill goes on into a second pass,
  // which hears nothing). By string, at half the tempo: each click the
  // string's two notes as eighths, the notes as far apart as a note a click.
  nlohmann::json PlayPass(int lateMs, std::vector<int> played = {}, bool byString = false) {
    std::vector<std::string> words{"fretolux-practice",
                                   "drill",
                                   "-L",
                                   FRETOLUX_LIBRARY_DIR,
                                   "Minor pentatonic",
                                   "-k",
                                   "A",
                                   "--bpm",
                                   std::to_string(byString ? kBpm / 2 : kBpm),
                                   "--silent-notes"};
    if (byString) words.insert(words.end(), {"--per-click", "string"});
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    PracticeCommandLine line = ParsePracticeCommandLine(static_cast<int>(argv.size()), argv.data(), "");
    EXPECT_TRUE(line.run) << line.error;
    // A progress file of its own for each pass played.
    const std::string state = state_ + "/" + std::to_string(++passes_);
    PracticeEnvironment environment;
    environment.stateHome = state.c_str();
    std::string problem;
    std::vector<std::string> notes;
    EXPECT_TRUE(PreparePractice(line.request, environment, problem, notes)) << problem;
    const std::vector<DrillNote>& drill = line.request.drill->notes;
    if (played.empty())
      for (const DrillNote& note : drill) played.push_back(note.pitch);

    // The screen's clock starts its grid one lead ahead of its first frame.
    // A note's place: the beats to count in, then a note a pulse of this grid.
    const PulseGrid grid{StreamPump::kLead, kBpm};
    const std::int64_t countIn = byString ? 2 * kCountIn : kCountIn;
    std::vector<InstrumentPlayer::Stroke> strokes;
    for (std::size_t i = 0; i < played.size(); ++i)
      strokes.push_back(
          {grid.OnsetOf(countIn + static_cast<std::int64_t>(i)) + SamplesOfMilliseconds(lateMs), played[i]});
    const double seconds =
        static_cast<double>(grid.OnsetOf(countIn + static_cast<std::int64_t>(played.size()) + 1)) /
        SAMPLE_RATE;
    InstrumentPlayer player(font_.path, SAMPLE_RATE);
    RenderedNote take{player.PlayTake(kSteelGuitar, strokes, seconds), 0, 0, 0};
    AddRoomNoise(take, seconds, SAMPLE_RATE, 20, 3);
    line.request.recording = std::make_shared<const std::vector<float>>(take.samples);

    HeadlessScreen screen;
    screen.device.AddPause(static_cast<long>(seconds * 1000) + 500);
    screen.device.AddKeys("q");
    PracticeIo io{screen.device, nullptr, [&screen] { return screen.device.NowMs() * 1000; }};
    try {
      RunDrillScreen(line.request, io);
    } catch (const ScriptEnded&) {
    }
    lastRow_ = RowText(20);
    std::ifstream file(line.request.progressFile);
    std::string first;
    std::getline(file, first);
    return nlohmann::json::parse(first, nullptr, false);
  }

  SoundFont font_;
  std::string state_;
  std::string lastRow_;
  int passes_ = 0;
};

TEST_F(DrillTakes, APassPlayedOnTheBeatIsHeardRightAndOnTime) {
  const nlohmann::json pass = PlayPass(0);
  ASSERT_TRUE(pass.contains("heard")) << pass.dump();
  EXPECT_EQ(pass["heard"]["right"], 12);
  EXPECT_EQ(pass["heard"]["of"], 12);
  EXPECT_EQ(pass["right"], true);
  // The sampled attacks open with a few milliseconds before their sound.
  EXPECT_NEAR(pass["heard"]["late_ms"].get<double>(), 4.0, 8.0);
  EXPECT_LT(pass["heard"]["spread_ms"].get<double>(), 6.0);
  // The screen says what it heard of each beat: of the second pass, nothing.
  EXPECT_NE(lastRow_.find("Heard: nothing for"), std::string::npos) << lastRow_;
}

TEST_F(DrillTakes, APassThirtyMillisecondsBehindIsHeardThatLate) {
  const double onTime = PlayPass(0)["heard"]["late_ms"].get<double>();
  const nlohmann::json pass = PlayPass(30);
  ASSERT_TRUE(pass.contains("heard")) << pass.dump();
  EXPECT_EQ(pass["heard"]["right"], 12);
  EXPECT_NEAR(pass["heard"]["late_ms"].get<double>() - onTime, 30.0, 4.0);
}

TEST_F(DrillTakes, AStringAClickIsJudgedNoteByNoteAtItsEighths) {
  // By string the box is the same twelve notes: the fourth (E, the A
  // string's second eighth) played a semitone low.
  const nlohmann::json pass = PlayPass(0, {45, 48, 50, 51, 55, 57, 60, 62, 64, 67, 69, 72}, true);
  ASSERT_TRUE(pass.contains("heard")) << pass.dump();
  EXPECT_EQ(pass["item"], "A Minor pentatonic nps 1 up by string");
  EXPECT_EQ(pass["heard"]["right"], 11);
  EXPECT_EQ(pass["heard"]["of"], 12);
  EXPECT_NEAR(pass["heard"]["late_ms"].get<double>(), 4.0, 8.0);
  EXPECT_LT(pass["heard"]["spread_ms"].get<double>(), 6.0);
}

TEST_F(DrillTakes, TwoWrongNotesAreTwoOfTwelveMissedInThePass) {
  // The box rises A C D E G A C D E G A C from the low E string's fifth
  // fret; the third note played a semitone high, the eighth a tone low.
  const nlohmann::json pass = PlayPass(0, {45, 48, 51, 52, 55, 57, 60, 60, 64, 67, 69, 72});
  ASSERT_TRUE(pass.contains("heard")) << pass.dump();
  EXPECT_EQ(pass["heard"]["right"], 10);
  EXPECT_EQ(pass["heard"]["of"], 12);
  EXPECT_EQ(pass["right"], false);
}

}  // namespace

namespace {

// The neck quiz answered on the instrument: the place asked is string 6,
// fret 5, which sounds A2; a take of a recorded guitar answers it.
class QuizTakes : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = FindSoundFont();
    if (font_.path.empty()) GTEST_SKIP() << font_.why;
  }
  std::string Answer(int midi) {
    const std::vector<std::string> words{"fretolux-practice", "quiz", "--strings",   "6",
                                         "--frets",           "5",    "--questions", "1"};
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    PracticeCommandLine line = ParsePracticeCommandLine(static_cast<int>(argv.size()), argv.data(), "");
    EXPECT_TRUE(line.run) << line.error;
    line.request.quiz = PrepareQuiz(line.request.quizOptions);
    InstrumentPlayer player(font_.path, SAMPLE_RATE);
    RenderedNote take{player.PlayTake(kSteelGuitar, {{SAMPLE_RATE, midi}}, 2.5), 0, 0, 0};
    AddRoomNoise(take, 2.5, SAMPLE_RATE, 20, 5);
    line.request.recording = std::make_shared<const std::vector<float>>(take.samples);
    HeadlessScreen screen;
    screen.device.AddPause(3000);
    PracticeIo io{screen.device, nullptr, [&screen] { return screen.device.NowMs() * 1000; }};
    try {
      RunQuizScreen(*line.request.quiz, "", io, &line.request);
    } catch (const ScriptEnded&) {
    }
    return RowText(19);
  }
  SoundFont font_;
};

TEST_F(QuizTakes, ThePlaceItselfIsRightAndTheSameNoteAnOctaveUpIsNot) {
  EXPECT_NE(Answer(45).find("Right: A."), std::string::npos);
  EXPECT_NE(Answer(57).find("Not quite: it was A, not A3."), std::string::npos);
}

}  // namespace

namespace {

// The loop-back calibration hears its own clicks come back 37 ms late, in
// room noise, with one stray knock between two of them.
TEST(Calibration, TheClicksHeardBackGiveTheLatency) {
  const std::vector<const char*> argv{"fretolux-practice", "calibrate"};
  PracticeCommandLine line = ParsePracticeCommandLine(static_cast<int>(argv.size()), argv.data(), "");
  ASSERT_TRUE(line.run) << line.error;
  // The screen's clock, with no sound device, starts its first fill one lead
  // ahead; the recording holds what the microphone would have heard.
  Mixer room;
  for (int i = 0; i < LOOPBACK_CLICKS; ++i)
    room.AddClick(LoopbackClickAt(StreamPump::kLead, i) + SamplesOfMilliseconds(37), ClickLevel::kStrong);
  room.AddClick(LoopbackClickAt(StreamPump::kLead, 3) + SamplesOfMilliseconds(300), ClickLevel::kWeak);
  std::vector<std::int16_t> rendered(static_cast<std::size_t>(7 * SAMPLE_RATE));
  room.Render(rendered);
  RenderedNote heard{std::vector<float>(rendered.size()), 0, 0, 0};
  for (std::size_t i = 0; i < rendered.size(); ++i) heard.samples[i] = rendered[i] / 32768.0f;
  AddRoomNoise(heard, 7.0, SAMPLE_RATE, 30, 9);
  line.request.recording = std::make_shared<const std::vector<float>>(heard.samples);
  HeadlessScreen screen;
  screen.device.AddPause(7000);
  PracticeIo io{screen.device, nullptr, [&screen] { return screen.device.NowMs() * 1000; }};
  try {
    RunCalibrateScreen(line.request, io);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(RowText(8).substr(2, 17), "Latency: 37 ms.  ") << RowText(8);
  EXPECT_NE(RowText(9).find("--latency 37"), std::string::npos) << RowText(9);
}

}  // namespace
