#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "music/model/intervals.h"
#include "music/model/music_model.h"
#include "music/model/pitch_class.h"

// Note names spelled for a key, as a musician writes them: each note a letter
// and its accidentals, chosen by the note's degree in the key rather than
// looked up in a fixed sharp or flat table. Pure: no console, no files.

// A letter 'A'..'G' and its accidentals: -2 double flat .. +2 double sharp.
struct SpelledNote {
  char letter = 'C';
  int accidental = 0;
};

// A key as the user wrote it: "Db" and "C#" sound alike but spell apart.
struct SpelledKey {
  NoteIndex note = 1;
  SpelledNote name;
};

// "C", "F#", "Bb", "E#", "Cb" ...: a letter (either case) and at most one
// '#' or 'b' (or the sign ♯ or ♭). Nothing else is a key.
std::optional<SpelledKey> ParseKeyName(std::string_view text);
inline constexpr char KEY_NAMES_ACCEPTED[] = "C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb";

// A note as written on its own: a letter and up to two accidentals of one
// kind ("F##", "Ebb", "F♯"), either case for the letter.
std::optional<SpelledNote> ParseNoteName(std::string_view text);

// The sharp and flat signs ♯ and ♭ written as '#' and 'b'.
std::string WithAsciiAccidentals(std::string_view text);

std::string SpelledNoteText(const SpelledNote& note);
NoteIndex PitchOf(const SpelledNote& note);

// The note `note` named as degree `degree` (1..7) above the key: the key's
// letter moved up degree - 1 letters, with the accidentals the pitch needs
// ("F#" as the 3 of D, "Bbb" as the bb7 of C). Beyond a double sharp or
// flat it takes the key's side name.
SpelledNote SpellDegree(const SpelledKey& key, int degree, NoteIndex note);

// Keys written with a flat, and F, spell notes outside the item with flats;
// the others (C among them) with sharps.
bool KeyUsesFlats(const SpelledKey& key);
// A note that belongs to no item, named from the key's side of the two
// fixed tables.
SpelledNote SpellOnKeySide(NoteIndex note, const SpelledKey& key);

enum class ItemKind { kScale, kArpeggio };

// One note of an item in a key: its code, its pitch, its name and the
// interval it stands at ("1", "b3", "#11", "bb7").
struct SpelledItemNote {
  IntervalCode code = 1;
  NoteIndex note = 1;
  SpelledNote name;
  std::string interval;
};

// The item's notes rising from the key, each code once; codes outside 1..12
// and slots beyond 12 name no note and are left out.
struct ItemSpelling {
  int count = 0;
  std::array<SpelledItemNote, 12> notes;
};

// An item's formula: the interval each of its notes stands at, by semitones
// above the root. It holds for every key; only the names follow the key.
struct ItemFormula {
  PitchClassSet present;  // by semitones above the root
  std::array<WrittenInterval, 12> intervals{};
};

// The formula the engine gives an item that has only its semitones: its
// seven-note scale's degrees, the parent scale of a smaller one, chord
// degrees for an arpeggio, else plain interval names.
ItemFormula EngineFormula(const ItemRecord& item, ItemKind kind);

// The notes of a formula in a key, each named on the letter of its degree.
ItemSpelling SpellFormula(const ItemFormula& formula, const SpelledKey& key);

// SpellFormula of the item's EngineFormula.
ItemSpelling SpellItem(const ItemRecord& item, ItemKind kind, const SpelledKey& key);

// The spelling the item gives `note` where it is one of its notes, else the
// key's side.
SpelledNote SpellInItem(const ItemSpelling& spelling, NoteIndex note, const SpelledKey& key);
