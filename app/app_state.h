#pragma once

#include <cstdint>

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
  LibraryAdviceFolder libraryFolder;  // for the advice under a failed load
};
