#pragma once

#include <string>
#include <vector>

// Finding a library entry by what the user typed: the whole name or a prefix
// that only one name has, either case.
struct NameMatch {
  int index = -1;                  // 0-based, -1 when there is none
  std::vector<std::string> names;  // an ambiguous prefix: every name it fits
};

NameMatch MatchName(const std::vector<std::string>& names, const std::string& typed);
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// Up to `most` names nearest to what was typed, nearest first, for a message.
std::vector<std::string> ClosestNames(const std::vector<std::string>& names, const std::string& typed,
                                      std::size_t most);
