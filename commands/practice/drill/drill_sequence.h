#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "music/model/positions.h"

// The orders a drill plays its notes in, over the notes of a position from
// the lowest to the highest.
enum class DrillSequence { kUp, kDown, kUpAndDown, kThirds, kGroupsOfThree, kGroupsOfFour };

// "up", "down", "updown", "thirds", "groups3", "groups4".
std::optional<DrillSequence> ParseDrillSequence(std::string_view word);
std::string_view DrillSequenceName(DrillSequence sequence);
inline constexpr char DRILL_SEQUENCES[] = "up, down, updown, thirds, groups3 or groups4";

struct DrillNote {
  int string = 1;  // 1 = the lowest, as the tuning is written
  int fret = 0;
  int pitch = 0;      // MIDI numbering: 40 a guitar's low E
  int semitones = 0;  // above the key, 0..11
};

// A position's notes in the order they sound, lowest first; a pitch that two
// strings both hold is played once, on the lower string.
std::vector<DrillNote> RisingNotes(const FretPosition& position, const OpenStrings& strings);

// The places of the notes, in the sequence's order. Up and down turns at the
// top without playing it twice; thirds go up by pairs a scale step apart and
// two steps wide (1 3, 2 4, 3 5 ...); groups go up a step at a time, each
// group of three or four rising notes.
std::vector<DrillNote> InSequence(const std::vector<DrillNote>& rising, DrillSequence sequence);

// What one click plays: `count` notes of the drill from `first`, as even
// parts of its beat (two: eighths, three: triplets).
struct DrillClick {
  int first = 0;
  int count = 1;
};

// A note a click, or a string's notes a click: "note" or "string".
enum class DrillPerClick { kNote, kString };
std::optional<DrillPerClick> ParseDrillPerClick(std::string_view word);
inline constexpr char DRILL_PER_CLICK[] = "note or string";

// Whether a string a click can follow the sequence: up, down and up and down
// move string by string; thirds and groups cross strings within a figure.
bool GoesStringByString(DrillSequence sequence);

// A position's notes string by string: up, the lowest string first and each
// string's notes rising; down, the highest first and falling; up and down,
// up and then down from the string below the top, so the top string's notes
// sound once, as the notes of a note-a-click drill do. Rising as `rising`
// is, a pitch two strings hold is on the lower one only.
std::vector<DrillNote> StringByString(const std::vector<DrillNote>& rising, DrillSequence sequence);

// One click a note, or one click each run of notes on one string, in order.
std::vector<DrillClick> NoteClicks(std::size_t notes);
std::vector<DrillClick> StringClicks(const std::vector<DrillNote>& ordered);

// The teachers' drill: every place of one pitch class (0 = C) from the open
// string to `lastFret`, the lowest string first and up each string.
std::vector<DrillNote> EveryPlaceOf(int pitchClass, const OpenStrings& strings, int lastFret);

// The pitch's frequency in equal temperament, A4 = 440 Hz.
double HertzOf(int pitch);
