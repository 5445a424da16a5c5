#pragma once

#include <vector>

#include "music/model/chord_names.h"

// The scales and arpeggios of a library that hold every one of a set of
// notes, in each key where they do. Pure: the lists are passed in.

struct FittingItem {
  ItemKind kind = ItemKind::kScale;
  int slot = 1;  // the entry in its list, 1-based
  SpelledKey key;
  ItemSpelling spelling;           // the item's notes in that key
  std::vector<SpelledNote> extra;  // its notes that were not played, in its order
};

// Smallest first; at one size the item rooted on the bass (where
// `firstIsBass`), then arpeggios before scales, then library order, then the
// keys rising from the first note. Keys are spelled by NameKey (as typed),
// a minor third without a major one taking the minor key's name.
std::vector<FittingItem> ItemsHoldingNotes(const std::vector<GivenNote>& notes, bool firstIsBass,
                                           const ItemList& arpeggios, int arpeggioCount,
                                           const ItemList& scales, int scaleCount);
