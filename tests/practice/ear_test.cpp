// Ear training: what each answer sounds, written from the theory books, and
// the screen answered by keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/practice/ear/ear_questions.h"
#include "commands/practice/screen/ear_screen.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

int ChoiceNamed(EarKind kind, std::string_view name) {
  const auto choices = EarChoices(kind);
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no choice " << name;
  return 0;
}

TEST(EarQuestions, EachAnswerSoundsItsNotes) {
  struct Row {
    EarKind kind;
    const char* name;
    std::vector<int> pitches;  // from middle C
    bool together;
    int drone;
  };
  const std::vector<Row> rows{
      {EarKind::kIntervalUp, "minor third", {60, 63}, false, 0},
      {EarKind::kIntervalUp, "tritone", {60, 66}, false, 0},
      {EarKind::kIntervalDown, "perfect fifth", {67, 60}, false, 0},
      {EarKind::kIntervalTogether, "major seventh", {60, 71}, true, 0},
      {EarKind::kIntervalUp, "octave", {60, 72}, false, 0},
      // C E G, C Eb Gb Bbb, C Eb Gb Bb, C E G# as the books spell them.
      {EarKind::kChordQuality, "major", {60, 64, 67}, true, 0},
      {EarKind::kChordQuality, "augmented", {60, 64, 68}, true, 0},
      {EarKind::kChordQuality, "diminished seventh", {60, 63, 66, 69}, true, 0},
      {EarKind::kChordQuality, "half-diminished seventh", {60, 63, 66, 70}, true, 0},
      {EarKind::kChordQuality, "dominant seventh", {60, 64, 67, 70}, true, 0},
      // The sixth degree of C major is A, over a drone on the C below.
      {EarKind::kScaleDegree, "6 (la)", {69}, false, 48},
      {EarKind::kScaleDegree, "7 (ti)", {71}, false, 48},
  };
  for (const Row& row : rows) {
    const EarQuestion question{row.kind, 60, ChoiceNamed(row.kind, row.name)};
    const EarSound sound = SoundOf(question);
    EXPECT_EQ(sound.pitches, row.pitches) << row.name;
    EXPECT_EQ(sound.together, row.together) << row.name;
    EXPECT_EQ(sound.drone, row.drone) << row.name;
  }
  EXPECT_EQ(EarChoices(EarKind::kIntervalUp).size(), 12u);
  EXPECT_EQ(EarChoices(EarKind::kChordQuality).size(), 9u);
  EXPECT_EQ(EarChoices(EarKind::kScaleDegree).size(), 7u);
  for (const char* word : {"up", "down", "harmonic", "chords", "degrees"})
    EXPECT_EQ(EarKindName(*ParseEarKind(word)), word);
  EXPECT_FALSE(ParseEarKind("sideways"));
}

// Takes every sample and keeps the count.
struct Counter : AudioOut {
  long frames = 0;
  long Room() override { return 1 << 20; }
  long Write(std::span<const std::int16_t> samples) override {
    frames += static_cast<long>(samples.size());
    return static_cast<long>(samples.size());
  }
  long Queued() override { return -1; }
};

TEST(EarScreen, AWrongAnswerSaysBothAndIsRecordedAsAConfusedPair) {
  HeadlessScreen screen;
  Counter counter;
  PracticeIo io{screen.device, &counter, [&screen] { return screen.device.NowMs() * 1000; }};
  const auto folder = std::filesystem::temp_directory_path() / ("practice_ear_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "practice.jsonl").string();
  // Chords: answer 1 (major) to the first question, whatever it is, then
  // read what the screen says it was.
  screen.device.AddPause(2000);
  screen.device.AddKeys("1");
  screen.device.AddPause(100);
  try {
    RunEarScreen(EarKind::kChordQuality, 5, file, io);
  } catch (const ScriptEnded&) {
  }
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove_all(folder);
  const std::string said = ShownRow(19);
  EXPECT_NE(ShownRow(1).find("Ear: chord qualities"), std::string::npos);
  EXPECT_NE(ShownRow(5).find("1   major"), std::string::npos) << ShownRow(5);
  if (said.find("Right: major.") != std::string::npos) {
    EXPECT_NE(
        text.find(
            "\"mode\":\"ear\",\"item\":\"chords\",\"expected\":\"major\",\"given\":\"major\",\"right\":true"),
        std::string::npos)
        << text;
  } else {
    ASSERT_NE(said.find("Not quite: it was "), std::string::npos) << said;
    EXPECT_NE(said.find(", not major (both play now)."), std::string::npos) << said;
    EXPECT_NE(text.find("\"given\":\"major\",\"right\":false,\"ms\":2000}"), std::string::npos) << text;
  }
  EXPECT_GT(counter.frames, 48000 * 2);  // the stream ran all the while
}

}  // namespace
