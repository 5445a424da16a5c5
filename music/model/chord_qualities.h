#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music/model/spelling.h"

// The chord qualities players name, as data: one row each, read by the
// chord namer (chord_names.h), by the symbol reader below and by whatever
// voices chords. Adding a quality is adding a row. Pure: no console, no files.

struct ChordQuality {
  std::string_view name;  // "half-diminished seventh"
  // The quality's tones above the root as a book writes them, lowest first;
  // a tone in parentheses may go unplayed and the chord keeps its name
  // (the fifth of C7 in C E Bb). "(3)" is a third a name marks "(no3)".
  std::string_view tones;
  // The symbol after the root is prefix, number, suffix: "m" 7 "b5". A row
  // that `extends` takes its natural tensions into the number (Cm9b5, C13);
  // one that does not writes them as additions (Cadd9, Cm(add11)).
  std::string_view prefix;
  int number = 0;  // 0 for none (C, Cm, Caug)
  std::string_view suffix;
  bool extends = false;
  int rank = 0;         // the simpler and more common first: ties in naming go to the lower
  int alterations = 0;  // altered tones of the quality itself (the b5 of C7b5)
  // Other symbols players write for the quality in its plain form,
  // separated by spaces: "ø ø7 min7b5 -7b5".
  std::string_view otherSymbols;
  // A quality players meet every day; a rare one (maj7#5, 7sus2, 6sus4 ...)
  // is named over its root only where no common chord reads the notes.
  bool common = true;
};

// A tension a chord may carry over its quality: b9 9 #9 11 #11 b13 13.
struct ChordTension {
  int semitones = 0;  // above the root, 0..11
  WrittenInterval interval;
  bool altered = false;
};

// One tone of a quality, read from its row.
struct ChordTone {
  WrittenInterval interval;
  int semitones = 0;
  bool optional = false;  // in parentheses in the row
};

std::span<const ChordQuality> ChordQualities();
std::span<const ChordTension> ChordTensions();
std::vector<ChordTone> ChordTonesOf(const ChordQuality& quality);

// The quality's own symbol, with no tensions: "m7b5", "maj7", "" for major.
std::string ChordQualitySymbol(const ChordQuality& quality);
bool HasMinorThird(const ChordQuality& quality);

// A chord symbol read: "Am7", "F#m7b5", "C/E", "G6/9", "A5", "Cmaj9#11",
// "Cm(add9)", "C7(no3)", and the other symbols of each row ("Bø7", "C-7").
struct ChordSymbol {
  SpelledNote root;
  const ChordQuality* quality = nullptr;
  // Every tone above the root, the quality's and the tensions', in the
  // order of their numbers; a tone the symbol leaves out ("(no3)") is not here.
  std::vector<WrittenInterval> intervals;
  std::optional<SpelledNote> bass;  // after the slash
};

std::optional<ChordSymbol> ParseChordSymbol(std::string_view text);

// The symbol's notes spelled over its root, in the order of `intervals`
// (the bass, if any, is not among them unless it is a chord tone).
std::vector<SpelledNote> ChordSymbolNotes(const ChordSymbol& symbol);
