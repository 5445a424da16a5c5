#include "select/selectors.h"
// Placeholder until the selectors land.
void SelectKey(const NoteNameTable&, KeySequence&) {}
void SelectStartFret(std::int16_t&) {}
void SelectMarker(MarkerStyle&) {}
