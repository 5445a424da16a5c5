/*
 * Turns the words typed on a command line into library records, with tunings and items looked up
 * apart. Each search tries a whole name first, ignoring case, and only later a prefix, so a full
 * name is found even when longer names begin with it. Library slots count from 1 while the name
 * lists count from 0, so an index found in a list is raised by one to reach its record. A search
 * that finds nothing throws UsageFailure with a hint.
 */
#include "app/print/find_entries.h"

#include <algorithm>
#include <sstream>

#include "app/print/name_match.h"
#include "app/print/print_failure.h"
#include "app/print/print_words.h"
#include "library/records/record_list.h"

namespace {

// Wants exactly STRING_COUNT note names parted by blanks; the first word goes to notes[1]. A wrong
// count or one unreadable word gives nullopt, so the caller can go on to a prefix match.
std::optional<TuningRecord> TuningOfNotes(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.size() != STRING_COUNT) return std::nullopt;
  TuningRecord tuning{};
  for (int s = 1; s <= STRING_COUNT; ++s) {
    const std::optional<SpelledNote> note = ParseNoteName(words[static_cast<std::size_t>(s - 1)]);
    if (!note) return std::nullopt;
    tuning.notes[s] = PitchOf(*note);
  }
  return tuning;
}

std::string ListSummary(const std::vector<std::string>& names, std::size_t most) {
  std::vector<std::string> shown(names.begin(),
                                 names.begin() + static_cast<long>(std::min(most, names.size())));
  // With most at 6, eight names show six and then ", ...", while exactly six show without it.
  return Joined(shown, ", ") + (names.size() > most ? ", ..." : "");
}

}  // namespace

std::vector<std::string> ItemNames(const ItemList& list, int count) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= count; ++slot) names.push_back(ShownName(list[slot].name));
  return names;
}

std::vector<std::string> TuningNames(const PrintLibrary& library) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= library.tuningCount; ++slot)
    names.push_back(ShownName(library.tunings[slot].name));
  return names;
}

FoundTuning FindTuningByName(const PrintLibrary& library, const std::optional<std::string>& typed) {
  if (!typed) {
    if (library.tuningCount == 0) return {StandardTuningRecord(), ""};  // as in the program
    return {library.tunings[1], ShownName(library.tunings[1].name)};
  }
  const std::vector<std::string> names = TuningNames(library);
  const std::string wanted = Trimmed(*typed);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameNameIgnoringCase(names[i], wanted)) return {library.tunings[static_cast<int>(i) + 1], names[i]};
  // Notes come after whole names but before prefixes, so a tuning whose name reads as six notes
  // still wins by its name.
  if (const std::optional<TuningRecord> notes = TuningOfNotes(*typed)) return {*notes, *typed};
  const NameMatch match = MatchName(names, *typed);
  if (match.index >= 0)
    return {library.tunings[match.index + 1], names[static_cast<std::size_t>(match.index)]};
  throw UsageFailure("no tuning " + Quoted(*typed) +
                     ": give a tuning of the library (--list tunings) or six notes, top row first, such as "
                     "\"D A F# D A D\"");
}

// The record returned points into library, so the library must outlive the result.
FoundItem FindItemByName(const PrintLibrary& library, const std::string& typed, bool arpeggiosOnly) {
  const std::vector<std::string> scales =
      arpeggiosOnly ? std::vector<std::string>{} : ItemNames(library.scales, library.scaleCount);
  const std::vector<std::string> arpeggios = ItemNames(library.arpeggios, library.arpeggioCount);
  for (std::size_t i = 0; i < scales.size(); ++i)
    if (SameNameIgnoringCase(scales[i], typed))
      return {&library.scales[static_cast<int>(i) + 1], ItemKind::kScale};
  for (std::size_t i = 0; i < arpeggios.size(); ++i)
    if (SameNameIgnoringCase(arpeggios[i], typed))
      return {&library.arpeggios[static_cast<int>(i) + 1], ItemKind::kArpeggio};
  // A prefix that fits one scale ends the search before the arpeggios are tried, and one that fits
  // several scales throws at once, even if a single arpeggio has it.
  for (const bool inScales : {true, false}) {
    const NameMatch match = MatchName(inScales ? scales : arpeggios, typed);
    if (match.index >= 0)
      return inScales ? FoundItem{&library.scales[match.index + 1], ItemKind::kScale}
                      : FoundItem{&library.arpeggios[match.index + 1], ItemKind::kArpeggio};
    if (!match.names.empty())
      throw UsageFailure(Quoted(typed) + " fits several " + (inScales ? "scales" : "arpeggios") + ": " +
                         ListSummary(match.names, 6));
  }
  std::vector<std::string> every = scales;
  every.insert(every.end(), arpeggios.begin(), arpeggios.end());
  const std::string kind = arpeggiosOnly ? "arpeggio" : "scale or arpeggio";
  if (every.empty()) throw UsageFailure("no " + kind + " named " + Quoted(typed) + ": the library has none");
  throw UsageFailure("no " + kind + " named " + Quoted(typed) +
                     "; closest: " + Joined(ClosestNames(every, typed, 3), ", "));
}
