#include "library/library_files.h"
// Placeholder until the library files land: one blank scale and tuning.
void LoadLibrary(RecordFile&, RecordFile&, RecordFile&, ItemList& scales, TuningList& tunings, std::int16_t& scaleCount,
                 std::int16_t& tuningCount, std::int16_t& arpeggioCount, ItemList&) {
  scales[1] = ItemRecord{};
  tunings[1] = TuningRecord{};
  for (int s = 1; s <= 6; ++s) tunings[1].notes[s] = 1;
  scaleCount = 1; tuningCount = 1; arpeggioCount = 0;
}
void SaveLibrary(RecordFile&, RecordFile&, RecordFile&, const ItemList&, std::int16_t, const ItemList&, std::int16_t, const TuningList&, std::int16_t) {}
