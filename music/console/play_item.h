/*
 * Declares the call that sounds an item's notes as a rising run of tones.
 */
#pragma once

#include "music/model/music_model.h"

void PlayItem(const KeySequence& keySequence, const ItemRecord& item, const FrequencyTableType& frequencies);
