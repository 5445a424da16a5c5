#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "music/model/music_model.h"
#include "music/model/spelling.h"

// Tunings as players write them: the open strings from the lowest string to
// the highest ("E A D G B E", the compact "EADGBE" and "EbAbDbGbBbEb", with
// octaves "E2 A2 D3 G3 B3 E4"), each note kept as spelled. Pure.

inline constexpr int FEWEST_STRINGS = 4;
inline constexpr int MOST_STRINGS = 8;
inline constexpr int NO_OCTAVE = -1;

// One open string: its name as written (or given by StringName) and the
// octave written with it, scientific pitch (E2 is a guitar's low E).
struct OpenString {
  SpelledNote name;
  int octave = NO_OCTAVE;
  int nut = 0;  // the fret the string starts at: 5 for a banjo's short fifth string
};

struct WrittenTuning {
  int count = 0;
  std::array<OpenString, MOST_STRINGS> strings{};  // lowest string first
};

// Reads 4 to 8 notes. Notes are a letter and its accidentals (# or b, the
// Unicode sharp and flat signs too, up to two of one kind), then an optional
// octave digit; every string has an octave or none has. Blanks or commas may
// part them, or none: in a word of several notes a 'b' after a letter is a
// flat ("EbAb"), and in a word all in lower case every letter is a note
// ("eadgbe"; write flats there with the flat sign). Where the text is no
// tuning, `problem` says why ("7 notes: a tuning has 4 to 8").
std::optional<WrittenTuning> ParseTuningNotes(std::string_view text, std::string& problem);

// How many notes the text holds, whatever their number; none when a word
// reads as no notes.
std::optional<int> CountTuningNotes(std::string_view text);

NoteIndex OpenNote(const OpenString& string);

// How high each open string sounds, lowest string first, in MIDI numbering
// (40 is a guitar's low E): each string at its written octave (B#3 sounds
// as C4), or where none is written, the lowest in the octave from C2 and
// each other above the string below it by less than an octave (an octave
// where both have the same note). The one stacking rule of every command.
std::array<int, MOST_STRINGS> OpenStringHeights(const WrittenTuning& tuning);

// "E A D G B E", or "E2 A2 D3 G3 B3 E4" where octaves were written.
std::string TuningNotesText(const WrittenTuning& tuning);

// Whether two tunings sound the same pitch classes string by string.
bool SameOpenNotes(const WrittenTuning& a, const WrittenTuning& b);

// The same strings, highest first.
WrittenTuning Reversed(const WrittenTuning& tuning);

// A library record (six strings, the top diagram row, the highest string,
// first) as a tuning lowest first, every string named by StringName.
WrittenTuning TuningOfRecord(const TuningRecord& record);
// A six-string tuning as a library record; the name is left empty.
TuningRecord RecordOfTuning(const WrittenTuning& tuning);
