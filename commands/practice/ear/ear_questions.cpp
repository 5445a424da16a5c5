/*
 * Holds the answer tables of ear training, draws random questions and works out the pitches they
 * sound. A question carries only a kind, a root and an index; EarChoices turns the kind into a
 * table and SoundOfChoice reads the semitones at that index. The order of a table's rows is
 * therefore part of what an answer means. DrawEarQuestion takes its range from the same table, so
 * a drawn answer is a valid index.
 */
#include "commands/practice/ear/ear_questions.h"

#include <array>

namespace {

struct KindWord {
  EarKind kind;
  std::string_view word;
};

constexpr std::array<KindWord, 5> kKindWords{{
    {EarKind::kIntervalUp, "up"},
    {EarKind::kIntervalDown, "down"},
    {EarKind::kIntervalTogether, "harmonic"},
    {EarKind::kChordQuality, "chords"},
    {EarKind::kScaleDegree, "degrees"},
}};

// The intervals within an octave as players name them, by their keys:
// 1 to 9, then 0, - and = for the last three.
const std::vector<EarChoice>& Intervals() {
  // Static storage keeps the rows alive after the call, which the spans handed out by EarChoices
  // depend on.
  static const std::vector<EarChoice> choices{
      {'1', "minor second", {1}},   {'2', "major second", {2}},   {'3', "minor third", {3}},
      {'4', "major third", {4}},    {'5', "perfect fourth", {5}}, {'6', "tritone", {6}},
      {'7', "perfect fifth", {7}},  {'8', "minor sixth", {8}},    {'9', "major sixth", {9}},
      {'0', "minor seventh", {10}}, {'-', "major seventh", {11}}, {'=', "octave", {12}},
  };
  return choices;
}

// The triads and the seventh chords, their notes above the root.
const std::vector<EarChoice>& Chords() {
  static const std::vector<EarChoice> choices{
      {'1', "major", {0, 4, 7}},
      {'2', "minor", {0, 3, 7}},
      {'3', "diminished", {0, 3, 6}},
      {'4', "augmented", {0, 4, 8}},
      {'5', "major seventh", {0, 4, 7, 11}},
      {'6', "dominant seventh", {0, 4, 7, 10}},
      {'7', "minor seventh", {0, 3, 7, 10}},
      {'8', "half-diminished seventh", {0, 3, 6, 10}},
      {'9', "diminished seventh", {0, 3, 6, 9}},
  };
  return choices;
}

// The degrees of the major scale.
const std::vector<EarChoice>& Degrees() {
  static const std::vector<EarChoice> choices{
      {'1', "1 (do)", {0}},  {'2', "2 (re)", {2}}, {'3', "3 (mi)", {4}},  {'4', "4 (fa)", {5}},
      {'5', "5 (sol)", {7}}, {'6', "6 (la)", {9}}, {'7', "7 (ti)", {11}},
  };
  return choices;
}

}  // namespace

std::optional<EarKind> ParseEarKind(std::string_view word) {
  for (const KindWord& each : kKindWords)
    if (each.word == word) return each.kind;
  return std::nullopt;
}

std::string_view EarKindName(EarKind kind) {
  for (const KindWord& each : kKindWords)
    if (each.kind == kind) return each.word;
  return "up";
}

std::span<const EarChoice> EarChoices(EarKind kind) {
  switch (kind) {
    case EarKind::kChordQuality: return Chords();
    case EarKind::kScaleDegree: return Degrees();
    // The three interval kinds share one table; SoundOfChoice applies the direction.
    default: return Intervals();
  }
}

// `choice` is not checked here, so it must lie within the table of the question's kind.
EarSound SoundOfChoice(const EarQuestion& question, int choice) {
  const EarChoice& chosen = EarChoices(question.kind)[static_cast<std::size_t>(choice)];
  EarSound sound;
  switch (question.kind) {
    case EarKind::kIntervalUp: sound.pitches = {question.root, question.root + chosen.semitones[0]}; break;
    // The root is the lower note in this direction too: root 60 with a perfect fifth sounds 67,
    // then 60.
    case EarKind::kIntervalDown: sound.pitches = {question.root + chosen.semitones[0], question.root}; break;
    case EarKind::kIntervalTogether:
      sound.pitches = {question.root, question.root + chosen.semitones[0]};
      sound.together = true;
      break;
    case EarKind::kChordQuality:
      // Chord rows include 0, so the root sounds without being added: root 60 as a minor seventh
      // gives 60, 63, 67, 70.
      for (int semitones : chosen.semitones) sound.pitches.push_back(question.root + semitones);
      sound.together = true;
      break;
    case EarKind::kScaleDegree:
      // The drone an octave below the key's root holds the key; the degree
      // sounds above it.
      sound.pitches = {question.root + chosen.semitones[0]};
      // Drawn roots of 48 to 71 put the drone at 36 to 59, clear of the 0 that stands for no
      // drone.
      sound.drone = question.root - 12;
      break;
  }
  return sound;
}

EarSound SoundOf(const EarQuestion& question) { return SoundOfChoice(question, question.answer); }

EarQuestion DrawEarQuestion(EarKind kind, std::mt19937& random) {
  EarQuestion question;
  question.kind = kind;
  // Both bounds are inclusive, hence the size less one for the answer. The root is drawn before
  // the answer, and swapping the two would change the questions a given seed produces.
  question.root = std::uniform_int_distribution<int>(48, 71)(random);
  question.answer =
      std::uniform_int_distribution<int>(0, static_cast<int>(EarChoices(kind).size()) - 1)(random);
  return question;
}
