#pragma once

#include "music/model/music_model.h"
#include "music/model/spelling.h"

// The name a key is written with when notes are spelled for it: the name from
// the sharp or the flat table that the user chose (c swaps them), unless that
// name spells the item with a double sharp or double flat and the other name
// does not (D# major is written Eb major, Gb minor F# minor).
SpelledKey KeyNameFor(NoteIndex note, bool flats, const ItemRecord& item, ItemKind kind);
