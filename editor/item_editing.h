#pragma once

#include <cstdint>

#include "music/model/music_model.h"

void AddItem(ItemList& list, std::int16_t& count);
void ModifyItem(ItemList& list, std::int16_t count);
void DeleteItem(ItemList& list, std::int16_t& count);

// The copy ModifyItem edits. A record from a library file may carry any count,
// name length and codes; the picker and the sort need at most 12 distinct codes
// 1..12, so those are what the copy keeps (pickedCount says how many).
ItemRecord WorkingItem(const ItemRecord& entry, std::int16_t& pickedCount);
