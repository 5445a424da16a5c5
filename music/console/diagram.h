#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "music/model/music_model.h"

// Marker styles: 'n' note names, 'd' dots, and with interval labels asked
// for, 'i' the interval of each note from the key ("1", "b3", "#11").
inline constexpr MarkerStyle INTERVAL_MARKERS = 'i';

// The frets of a position on each diagram string (1 = the top row), a bit a
// fret; the notes outside it are dimmed.
struct PositionMarks {
  bool shown = false;
  std::array<std::uint32_t, STRING_COUNT + 1> frets{};
};

// What the options change; all off draws the diagram as the program always
// has.
struct DiagramOptions {
  bool spellForKey = false;  // names spelled for the key and item, strings by their fixed names
  bool flatKeyName = false;  // with spellForKey: the key's name from the flat table
  bool arpeggio = false;     // the item is an arpeggio, for its spelling and intervals
  bool markRoot = false;     // the root's markers in a colour of their own
  bool leftHanded = false;   // mirrored: the nut on the right, the string names at the right
  PositionMarks position;
  NoteIndex keyNote = 0;          // the key, for the root and the spelling (ShowItemNotes sets it)
  std::string_view positionText;  // said at the end of the notes line
};

void ShowItemNotes(const NoteNameTable& names, const KeySequence& keySequence, const ItemRecord& item,
                   MarkerStyle marker, const TuningRecord& tuning, std::int16_t startFret,
                   const DiagramOptions& options = {});
void DrawStrings(bool leftHanded = false);
void DrawDiagram(const TuningRecord& tuning, const ItemNotes& itemNotes, const ItemRecord& item,
                 const NoteNameTable& names, MarkerStyle marker, std::int16_t startFret,
                 const DiagramOptions& options = {});
