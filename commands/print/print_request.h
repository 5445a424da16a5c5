#pragma once

#include <optional>
#include <string>

#include "commands/print/fretboard.h"
#include "commands/print/output_formats.h"
#include "commands/print/print_command.h"
#include "commands/print/print_options.h"
#include "commands/print/print_positions.h"
#include "music/model/instruments.h"

// The command line checked: every value the user typed read into what it
// means, before any file is read. A fault throws a usage CommandFailure.

enum class ListKind { kScales, kArpeggios, kTunings };

// What the boards are drawn from, beside the item and the tuning.
struct DrawingChoices {
  SpelledKey key;
  FretWindow window;
  LabelStyle labels = LabelStyle::kNames;
  SpellingStyle spelling = SpellingStyle::kKey;
  bool leftHanded = false;
};

struct PrintRequest {
  std::string name;  // the item typed, blanks trimmed; empty with --all or --list
  // Each NAME as typed: several items for one handout where the words
  // together name none ("Minor pentatonic" "Minor blues").
  std::vector<std::string> names;
  bool arpeggio = false;
  bool all = false;
  std::optional<ListKind> list;
  std::optional<std::string> tuning;
  const Instrument* instrument = nullptr;  // --instrument, in place of -t
  DrawingChoices drawing;
  const OutputFormat* format = nullptr;
  RenderSettings render;
  std::optional<std::string> output;  // a file; "-" is read as standard output
  std::optional<std::string> library;
  bool user = false;
  bool verbose = false;  // say which library is read, even the expected one
  std::optional<PositionChoices> positions;
};

PrintRequest CheckPrintOptions(const PrintOptions& options, const CommandEnvironment& environment);

// "5-17": two numbers of one or two digits without a leading zero,
// 0 <= A < B <= 24.
FretWindow ParseFretWindow(const std::string& text);
