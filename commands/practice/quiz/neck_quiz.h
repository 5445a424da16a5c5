#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/positions.h"

// The neck quiz, pure: which places may be asked, and whether an answer is
// right. Strings are numbered as players number them, 1 the highest
// sounding (the thinnest), the lowest last.
struct QuizRange {
  std::uint16_t strings = 0;  // bit n-1 for string n; 0: every string
  int firstFret = 0;
  int lastFret = 12;
  std::optional<int> key;  // only the notes of this major key (its pitch class, C = 0)
};

struct QuizPlace {
  int string = 1;  // players' numbering
  int fret = 0;
  int pitchClass = 0;  // C = 0
};

// "1-3", "1,2,6", "6": the strings a quiz asks about; nullopt on bad text.
std::optional<std::uint16_t> ParseStringSet(std::string_view text, int strings);
// "0-12", "5", "5-8": a fret range within 0..24; nullopt on bad text.
std::optional<std::pair<int, int>> ParseFretRange(std::string_view text);

// Every place the range allows, highest string first, then up the neck.
std::vector<QuizPlace> QuizPlaces(const QuizRange& range, const OpenStrings& strings);

// A name typed for a pitch class: a letter and at most one # or b; the two
// spellings of one pitch (C# and Db) are both right.
bool NameIsRight(std::string_view typed, int pitchClass);
// The places of `pitchClass` within the range: what "find all" asks for.
std::vector<QuizPlace> PlacesOf(int pitchClass, const QuizRange& range, const OpenStrings& strings);
