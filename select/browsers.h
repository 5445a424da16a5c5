/*
 * Full-screen pickers for items and tunings; the Browse functions leave index and key untouched
 * when count is zero or less.
 */
#pragma once

#include <cstdint>

#include "music/model/music_model.h"

void BrowseItems(std::int16_t& index, const ItemList& list, std::int16_t count, KeyCode& key);
void BrowseTunings(const TuningList& list, std::int16_t count, std::int16_t& index, KeyCode& key);
void ChooseItem(ItemRecord& currentItem, const ItemList& list, std::int16_t count);
void ChooseTuning(const TuningList& list, std::int16_t count, TuningRecord& currentTuning);
