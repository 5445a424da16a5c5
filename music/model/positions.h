#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/music_model.h"
#include "music/model/pitch_class.h"
#include "music/model/tuning_notes.h"

// Positions: the hand-sized boxes a player learns a scale in, computed from
// the item and the tuning, never read from a template. Pure: no console.

// The strings as pitches in semitones, MIDI numbering (40 is a guitar's low
// E, 64 its high E), lowest string first, as players write a tuning. Pitches
// and not pitch classes, because a pattern that climbs from one string to
// the next needs to know how far apart they are. A string that starts up the
// neck (the banjo's short fifth string, its own nut at fret 5) has the pitch
// it would sound at fret 0 and its nut; it is played only from there up.
struct OpenStrings {
  int count = 0;
  std::array<int, MOST_STRINGS> pitches{};  // at fret 0 of the neck
  std::array<int, MOST_STRINGS> nuts{};     // the first fret the string sounds at
};

// A library tuning holds pitch classes, top row (highest string) first. Each
// string is taken as the first pitch above the one below it (an octave where
// both are the same note), the lowest in the octave of a guitar's low E.
OpenStrings OpenStringsOf(const TuningRecord& tuning);
// A written tuning: its octaves where it has them, else stacked the same way.
OpenStrings OpenStringsOf(const WrittenTuning& tuning);

// An item in a key: the key, and the item's notes counted from it (class 0
// the key itself).
struct ItemInKey {
  NoteIndex key = 1;
  PitchClassSet notes;
};

ItemInKey ItemInKeyOf(const ItemRecord& item, NoteIndex key);

enum class PositionSystem { kNotesPerString, kCaged, kWindow };

// The one table of the systems' words: every command line, the completion,
// json and the messages read it.
struct PositionSystemWord {
  PositionSystem system;
  std::string_view word;
};
inline constexpr std::array<PositionSystemWord, 3> POSITION_SYSTEM_WORDS = {{
    {PositionSystem::kNotesPerString, "nps"},
    {PositionSystem::kCaged, "caged"},
    {PositionSystem::kWindow, "window"},
}};

std::string_view PositionSystemName(PositionSystem system);
std::optional<PositionSystem> ParsePositionSystem(std::string_view word);
// The words in table order: ", " and " or " give "nps, caged or window";
// "|" twice "nps|caged|window". `but`, when given, is left out.
std::string PositionSystemChoices(std::string_view separator, std::string_view lastSeparator,
                                  std::optional<PositionSystem> but = std::nullopt);

// The most frets from a position's lowest to its highest (the hand's
// stretch) before a position says it is a stretch.
inline constexpr int COMFORTABLE_STRETCH = 5;

struct PositionPlace {
  int string = 1;  // as the tuning lists them: 1 = the lowest string
  int fret = 0;
  int degree = 1;        // 1 = the item's first note from the key, rising
  int semitones = 0;     // above the key, 0..11
  bool stretch = false;  // caged: a fret beyond the shape, reached for so no degree is skipped
};

struct FretPosition {
  int number = 1;
  int of = 1;
  PositionSystem system = PositionSystem::kNotesPerString;
  int first = 0;  // the frets the hand covers
  int last = 0;
  bool stretch = false;               // a stretch note, or last - first more than COMFORTABLE_STRETCH
  char shape = 0;                     // caged, and nps of four notes that follow the caged boxes
  int notesPerString = 0;             // nps: the most notes any string plays
  std::vector<PositionPlace> places;  // lowest string first, then by fret
};

// Every position runs through: each item pitch between its lowest and its
// highest note is in it, so the hand plays it straight up and down.
//
// nps: items of seven or more notes climb k notes a string (NotesPerString);
// five-note items are the two-a-string boxes; six-note items the boxes of
// their five-note parent with the added note where it falls; four-note items
// the caged boxes where caged applies, else hand windows; three notes one a
// string. Re-entrant tunings (ukulele, banjo) and tunings mostly in fifths
// (mandolin) play every nps position as a hand window instead: four frets from
// a degree on the lowest-sounding string, widened as far as seven frets until
// the item runs through, one-finger-a-fret positions as those players learn.
// caged: the shape's frets plus the stretch notes a fret beyond that keep
// every degree; a shape below the nut plays open strings and frets 1-4.
// window: four frets from each item note on the lowest-sounding string,
// widened (to seven frets at most) until the item runs through; a window
// that does not within seven frets is not offered.
//
// Positions are numbered from position 1, which holds the root at its lowest
// place (nps and window: from the lowest-sounding string, which a re-entrant
// tuning lists second or later; caged and the caged boxes: up the neck). Where
// the system does not apply, no positions and a short reason, for the
// command that asked to put in its own words.
struct PositionsFound {
  std::vector<FretPosition> positions;
  std::string refusal;
};

PositionsFound FindPositions(const ItemInKey& item, const OpenStrings& strings, PositionSystem system);

// The most frets from a position's first to its last fret: windows and
// hand windows (seven frets), caged (the shape's five frets and a stretch).
inline constexpr int WIDEST_WINDOW = 6;
inline constexpr int WIDEST_CAGED = 5;

// Standard tuning, or standard tuning moved up or down as a whole: the
// tunings the CAGED shapes belong to.
bool IsStandardTuning(const OpenStrings& strings);

// The notes a string of the climbing nps patterns: one for three notes or
// fewer, two for four or five, three for six to eight, four for more.
int NotesPerString(int noteCount);
