/*
 * Declares one function that takes its three inputs by const reference.
 */
#pragma once

#include "music/music_model.h"

void PlayItem(const KeySequence& keySequence, const ItemRecord& item, const FrequencyTableType& frequencies);
