#pragma once

#include <string>
#include <vector>

#include "library/records/library_reader.h"
#include "music/model/music_model.h"

// The library as fretolux-print reads it: read only, through the reader the
// companion commands share (library/records/library_reader.h).
using PrintLibrary = LibraryLists;

inline bool ReadPrintLibrary(const std::string& directory, PrintLibrary& library, std::string& error,
                             std::vector<std::string>& warnings) {
  return ReadLibraryFolder(directory, library, error, warnings);
}

// A record's name as UTF-8 text: its code page 437 bytes as their glyphs, so
// no byte of a file acts as terminal or markup control.
std::string ShownName(const NameString& name);
