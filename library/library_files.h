#pragma once

#include <cstdint>

#include "library/record_file.h"
#include "music/model/music_model.h"

inline constexpr char SCALE_FILE_NAME[] = "scalefil";
inline constexpr char ARPEGGIO_FILE_NAME[] = "arpegfil";
inline constexpr char TUNING_FILE_NAME[] = "tuningfi";

// Reads the three lists whole, scales, arpeggios, tunings in that order; a
// failed file operation ends the run with its runtime error.
void LoadLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                 TuningList& tunings, std::int16_t& scaleCount, std::int16_t& tuningCount,
                 std::int16_t& arpeggioCount, ItemList& arpeggios);

// Writes the three lists back, each file replaced whole.
void SaveLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                 const ItemList& scales, std::int16_t scaleCount, const ItemList& arpeggios,
                 std::int16_t arpeggioCount, const TuningList& tunings, std::int16_t tuningCount);
