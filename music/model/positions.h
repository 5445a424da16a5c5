#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/music_model.h"
#include "music/model/tuning_notes.h"

// Positions: the hand-sized boxes a player learns a scale in, computed from
// the item and the tuning, never read from a template. Pure: no console.

// The open strings as pitches in semitones, MIDI numbering (40 is a
// guitar's low E, 64 its high E), lowest string first, as players write a
// tuning. Pitches and not pitch classes, because a pattern that climbs from
// one string to the next needs to know how far apart they are.
struct OpenStrings {
  int count = 0;
  std::array<int, MOST_STRINGS> pitches{};
};

// A library tuning holds pitch classes, top row (highest string) first. Each
// string is taken as the first pitch above the one below it (an octave where
// both are the same note), the lowest in the octave of a guitar's low E.
OpenStrings OpenStringsOf(const TuningRecord& tuning);
// A written tuning: its octaves where it has them, else stacked the same way.
OpenStrings OpenStringsOf(const WrittenTuning& tuning);

// The notes of an item in a key: bit i is set when the note i semitones
// above the key belongs to the item. Codes outside 1..12 are no notes.
struct PitchSet {
  NoteIndex key = 1;
  std::uint16_t semitones = 0;
};

PitchSet PitchSetOf(const ItemRecord& item, NoteIndex key);

enum class PositionSystem { kNotesPerString, kCaged, kWindow };

// "nps", "caged", "window": the words of the command line and of json.
std::string_view PositionSystemName(PositionSystem system);
std::optional<PositionSystem> ParsePositionSystem(std::string_view word);

// The most frets from a position's lowest to its highest (the hand's
// stretch) before a position says it is a stretch.
inline constexpr int COMFORTABLE_STRETCH = 5;

struct PositionPlace {
  int string = 1;  // as the tuning lists them: 1 = the lowest string
  int fret = 0;
  int degree = 1;     // 1 = the item's first note from the key, rising
  int semitones = 0;  // above the key, 0..11
};

struct FretPosition {
  int number = 1;
  int of = 1;
  PositionSystem system = PositionSystem::kNotesPerString;
  int first = 0;  // the frets the hand covers
  int last = 0;
  bool stretch = false;  // last - first is more than COMFORTABLE_STRETCH
  char shape = 0;        // caged: 'C', 'A', 'G', 'E' or 'D'
  int notesPerString = 0;
  std::vector<PositionPlace> places;  // lowest string first, then by fret
};

// The positions of a system, numbered up the neck from position 1, which
// holds the root at its lowest place (on the lowest-sounding string, which
// a re-entrant tuning lists second or later); or, where the system does not apply,
// no positions and a one-line reason that names the systems that do.
struct PositionsFound {
  std::vector<FretPosition> positions;
  std::string refusal;
};

PositionsFound FindPositions(const PitchSet& item, const OpenStrings& strings, PositionSystem system);

// Standard tuning, or standard tuning moved up or down as a whole: the
// tunings the CAGED shapes belong to.
bool IsStandardTuning(const OpenStrings& strings);

// Two notes a string for items of four or five notes, three for six to
// eight, four for more; one for three notes or fewer, whose two a string
// would climb four octaves, more than a neck holds.
int NotesPerString(int noteCount);
