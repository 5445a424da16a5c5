#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "commands/practice/sound/sample_clock.h"

// Notes the player played, placed on the practice clock: the sample of the
// output stream that was being heard when the string was struck.
struct HeardNote {
  SampleTime onset = 0;
  SampleTime named = 0;  // when the pitch was steady enough to name
  int midi = 0;
};

// A note the player is asked to play: at this sample, this pitch. A drill's
// beat, a quiz's answer.
struct ExpectedNote {
  SampleTime at = 0;
  int midi = 0;
};

// How one expected note went.
struct Judgement {
  enum class Verdict : std::uint8_t { kRight, kWrongNote, kMissed };
  Verdict verdict = Verdict::kMissed;
  int heardMidi = 0;    // what was played in its place (right or wrong)
  double offsetMs = 0;  // played this much late (negative: early)
  // Which of the heard notes answered it (kNoneHeard where none did).
  static constexpr std::size_t kNoneHeard = static_cast<std::size_t>(-1);
  std::size_t heard = kNoneHeard;
};

// Within this much of its beat a played note belongs to it (and never more
// than half way to the next beat).
inline constexpr int DEFAULT_CATCH_MS = 150;

// Each expected note is matched with the played note whose onset lies
// nearest to it within the catch (each played note answers one expected
// note at most); the pitch must be the very note, octave and all.
std::vector<Judgement> JudgeTake(std::span<const ExpectedNote> expected, std::span<const HeardNote> heard,
                                 int catchMs = DEFAULT_CATCH_MS);
