#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "library/file_failure.h"
#include "library/load_advice.h"
#include "library/record_file.h"
#include "library/records/library_file_names.h"
#include "music/model/music_model.h"

// Reads the three lists whole, scales, arpeggios, tunings in that order; a
// failed file operation ends the run with its runtime error, and the advice
// of library/load_advice.h for standard error, naming the folder `where`.
// A file that may be read but not written is loaded; saving it fails.
void LoadLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                 TuningList& tunings, std::int16_t& scaleCount, std::int16_t& tuningCount,
                 std::int16_t& arpeggioCount, ItemList& arpeggios, const LibraryAdviceFolder& where = {});

// What came of a save: all three files saved, or the failure that stopped it
// and how many files of kLibraryFileNames, from the first, were saved before
// it: none where a file was found unwritable before any was written. The
// failing one and those after it were not saved; the lists in memory are
// untouched either way.

// The reason a save of the shipped library is refused (RecordFile::shipped).
inline constexpr const char kShippedLibraryNeverWritten[] = "the shipped library is never written";
struct SaveOutcome {
  bool saved = true;
  int filesSaved = 3;
  FileFailure failure{};
};

// Writes the three lists back in the order of kLibraryFileNames, each file
// whole (library/save_file.h says how), once every file has been found
// writable: a file the save surely cannot write stops it before any other
// is written.
SaveOutcome SaveLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                        const ItemList& scales, std::int16_t scaleCount, const ItemList& arpeggios,
                        std::int16_t arpeggioCount, const TuningList& tunings, std::int16_t tuningCount);

// True when a library file is no longer what this run read or last saved:
// changed, replaced or removed since, by another copy of the program or
// anything else, or its name is now a link it was not. Asked just before a
// save; the save itself checks again under its lock.
bool LibraryChangedOnDisk(const RecordFile& scaleFile, const RecordFile& tuningFile,
                          const RecordFile& arpeggioFile);

// The first two lines of the question put when the files changed: plain
// words where a file is no longer the one read (a link in its place, or a
// file of another owner). Each at most 46 characters.
std::array<std::string, 2> ChangedOnDiskLines(const RecordFile& scaleFile, const RecordFile& tuningFile,
                                              const RecordFile& arpeggioFile);

// The user said to overwrite: what is on disk now is what the save may
// replace. Without this a save refuses a file that changed since the load.
void AcceptChangesOnDisk(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile);
