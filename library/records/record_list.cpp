#include "library/records/record_list.h"

TuningRecord StandardTuningRecord() {
  TuningRecord tuning{};
  // Stored as the diagram shows the strings, the highest at the top.
  const NoteIndex topRowFirst[STRING_COUNT] = {5, 12, 8, 3, 10, 5};  // E B G D A E
  for (int s = 1; s <= STRING_COUNT; ++s) tuning.notes[s] = topRowFirst[s - 1];
  return tuning;
}
