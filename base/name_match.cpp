/*
 * Looks up names by typed text and suggests near ones when that fails. Both searches compare
 * ASCII-lowered copies but return indexes into, or spellings from, the caller's list. A match is
 * tried as a whole name, then as a prefix; suggestions are ranked by edit distance.
 */
#include "base/name_match.h"

#include <algorithm>
#include <numeric>

#include "base/ascii_case.h"

namespace {

// Only ASCII letters fold; the other bytes of UTF-8 names compare as they are.
std::string Folded(const std::string& text) { return AsciiLowered(text); }

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row serves the whole table: before it is overwritten, row[j] is the value for one
    // character less of a, and diagonal keeps the old row[j - 1] that a substitution needs.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }

NameMatch MatchName(const std::vector<std::string>& names, const std::string& typed) {
  NameMatch match;
  const std::string wanted = Folded(typed);
  // An empty string is a prefix of every name, so it would otherwise match a lone entry.
  if (wanted.empty()) return match;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Whole names go first, so that "major" finds "Major" even when "Major Pentatonic" is also
    // listed.
    if (Folded(names[i]) == wanted) {
      match.index = static_cast<int>(i);
      return match;
    }
  }
  std::vector<std::size_t> prefixed;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (Folded(names[i]).starts_with(wanted)) prefixed.push_back(i);
  if (prefixed.size() == 1) match.index = static_cast<int>(prefixed.front());
  if (prefixed.size() > 1)
    for (std::size_t i : prefixed) match.names.push_back(names[i]);
  return match;
}

std::vector<std::string> ClosestNames(const std::vector<std::string>& names, const std::string& typed,
                                      std::size_t most) {
  const std::string wanted = Folded(typed);
  std::vector<std::pair<std::size_t, std::size_t>> scored;  // distance, index
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = Folded(names[i]);
    // A typo at the start of a long name should not lose to a short name.
    const std::size_t whole = EditDistance(wanted, name);
    // For "majer", "major pentatonic" scores 12 whole but 1 + 1 = 2 by its start, ahead of "minor"
    // at 3. The added 1 favours a whole name that is equally close.
    const std::size_t start = EditDistance(wanted, name.substr(0, wanted.size())) + 1;
    scored.emplace_back(std::min(whole, start), i);
  }
  std::stable_sort(scored.begin(), scored.end());
  std::vector<std::string> out;
  for (std::size_t k = 0; k < scored.size() && out.size() < most; ++k) {
    const std::string& name = names[scored[k].second];
    // A repeated name is skipped without using up one of the places.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  return out;
}
