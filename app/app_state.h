#pragma once

#include <cstdint>

#include "app/command_line.h"
#include "library/load_advice.h"
#include "library/record_file.h"
#include "music/model/music_model.h"

// The whole state of a run, owned by the main program; other routines get the
// fields they work on as arguments.
struct AppState {
  RecordFile scaleFile;
  RecordFile tuningFile;
  RecordFile arpeggioFile;
  ItemRecord currentItem;
  KeySequence keySequence;
  ItemList scales;
  std::int16_t scaleCount;
  KeyCode lastKey;
  NoteNameTable currentNames;
  NoteNameTable alternateNames;
  MarkerStyle marker;
  TuningRecord currentTuning;
  TuningList tunings;
  std::int16_t tuningCount;
  std::int16_t arpeggioCount;
  ItemList arpeggios;
  std::uint8_t helpFlag;
  std::int16_t startFret;
  // What the options add; all off unless asked for.
  RunOptions options;
  bool currentIsArpeggio;             // the current item came from the arpeggio list
  std::int16_t position;              // the position shown, 1..; 0 for the whole neck
  std::int16_t userStartFret;         // the start fret the whole neck returns to after the positions
  LibraryAdviceFolder libraryFolder;  // for the advice under a failed load
  bool libraryIsShipped;              // started on the shipped library: never written
};
