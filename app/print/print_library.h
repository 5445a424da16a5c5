#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music/model/music_model.h"

// The three lists of a library folder, read only, as the program reads them:
// whole records, at most 99 a list, each field used through the model's
// Usable* helpers so a malformed record reaches no table out of range.
struct PrintLibrary {
  ItemList scales{};
  int scaleCount = 0;
  ItemList arpeggios{};
  int arpeggioCount = 0;
  TuningList tunings{};
  int tuningCount = 0;
};

// Fills `library` from `directory`. A missing or unreadable file, or one that
// is no regular file, is a failure with a one-line reason in `error`; bytes
// after the last whole record and records after the 99th are left unread,
// with a note for each in `warnings`.
bool ReadPrintLibrary(const std::string& directory, PrintLibrary& library, std::string& error,
                      std::vector<std::string>& warnings);

// A record's name as UTF-8 text: its code page 437 bytes as their glyphs, so
// no byte of a file acts as terminal or markup control.
std::string ShownName(const NameString& name);
