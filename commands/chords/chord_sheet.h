#pragma once

#include <optional>
#include <string>
#include <vector>

#include "music/model/key_chords.h"
#include "music/model/voicing_search.h"

// What fretolux-chords shows, before it is drawn as text, JSON or SVG: the
// boxes of one chord's voicings, or the chords of a key.

struct ChordBox {
  std::string name;   // "Cmaj7"
  std::string label;  // "first inversion, strings D G B E", "A shape"; may be empty
  int rank = 0;       // 1 the first
  Voicing voicing;
  std::vector<std::string> notes;      // each string's note lowest first, "" where muted
  std::vector<std::string> intervals;  // each string's degree above the root, "" where muted
  std::vector<bool> roots;             // each string sounding the root
};

struct KeyRow {
  KeyChord chord;
  std::vector<std::string> scales;  // "D Dorian", those of the key first
  std::optional<ChordBox> box;      // its first voicing
};

struct ChordSheet {
  std::string title;  // "Cmaj7 in Standard (E A D G B E)"
  std::string tuningName;
  WrittenTuning tuning;
  int capo = 0;
  bool leftHanded = false;
  std::vector<ChordBox> boxes;
  int more = 0;  // voicings beyond the limit
  std::vector<KeyRow> key;
  std::string keyName;  // "C Major"
};

struct ChordsRequest;
struct LibraryLists;
struct ChosenTuning;

// The sheet a checked request asks for. A chord that cannot be (an unknown
// symbol, more notes than strings) throws a usage CommandFailure; one with no
// playable voicing within the limits a ChordsFault naming the limit to relax.
ChordSheet BuildChordSheet(const ChordsRequest& request, const ChosenTuning& tuning,
                           const LibraryLists& library);

// The box of one voicing of `chord`.
ChordBox BoxOf(const VoicedChord& chord, const Voicing& voicing, std::string label, int rank);
