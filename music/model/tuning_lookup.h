#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/tuning_notes.h"

// A tuning by what the user typed, one rule for every command. The text,
// without blanks at its ends, is the whole name of one of NAMES in either
// case; else 4 to 8 notes, lowest string first; else the start of only one
// name, in either case. Pure: the caller gives the library's tuning names.
struct TuningLookup {
  int index = -1;                      // into NAMES: a tuning of the library
  std::optional<WrittenTuning> notes;  // the notes typed
  std::string failure;                 // neither: one line, without the command's name
};

// LIST_HINT follows "a tuning of the library" in the failure, where the
// command has a way to list them (" (--list tunings)").
TuningLookup LookUpTuning(const std::vector<std::string>& names, std::string_view typed,
                          std::string_view listHint = "");
