#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "music/model/music_model.h"
#include "music/model/spelling.h"
#include "music/model/tuning_notes.h"

// What every output format draws: one item in one key on one tuning of 4 to
// 8 strings over a window of frets, every note already spelled and
// labelled, so the renderers only lay it out. The highest string is drawn
// on top, as on a guitar's neck seen from the player.

enum class LabelStyle { kNames, kIntervals, kDots };
enum class SpellingStyle { kKey, kSharps, kFlats };

struct FretWindow {
  int first = 0;
  int last = 12;
};

struct Position {
  int string = 1;  // 1 = the top row, the highest string, as players number them
  int fret = 0;
  std::string note;
  std::string interval;
  bool root = false;
  int degree = 1;        // the note's place in the item, rising from the key
  bool outside = false;  // drawn faint: an item note beside the position shown
  bool stretch = false;  // a note the position reaches a fret beyond its shape for
};

// The position a board shows, with --positions.
struct ShownPosition {
  int number = 1;
  int of = 1;
  std::string system;  // "nps", "caged" or "window"
  int first = 0;
  int last = 0;
  bool stretch = false;
  std::string shape;  // caged: "C", "A", "G", "E" or "D"
  int notesPerString = 0;
};

struct Fretboard {
  std::string item;  // UTF-8
  ItemKind kind = ItemKind::kScale;
  std::string key;
  std::string tuning;                // UTF-8
  std::vector<std::string> strings;  // open-string names, top row (the highest string) first
  // Per row, the fret each string starts at: 0, or 5 for a banjo's short
  // fifth string, which has its own nut there and no notes below it.
  std::vector<int> nuts;
  FretWindow window;
  std::vector<std::string> notes;  // rising from the key
  std::vector<std::string> intervals;
  std::vector<Position> positions;  // by string, then by fret
  LabelStyle labels = LabelStyle::kNames;
  bool leftHanded = false;
  std::optional<ShownPosition> position;
};

// The strings a board is drawn on.
struct BoardTuning {
  WrittenTuning notes;  // lowest string first
  // The names are as written (typed, in the library text, an instrument's);
  // else they come from the fixed string-name table.
  bool spelled = false;
  std::string name;  // UTF-8; empty where the tuning has none
};

struct FretboardRequest {
  ItemRecord item{};
  ItemKind kind = ItemKind::kScale;
  // The degrees the library text writes for the item; else the engine's.
  std::optional<ItemFormula> formula;
  SpelledKey key;
  BoardTuning tuning;
  FretWindow window;
  LabelStyle labels = LabelStyle::kNames;
  SpellingStyle spelling = SpellingStyle::kKey;
  bool leftHanded = false;
};

Fretboard BuildFretboard(const FretboardRequest& request);

// The text a marker shows in the chosen label style; empty for dots.
std::string MarkerText(const Fretboard& board, const Position& position);

// "The notes of F Major are F G A Bb C D E"
std::string NotesLine(const Fretboard& board);

// "A Minor pentatonic, position 1 of 5 (2 notes a string), frets 5-8"; empty
// for a board of no position.
std::string PositionTitle(const Fretboard& board);

// Frets that carry an inlay, and those that carry two.
bool HasInlay(int fret);
bool HasDoubleInlay(int fret);
