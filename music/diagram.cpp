/*
 * Defines the three diagram entry points with empty bodies, so a call returns at once and draws
 * nothing.
 */
#include "music/diagram.h"
// Placeholder until the fretboard diagram lands.
void ShowItemNotes(const NoteNameTable&, const KeySequence&, const ItemRecord&, MarkerStyle, const TuningRecord&, std::int16_t) {}
void DrawStrings() {}
void DrawDiagram(const TuningRecord&, const ItemNotes&, const ItemRecord&, const NoteNameTable&, MarkerStyle, std::int16_t) {}
