#pragma once

#include <cstdint>

#include "music/model/music_model.h"

// Lets the user mark and unmark interval codes; key is 13 after End Add, 27
// after Esc. Only item.intervals and pickedCount change.
void PickIntervals(ItemRecord& item, std::int16_t& pickedCount, KeyCode& key);

// Moves the picker's arrow over positions 1..13 until Enter (13) or Esc (27).
void MoveIntervalCursor(std::int16_t& position, KeyCode& key);

// Ascending order over slots 1..count; later slots are left as they are.
void SortIntervals(ItemRecord& item);
