#include "select/browsers.h"
// Placeholder until the browsers land.
void BrowseItems(std::int16_t&, const ItemList&, std::int16_t, KeyCode&) {}
void BrowseTunings(const TuningList&, std::int16_t, std::int16_t&, KeyCode&) {}
void ChooseItem(ItemRecord&, const ItemList&, std::int16_t) {}
void ChooseTuning(const TuningList&, std::int16_t, TuningRecord&) {}
