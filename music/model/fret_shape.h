#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/tuning_notes.h"

// A chord shape as guitarists write it: one fret a string from the lowest
// string up, x for a string not played ("x32010", "022100"); with a fret
// above 9 the frets parted by '-', blanks or commas ("x-10-12-12-12-10").

inline constexpr int MUTED_STRING = -1;

struct FretShape {
  int count = 0;
  std::array<int, MOST_STRINGS> frets{};  // lowest string first; MUTED_STRING for x
};

// Where the text is no shape, `problem` says why ("fret 25 is above 24").
// The number of strings is checked against the tuning by the caller.
std::optional<FretShape> ParseFretShape(std::string_view text, std::string& problem);

// The notes a shape sounds in a tuning of as many strings, lowest first, each
// pitch class once (at its lowest), the strings as high as OpenStringHeights.
std::vector<NoteIndex> SoundingNotes(const FretShape& shape, const WrittenTuning& tuning);
