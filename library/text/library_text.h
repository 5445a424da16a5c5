#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/music_model.h"
#include "music/model/spelling.h"
#include "music/model/tuning_notes.h"

// The readable form of a library list, one entry a line:
//   scales and arpeggios   Name : 1 b3 5 b7     (interval names)
//                          Name = 0 3 7 10      (semitones above the root)
//   tunings                Name : E A D G B E   (lowest string first, as
//                                                guitarists write it; the
//                                                record holds the top
//                                                diagram row, the highest
//                                                string, first)
// Lines whose first character other than a blank is '#' are comments. In a
// name, a backslash takes the next character literally, and \xNN is the byte
// with that hex value.

// An entry with what the text wrote of it: an item's degrees (none for one
// written in semitones), a tuning's notes as spelled.
struct WrittenItem {
  ItemRecord record{};
  std::optional<ItemFormula> formula;
};
struct WrittenLibraryTuning {
  TuningRecord record{};
  WrittenTuning tuning;
};

bool ParseWrittenItems(std::string_view text, std::string_view source, std::vector<WrittenItem>& items,
                       std::vector<std::string>& errors);
bool ParseWrittenTunings(std::string_view text, std::string_view source,
                         std::vector<WrittenLibraryTuning>& tunings, std::vector<std::string>& errors);

// Parses a whole text; on any fault fills errors with "source:line: message"
// and returns false. Intervals come out distinct and ascending.
bool ParseItemText(std::string_view text, std::string_view source, std::vector<ItemRecord>& items,
                   std::vector<std::string>& errors);
bool ParseTuningText(std::string_view text, std::string_view source, std::vector<TuningRecord>& tunings,
                     std::vector<std::string>& errors);

// The text form of records read from a library file. A field the text cannot
// hold (a count beyond 0..12, a code or note beyond 1..12, a name longer than
// 20) is shown as far as it goes, with a comment line that says what is wrong.
std::string ItemText(const std::vector<ItemRecord>& items);
std::string TuningText(const std::vector<TuningRecord>& tunings);

// One interval name ("b3", "#11"); -1 when it is none.
int IntervalSemitones(std::string_view token);
