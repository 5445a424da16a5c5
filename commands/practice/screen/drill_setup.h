#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/practice/drill/drill_sequence.h"
#include "music/model/tuning_notes.h"

// What the drill command line names, as typed.
struct DrillOptions {
  std::string item;  // a scale or arpeggio of the library
  std::string key = "C";
  bool arpeggio = false;
  std::optional<std::string> tuning;      // notes, lowest string first, or a library tuning
  std::optional<std::string> instrument;  // its standard tuning, where no tuning is given
  std::string system = "nps";
  int position = 1;
  bool wholeNeck = false;  // every position in turn, up the neck
  std::string sequence = "up";
  std::string perClick = "note";     // or "string": a string's notes a click
  std::optional<std::string> every;  // the teachers' drill: every place of this note
  int bpm = 60;
  bool silentNotes = false;
  std::optional<std::string> library;
  bool user = false;
};

// Where the library may be: as the other companion commands find it.
struct DrillEnvironment {
  const char* libraryVariable = nullptr;
  std::string userLibrary;
  std::string shippedLibrary;
};

// A drill ready to play: its notes in order, and the neck they are on.
struct PreparedDrill {
  std::string title;   // "A Minor Pentatonic, position 1 of 5 (nps), thirds"
  std::string record;  // the item as progress records it: "A Minor Pentatonic nps 1 thirds"
  std::vector<DrillNote> notes;
  std::vector<DrillClick> clicks;  // what each click of a pass plays, over `notes`
  bool byString = false;           // a string's notes a click
  std::vector<DrillNote> shape;    // every place of the position, shown faint
  OpenStrings strings;
  std::vector<std::string> stringNames;  // lowest first
  int firstFret = 0;
  int lastFret = 12;
  bool sharps = true;  // the key's note names: sharps or flats
  int keyPitchClass = 0;
  int bpm = 60;
  bool silentNotes = false;
};

// A drill that cannot be made: one line, said before the screen is taken.
struct DrillProblem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the library and finds the item, the tuning and the position; every
// value typed is checked first. Warnings about the library go to `notes`.
PreparedDrill PrepareDrill(const DrillOptions& options, const DrillEnvironment& environment,
                           std::vector<std::string>& notes);

// The strings of an instrument's standard tuning, with their nuts (the
// banjo's short string starts at the fifth fret); throws a DrillProblem for
// a name that is none.
std::optional<WrittenTuning> InstrumentWritten(const std::optional<std::string>& instrument);
// The strings a screen asks about: --tuning's notes (lowest first), else the
// instrument's, else standard guitar; throws DrillProblem for notes that are
// no tuning.
WrittenTuning NotesOrInstrument(const std::optional<std::string>& tuning,
                                const std::optional<std::string>& instrument);

// The name of a pitch class in a key's spelling: sharps or flats.
std::string PitchName(int pitchClass, bool sharps);
