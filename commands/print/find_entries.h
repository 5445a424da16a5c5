#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/print/fretboard.h"
#include "commands/print/library_spellings.h"
#include "commands/print/print_library.h"
#include "music/model/instruments.h"
#include "music/model/spelling.h"

// Finding the library entries a command line names. A name that fits none,
// or a prefix that fits several, throws a usage CommandFailure.

struct FoundItem {
  const ItemRecord* record = nullptr;
  ItemKind kind = ItemKind::kScale;
  // For stderr where a name that fits several was read as one of them
  // ("Minor": the natural minor), with the others it fits.
  std::string note;
};

struct FoundTuning {
  BoardTuning tuning;
  std::string warning;  // one line for stderr, or empty
};

// A whole name first (the scales before the arpeggios, unless
// arpeggiosOnly), then another name players give it (item_aliases.h), then
// a prefix only one name has. A miss suggests the names that hold what was
// typed, then the nearest.
FoundItem FindItemByName(const PrintLibrary& library, const std::string& typed, bool arpeggiosOnly);

// A tuning of the library by its name, 4 to 8 notes lowest string first,
// or a prefix only one tuning's name has; none given is the library's
// first. Notes that are a library tuning written highest string first draw
// as typed, with a warning.
FoundTuning FindTuningByName(const PrintLibrary& library, const LibrarySpellings& spellings,
                             const std::optional<std::string>& typed);

// An instrument's standard tuning, spelled as its table writes it.
BoardTuning InstrumentTuning(const Instrument& instrument);

std::vector<std::string> ItemNames(const ItemList& list, int count);
std::vector<std::string> TuningNames(const PrintLibrary& library);
