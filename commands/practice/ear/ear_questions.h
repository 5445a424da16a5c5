#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

// Ear training, pure: what is asked and what each answer's key stands for.
// Intervals melodic up, melodic down or harmonic; chord qualities; scale
// degrees of a major key heard against a drone on its root.
enum class EarKind : std::uint8_t {
  kIntervalUp,
  kIntervalDown,
  kIntervalTogether,
  kChordQuality,
  kScaleDegree
};

std::optional<EarKind> ParseEarKind(std::string_view word);  // up, down, harmonic, chords, degrees
std::string_view EarKindName(EarKind kind);
inline constexpr char EAR_KINDS[] = "up, down, harmonic, chords or degrees";

struct EarChoice {
  char key;                    // the key that answers it
  std::string_view name;       // "minor third"
  std::vector<int> semitones;  // above the root: an interval's one note, a chord's notes, a degree
};

// The choices of a kind, in the order of their keys.
std::span<const EarChoice> EarChoices(EarKind kind);

struct EarQuestion {
  EarKind kind = EarKind::kIntervalUp;
  int root = 60;   // MIDI numbering: middle C
  int answer = 0;  // index into EarChoices(kind)
};

// What a question sounds: notes (MIDI pitches) one after another, or
// together, and the drone under a scale degree.
struct EarSound {
  std::vector<int> pitches;
  bool together = false;
  int drone = 0;  // MIDI pitch, 0 for none
};
EarSound SoundOf(const EarQuestion& question);
// The same question had the answer been `choice`: what the player said,
// played after the right one when the answer was wrong.
EarSound SoundOfChoice(const EarQuestion& question, int choice);

// A question of the kind with a root between C3 and B4 (for degrees the
// key's root), drawn from `random`.
EarQuestion DrawEarQuestion(EarKind kind, std::mt19937& random);
