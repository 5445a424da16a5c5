#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The command line of fretolux-print as typed; print_request checks it.
struct PrintOptions {
  std::vector<std::string> name;
  std::string key = "C";
  bool arpeggio = false;
  std::optional<std::string> tuning;
  std::optional<std::string> instrument;
  std::string frets = "0-12";
  std::string labels = "names";
  bool leftHanded = false;
  std::string spelling = "key";
  std::optional<std::string> format;
  std::string color = "auto";
  std::optional<std::string> width;
  std::optional<std::string> paper;
  std::optional<std::string> output;
  bool all = false;
  std::optional<std::string> list;
  std::optional<std::string> library;
  bool user = false;
  bool verbose = false;
  std::optional<std::string> positions;
  std::optional<int> position;
  bool context = false;
};

// Declares every option, its help line and its default on `app`.
void DeclarePrintOptions(CLI::App& app, PrintOptions& options);
