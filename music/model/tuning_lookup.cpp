/*
 * Resolves typed text to a library index or a set of notes by trying a whole name, then notes,
 * then a name match, and returns at the first success, so index and notes are not both filled.
 */
#include "music/model/tuning_lookup.h"

#include <algorithm>

#include "base/name_match.h"
#include "base/text_words.h"

TuningLookup LookUpTuning(const std::vector<std::string>& names, std::string_view typed,
                          std::string_view listHint) {
  TuningLookup found;
  const std::string wanted = Trimmed(typed);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Whole names go first, so a library tuning whose name also reads as notes ("DADGAD") would be
    // found by its index.
    if (SameNameIgnoringCase(names[i], wanted)) {
      found.index = static_cast<int>(i);
      return found;
    }
  }
  std::string problem;
  found.notes = ParseTuningNotes(wanted, problem);
  if (found.notes) return found;
  const NameMatch match = MatchName(names, wanted);
  if (match.index >= 0) {
    found.index = match.index;
    return found;
  }
  if (!match.names.empty()) {
    const std::size_t most = std::min<std::size_t>(match.names.size(), 6);
    std::vector<std::string> shown(match.names.begin(), match.names.begin() + static_cast<long>(most));
    found.failure = Quoted(wanted) + " fits several tunings: " + Joined(shown, ", ") +
                    (match.names.size() > most ? ", ..." : "");
  } else if (CountTuningNotes(wanted)) {
    // The text does read as notes, but their number or octaves were refused, so the reason left by
    // ParseTuningNotes fits best.
    found.failure = "bad tuning " + Quoted(wanted) + ": " + problem;
  } else {
    found.failure = "no tuning " + Quoted(wanted) + ": give a tuning of the library" + std::string(listHint) +
                    " or 4 to 8 notes, lowest string first, such as \"D A D G A D\"";
  }
  return found;
}
