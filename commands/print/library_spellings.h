#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/text/library_text.h"
#include "music/model/spelling.h"
#include "music/model/tuning_notes.h"

// The library files keep only semitones and pitch classes; the text they
// are built from (scales.txt, arpeggios.txt, tunings.txt) writes each
// item's degrees and each tuning's notes as spelled. fretolux-print reads
// that text from the folder it read the files from, else from the shipped
// library, and gives an entry the text's spelling only where the text holds
// an entry of the same name with the same notes: an entry changed or added
// in the program keeps the engine's spelling.
struct LibrarySpellings {
  std::vector<WrittenItem> scales;
  std::vector<WrittenItem> arpeggios;
  std::vector<WrittenLibraryTuning> tunings;
};

// Each of the three texts from `folder`, else from `shipped` (either may be
// empty); a text missing or unreadable in both gives no spellings. A text
// that is no library text is noted in `warnings`.
LibrarySpellings ReadLibrarySpellings(const std::string& folder, const std::string& shipped,
                                      std::vector<std::string>& warnings);

std::optional<ItemFormula> WrittenFormulaOf(const LibrarySpellings& spellings, const ItemRecord& item,
                                            ItemKind kind);
std::optional<WrittenTuning> WrittenTuningOf(const LibrarySpellings& spellings, const TuningRecord& tuning);
