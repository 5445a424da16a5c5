#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/records/library_reader.h"
#include "music/model/voicing_families.h"

// The options of fretolux-chords as typed, and the request they make once
// every value is checked. A fault throws CommandFailure.

struct ChordsOptions {
  std::string symbol;
  std::optional<std::string> tuning;
  std::optional<std::string> instrument;
  int capo = 0;
  std::optional<int> near;
  int limit = 8;
  std::optional<int> span;
  bool rootless = false;
  std::optional<std::string> drop;
  bool triads = false;
  bool caged = false;
  std::optional<std::string> key;
  std::optional<std::string> scale;
  bool sevenths = false;
  bool leftHanded = false;
  std::string color = "auto";
  std::string format = "text";
  std::optional<std::string> library;
  bool user = false;
  bool verbose = false;
  std::optional<std::string> output;
  bool play = false;
};

enum class ChordFamily { kAll, kDrop, kTriads, kCaged };
enum class ChordsFormat { kText, kJson, kSvg, kPdf, kHtml };

struct ChordsRequest {
  std::string symbol;  // empty for the chords of a key
  ChordFamily family = ChordFamily::kAll;
  DropKind drop = DropKind::kDrop2;
  VoicingLimits limits;
  int limit = 8;                          // 0 all
  std::optional<std::string> tuning;      // as typed, read once the library is
  std::optional<std::string> instrument;  // checked
  std::optional<SpelledKey> key;
  std::string scale = "Major";
  bool sevenths = false;
  bool leftHanded = false;
  bool colour = false;
  ChordsFormat format = ChordsFormat::kText;
  std::optional<std::string> output;  // -o FILE, else standard output
};

struct CommandEnvironment;

// Everything typed, checked before any file is read.
ChordsRequest CheckedRequest(const ChordsOptions& options, const CommandEnvironment& environment);

struct ChosenTuning {
  WrittenTuning strings;  // lowest first
  std::string name;       // "Standard", "ukulele", or the notes as typed
};

// --instrument, else a library tuning by name (either case, or a prefix
// only one has), else notes lowest string first; none given: the library's
// first tuning.
ChosenTuning ChooseTuning(const ChordsRequest& request, const LibraryLists& library);
