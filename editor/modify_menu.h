#pragma once

#include <cstdint>

#include "library/record_file.h"
#include "music/music_model.h"

void RunModifyMenu(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                   ItemList& scales, std::int16_t& scaleCount, ItemList& arpeggios,
                   std::int16_t& arpeggioCount, TuningList& tunings, std::int16_t& tuningCount,
                   NoteNameTable names, std::uint8_t& helpFlag);
