#include "music/play_item.h"
// Placeholder until playing lands.
void PlayItem(const KeySequence&, const ItemRecord&, const FrequencyTableType&) {}
