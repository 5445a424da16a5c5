#pragma once

#include <cstdint>

#include "library/record_file.h"
#include "music/model/music_model.h"

// The entry to the library editor: choose a list to edit, save, toggle help or
// leave. The file objects come first because x hands them to the saver.
void RunModifyMenu(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                   std::int16_t& scaleCount, ItemList& arpeggios, std::int16_t& arpeggioCount,
                   TuningList& tunings, std::int16_t& tuningCount, NoteNameTable names,
                   std::uint8_t& helpFlag);

// The list-edit loops; both return on q or Q.
void EditItemList(ItemList& list, std::int16_t& count, std::uint8_t& helpFlag);
void EditTuningList(TuningList& list, std::int16_t& count, NoteNameTable names, std::uint8_t& helpFlag);

// Draws the list-edit menu and reads keys until one it accepts arrives. On entry
// key holds the loop's previous key (F1 keeps the box), on return the new one.
void ShowListMenu(KeyCode& key, std::uint8_t helpFlag);
