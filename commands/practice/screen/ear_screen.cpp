/*
 * Runs one ear-training session as two nested loops: the outer one draws a question and plays it,
 * the inner one keeps the stream fed, redraws the status and takes keys until the next question is
 * asked for. SpacedQueue picks the answer by its index in the list of choices, and hears whether
 * each answer was right. Mixer, pump and queue live as long as the session. Everything to be heard
 * is placed by Play at the pump's fill target, so the old sound must be silenced before a replay
 * or the two would mix.
 */
#include "commands/practice/screen/ear_screen.h"

#include <random>

#include "commands/practice/drill/drill_sequence.h"
#include "commands/practice/progress/progress_log.h"
#include "commands/practice/quiz/spaced_queue.h"
#include "commands/practice/screen/practice_frame.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

// The gap is shorter than the note below, so melodic notes overlap: the second starts at 0.7 s
// while the first rings on to 1.3 s.
constexpr SampleTime kNoteGap = SAMPLE_RATE * 7 / 10;  // melodic notes 0.7 s apart
constexpr SampleTime kNoteLength = SAMPLE_RATE * 13 / 10;
constexpr SampleTime kDroneLead = SAMPLE_RATE;  // the drone alone first, to hear the key

// Places the sound from `start`; returns where it ends.
SampleTime Play(const EarSound& sound, SampleTime start, Mixer& mixer) {
  SampleTime at = start;
  // A drone of 0 means the question has none. SetDrone takes no starting place, so the lead is
  // made by moving the notes a second later.
  if (sound.drone != 0) {
    mixer.SetDrone(HertzOf(sound.drone));
    at += kDroneLead;
  }
  for (int pitch : sound.pitches) {
    mixer.AddNote(at, HertzOf(pitch), kNoteLength);
    // Notes played together all keep the same onset; only melodic ones move on.
    if (!sound.together) at += kNoteGap;
  }
  return at + kNoteLength;
}

std::string_view Title(EarKind kind) {
  switch (kind) {
    case EarKind::kIntervalUp: return "Ear: intervals, rising";
    case EarKind::kIntervalDown: return "Ear: intervals, falling";
    case EarKind::kIntervalTogether: return "Ear: intervals, together";
    case EarKind::kChordQuality: return "Ear: chord qualities";
    case EarKind::kScaleDegree: return "Ear: scale degrees over the key's drone";
  }
  return "Ear";
}

void DrawChoices(EarKind kind) {
  ClearArea(1, 3, SCREEN_COLUMNS, 15);
  const auto choices = EarChoices(kind);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // Six choices to a column, two rows apart: choice 0 is at row 5 on the left, choice 5 at row
    // 15, and choice 7 at row 7 on the right.
    const auto row = static_cast<std::int16_t>(5 + i % 6 * 2);
    const auto column = static_cast<std::int16_t>(i < 6 ? 6 : 42);
    WriteAt(column, row, std::string(1, choices[i].key) + "   " + std::string(choices[i].name));
  }
}

}  // namespace

void RunEarScreen(EarKind kind, std::uint32_t seed, const std::string& progressFile, PracticeIo& io) {
  Mixer mixer;
  StreamPump pump(mixer, io.audio, io.microsNow);
  std::mt19937 random(seed);
  const auto choices = EarChoices(kind);
  SpacedQueue queue(static_cast<int>(choices.size()), seed);
  DrawPracticeTitle(Title(kind));
  DrawPracticeKeys(
      {"the key of an answer   r again   q back", "after an answer, space: the next question", ""});
  DrawChoices(kind);
  int asked = 0, right = 0;
  std::string message = io.audio == nullptr ? "No sound device: ear training needs one." : "";
  for (;;) {
    EarQuestion question = DrawEarQuestion(kind, random);
    // The random draw settles the rest of the question; its answer is replaced by the queue's, so
    // what was missed can come back.
    question.answer = queue.Next();
    const EarSound sound = SoundOf(question);
    Play(sound, pump.FillTarget(), mixer);
    // Answer time runs from here. A replay with r does not set it back, so the time recorded
    // includes the listening again.
    const std::int64_t start = io.microsNow();
    bool answered = false;
    for (;;) {
      pump.Fill();
      ClearArea(1, 18, SCREEN_COLUMNS, 2);
      WriteAt(3, 3, "Asked " + std::to_string(asked) + "    Right " + std::to_string(right) + "    ");
      WriteAt(3, 18, answered ? "Space: the next question." : "Which is it?");
      WriteAt(3, 19, message);
      // Its sounds are placed whole when asked: only the stream needs feeding.
      const int key = NextPracticeKey(io, MillisecondsToHear(pump.UntilNextFill()));
      if (key == ConsoleDevice::kNoKey) continue;
      if (key == 'q' || key == 'Q' || key == 27) {
        mixer.Silence();
        return;
      }
      if (key == 'r' || key == 'R') {
        mixer.Silence();
        Play(sound, pump.FillTarget(), mixer);
        continue;
      }
      // Once answered, only space or Enter (13) goes on, so a second answer can't be counted.
      // Replay and quit are handled above and work in both states.
      if (answered) {
        if (key == ' ' || key == 13) break;
        continue;
      }
      int given = -1;
      for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].key == key) given = static_cast<int>(i);
      // A key that is no choice leaves the question open and is not counted.
      if (given < 0) continue;
      answered = true;
      ++asked;
      const bool wasRight = given == question.answer;
      if (wasRight) ++right;
      queue.Answer(question.answer, wasRight);
      const std::string expected(choices[static_cast<std::size_t>(question.answer)].name);
      const std::string said(choices[static_cast<std::size_t>(given)].name);
      if (wasRight) {
        message = "Right: " + expected + ".";
        mixer.SetDrone(0);
      } else {
        // The one heard, then the one answered, a moment apart.
        mixer.Silence();
        const SampleTime end = Play(sound, pump.FillTarget(), mixer);
        Play(SoundOfChoice(question, given), end + SAMPLE_RATE / 2, mixer);
        message = "Not quite: it was " + expected + ", not " + said + " (both play now).";
      }
      // An empty file name means nothing is recorded. The time is kept in milliseconds, and a
      // failed write only replaces the message: the session goes on.
      if (!progressFile.empty()) {
        ProgressRecord record{UtcNow(),
                              "ear",
                              std::string(EarKindName(kind)),
                              said,
                              expected,
                              0,
                              wasRight,
                              static_cast<long>((io.microsNow() - start) / 1000)};
        std::string problem;
        if (!AppendProgress(progressFile, record, problem)) message = problem;
      }
    }
    mixer.Silence();
  }
}
