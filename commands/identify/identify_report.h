#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/records/library_reader.h"
#include "music/model/chord_names.h"

// What fretolux-identify says about a set of notes, before it is written as
// text or JSON.

struct ReportedItem {
  std::string name;  // UTF-8
  const char* kind;  // "scale" or "arpeggio"
  std::string key;
  std::vector<std::string> notes;
  std::vector<std::string> extra;  // the item's notes not played
};

struct IdentifyReport {
  std::vector<std::string> notes;  // each note once, as given, spelled for the first chord name
  std::optional<std::string> bass;
  std::optional<std::string> interval;  // two notes: their interval
  std::vector<ChordName> chords;        // at most the limit
  int chordsLeft = 0;                   // names beyond the limit
  std::vector<ReportedItem> items;      // at most the limit of each kind
  int arpeggiosLeft = 0;                // beyond the limit
  int scalesLeft = 0;
  bool libraryRead = true;  // false: no library was found, so no item is listed
  std::string shape;        // --frets and its tuning, where the notes came from a shape
  std::string tuning;
  // With --voicings: the chord first named, played elsewhere on the neck,
  // by the voicing engine, cheapest first.
  struct Voiced {
    std::string frets;  // "x32010"
    int cost = 0;
  };
  bool voiced = false;
  std::string voicedChord;  // the name voiced
  std::string voicedTuning;
  std::vector<Voiced> voicings;
};

// `limit` is the most chord names, and the most arpeggios and scales each;
// 0 keeps them all. `rootless` also names voicings without their root.
IdentifyReport BuildReport(const std::vector<GivenNote>& notes, bool firstIsBass, const LibraryLists& library,
                           int limit, bool rootless = false);
