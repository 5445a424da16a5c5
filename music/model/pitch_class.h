#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "music/model/music_model.h"

// The vocabulary under every note, interval and chord of the model: one
// numbering of pitch classes and its one modulo, one set of them, one
// letter table. The records number notes 1..12 (NoteIndex); everything that
// counts semitones uses pitch classes 0..11, and the two meet only here.

using PitchClass = int;  // 0 = C .. 11 = B

// Any number of semitones folded into 0..11: the one modulo. One division
// and a test, as the voicing search asks it in its innermost loop.
constexpr PitchClass PitchClassOf(int semitones) {
  const int folded = semitones % 12;
  return folded < 0 ? folded + 12 : folded;
}

constexpr PitchClass PitchClassOfNote(NoteIndex note) { return PitchClassOf(note - 1); }
constexpr NoteIndex NoteOfPitchClass(int semitones) {
  return static_cast<NoteIndex>(PitchClassOf(semitones) + 1);
}

// How far `upper` lies above `lower`, 0..11, whatever octave each is in.
constexpr int SemitonesAbove(int lower, int upper) { return PitchClassOf(upper - lower); }

// The seven letters and how far each lies above C: the white keys, and so
// the degrees of the major scale a note's accidentals are counted from.
inline constexpr char LETTERS[] = "CDEFGAB";
inline constexpr std::array<int, 7> LETTER_SEMITONES = {0, 2, 4, 5, 7, 9, 11};

// 0 for C .. 6 for B; a character that is no letter counts as C.
constexpr int LetterIndex(char letter) {
  for (int i = 0; i < 7; ++i)
    if (LETTERS[i] == letter) return i;
  return 0;
}

// A set of pitch classes, bit c for class c.
struct PitchClassSet {
  std::uint16_t bits = 0;

  constexpr bool Has(int semitones) const { return (bits >> PitchClassOf(semitones)) & 1; }
  constexpr void Add(int semitones) {
    bits = static_cast<std::uint16_t>(bits | (1u << PitchClassOf(semitones)));
  }
  constexpr void Remove(int semitones) {
    bits = static_cast<std::uint16_t>(bits & ~(1u << PitchClassOf(semitones)));
  }
  constexpr bool HasAll(const PitchClassSet& other) const { return (bits & other.bits) == other.bits; }
  constexpr int Count() const { return std::popcount(bits); }
  // The same notes counted from `root`: class c becomes c - root.
  constexpr PitchClassSet Above(int root) const {
    PitchClassSet moved;
    for (int c = 0; c < 12; ++c)
      if (Has(c)) moved.Add(c - root);
    return moved;
  }
  // The same notes moved up by `semitones`: class c becomes c + semitones.
  constexpr PitchClassSet Raised(int semitones) const { return Above(-semitones); }
  constexpr bool operator==(const PitchClassSet&) const = default;
};

// An item's notes counted from its root, class 0 the root itself; interval
// codes outside 1..12 are no notes.
inline PitchClassSet ItemPitchClasses(const ItemRecord& item) {
  PitchClassSet classes;
  const int count = UsableCount(item);
  for (int slot = 1; slot <= count; ++slot)
    if (IsIntervalCode(item.intervals[slot])) classes.Add(item.intervals[slot] - 1);
  return classes;
}
