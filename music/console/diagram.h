#pragma once

#include <cstdint>

#include "music/model/music_model.h"

void ShowItemNotes(const NoteNameTable& names, const KeySequence& keySequence, const ItemRecord& item,
                   MarkerStyle marker, const TuningRecord& tuning, std::int16_t startFret);
void DrawStrings();
void DrawDiagram(const TuningRecord& tuning, const ItemNotes& itemNotes, const ItemRecord& item,
                 const NoteNameTable& names, MarkerStyle marker, std::int16_t startFret);
