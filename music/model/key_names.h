#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "music/model/music_model.h"
#include "music/model/spelling.h"

// The name a key, or the root of a chord, is written with: one rule for
// every command, told which names the caller prefers.

// A note as the user gave it: its pitch, and its spelling where one was
// typed (a fret shape gives none).
struct GivenNote {
  NoteIndex pitch = 1;
  std::optional<SpelledNote> typed;
};

enum class KeyPreference {
  kAsTyped,            // the name typed for the pitch; where none was typed, the fewest accidentals
  kSharps,             // the sharp table's name (C# D# F# G# A#)
  kFlats,              // the flat table's name (Db Eb Gb Ab Bb)
  kFewestAccidentals,  // the major or minor key of fewer sharps or flats in its signature
};

struct KeyNaming {
  KeyPreference preference = KeyPreference::kFewestAccidentals;
  bool minorThird = false;       // for the fewest accidentals: the minor key's signature
  std::vector<GivenNote> typed;  // for kAsTyped: the notes as the user gave them
};

// The notes a chord or an item has on a root, as that root spells them.
using SpellOnRoot = std::function<std::vector<SpelledNote>(const SpelledKey&)>;

// The key on `pitch` by the preference. The sharp or flat name gives way
// to its enharmonic where it spells the notes with a double sharp or flat
// and the enharmonic does not (D# major is written Eb major, Gb minor F#
// minor). A typed name is kept unless it needs one; then, and for a root
// not typed among typed notes, of the pitch's two names the one without a
// double, then the one keeping more notes as typed (typed D# G A# names
// Eb). The fewest accidentals are the key signature's, whatever they spell.
SpelledKey NameKey(NoteIndex pitch, const KeyNaming& naming, const SpellOnRoot& spell);

// The preferred name with no notes to spell: Db, F#, Ab, Bb major and
// C#, Eb, G#, Bb minor for the fewest accidentals.
SpelledNote PreferredKeyName(NoteIndex pitch, KeyPreference preference, bool minorThird);

// An item's notes spelled on a key, as NameKey takes them.
SpellOnRoot SpellingOf(const ItemRecord& item, ItemKind kind);

// The screen's key name: the sharp or flat table's, as `c` chose.
SpelledKey KeyNameFor(NoteIndex note, bool flats, const ItemRecord& item, ItemKind kind);
