#pragma once

#include <string>
#include <vector>

#include "music/model/music_model.h"

// The three lists of a library folder, read only, for the companion
// commands: whole records, at most 99 a list, each field used through the
// model's Usable* helpers so a malformed record reaches no table out of range.
struct LibraryLists {
  ItemList scales{};
  int scaleCount = 0;
  ItemList arpeggios{};
  int arpeggioCount = 0;
  TuningList tunings{};
  int tuningCount = 0;
};

// Fills `library` from `directory`. A missing or unreadable file, or one that
// is no regular file, is a failure with a one-line reason in `error`
// ("DIR/scalefil: No such file or directory"); bytes after the last whole
// record and records after the 99th are left unread, with a note for each in
// `warnings`. Nothing is opened for writing and no link is created or
// changed; a FIFO or device in a file's place is never read.
bool ReadLibraryFolder(const std::string& directory, LibraryLists& library, std::string& error,
                       std::vector<std::string>& warnings);
