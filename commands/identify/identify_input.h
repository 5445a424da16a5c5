#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/records/library_reader.h"
#include "music/model/key_names.h"
#include "music/model/tuning_notes.h"

// What the user asks fretolux-identify about, read from the command line:
// typed notes, or a fret shape in a tuning. A fault throws CommandFailure.

// Note names in either case, with # b or the sharp and flat signs, parted
// by blanks or commas within a word too ("C,E,G").
std::vector<GivenNote> ParseGivenNotes(const std::vector<std::string>& words);

struct ChosenTuning {
  WrittenTuning strings;  // lowest string first
  std::string name;       // the library's name, or the notes as typed
};

// A tuning of the library by its whole name (either case), the notes of one
// lowest string first, or a prefix only one library tuning has; none given
// is the library's first.
ChosenTuning ChooseTuning(const LibraryLists& library, const std::optional<std::string>& typed);

// The notes a shape sounds, lowest first; the shape must have a fret for
// every string of the tuning and sound at least one.
std::vector<GivenNote> NotesOfShape(const std::string& shapeText, const ChosenTuning& tuning);
