#pragma once

#include <string>
#include <vector>

#include "music/model/fitting_items.h"
#include "music/model/voiced_chord.h"

// The chords of a key: on each degree of a seven-note scale the triad (or
// the seventh chord) stacked in thirds from the scale's own notes, spelled
// for the key, with its Roman numeral as harmony books write it: upper case
// over a major third, lower case over a minor one, ° diminished, + augmented,
// ø half-diminished (I ii iii IV V vi vii°; Imaj7 ii7 iii7 IVmaj7 V7 vi7
// viiø7). Pure: the scale is passed in.

struct KeyChord {
  int degree = 1;                // 1..7
  std::string numeral;           // "ii", "vii°", "III+", "V7", "viiø7"
  std::string symbol;            // "Dm", "Dm7", as the namer names it in the key's spelling
  std::vector<GivenNote> notes;  // root first, each spelled for the key
  VoicedChord chord;             // for the voicing engine
};

// Empty where the scale has not seven notes.
std::vector<KeyChord> ChordsOfKey(const ItemRecord& scale, const SpelledKey& key, bool sevenths);

// The scales of `scales` that hold every note of the chord on its root: the
// key's own mode on that degree first (the scale of the key's very notes: D
// Dorian over ii7 in C), then the others whose notes all lie in the key,
// then the rest, each group smallest first as ItemsHoldingNotes gives them.
std::vector<FittingItem> ScalesOverChord(const KeyChord& chord, const ItemRecord& keyScale,
                                         const SpelledKey& key, const ItemList& scales, int scaleCount);
