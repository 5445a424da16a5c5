#pragma once

#include <cstdint>

#include "music/model/music_model.h"

void AddTuning(TuningList& list, std::int16_t& count, NoteNameTable names);
void ModifyTuning(TuningList& list, std::int16_t& count, NoteNameTable names);
void DeleteTuning(TuningList& list, std::int16_t& count);

// Steps the six open-string notes; key is 13 (Enter) or 27 (Esc). Changes land
// in the record at once, so only the caller's choice not to store it undoes them.
void EditStringNotes(NoteNameTable names, TuningRecord& tuning, KeyCode& key);

// The copy ModifyTuning edits: notes folded into 1..12 and the name held to
// 20 characters, so a record from a library file can be shown and stepped.
TuningRecord WorkingTuning(const TuningRecord& entry);
