#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/print/print_library.h"
#include "music/model/spelling.h"

// Finding the library entries a command line names. A name that fits none,
// or a prefix that fits several, throws a usage PrintFailure.

struct FoundItem {
  const ItemRecord* record = nullptr;
  ItemKind kind = ItemKind::kScale;
};

struct FoundTuning {
  TuningRecord record{};
  std::string name;  // UTF-8; empty for the standard tuning of an empty list
};

// Without arpeggiosOnly the scales are looked through first, then the
// arpeggios: a whole name in either before a prefix in either.
FoundItem FindItemByName(const PrintLibrary& library, const std::string& typed, bool arpeggiosOnly);

// A tuning of the library by its name, six notes, or a prefix only one
// tuning has; none given is the library's first.
FoundTuning FindTuningByName(const PrintLibrary& library, const std::optional<std::string>& typed);

std::vector<std::string> ItemNames(const ItemList& list, int count);
std::vector<std::string> TuningNames(const PrintLibrary& library);
