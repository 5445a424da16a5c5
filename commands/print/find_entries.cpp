/*
 * Turns the names typed on a command line into a scale, an arpeggio or a tuning of the library.
 * Items are looked up from the strictest reading to the loosest, and the first step that gives an
 * answer ends the search; when none does, a UsageFailure carries suggestions. Library slots count
 * from 1 but the name lists built from them count from 0, so an index found in a list gets 1 added
 * before it reads the library.
 */
#include "commands/print/find_entries.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "base/command_frame.h"
#include "base/name_match.h"
#include "base/text_words.h"
#include "commands/print/item_aliases.h"
#include "library/records/record_list.h"
#include "music/model/tuning_lookup.h"

namespace {

// With `most` at 6, eight names give the first six and then ", ...". The min keeps the end of the
// range inside a shorter list.
std::string ListSummary(const std::vector<std::string>& names, std::size_t most) {
  std::vector<std::string> shown(names.begin(),
                                 names.begin() + static_cast<long>(std::min(most, names.size())));
  return Joined(shown, ", ") + (names.size() > most ? ", ..." : "");
}

BoardTuning LibraryTuning(const LibrarySpellings& spellings, const TuningRecord& record) {
  BoardTuning tuning;
  tuning.name = ShownName(record.name);
  // A tuning the library text spells keeps those names; otherwise `spelled` stays false and
  // StringLabel takes the names from the fixed table.
  if (const std::optional<WrittenTuning> written = WrittenTuningOf(spellings, record)) {
    tuning.notes = *written;
    tuning.spelled = true;
  } else {
    tuning.notes = TuningOfRecord(record);
  }
  return tuning;
}

// Where two names are equal but for case, the one in the lower slot wins.
int IndexOfName(const std::vector<std::string>& names, const std::string& typed) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameNameIgnoringCase(names[i], typed)) return static_cast<int>(i);
  return -1;
}

// Typed notes that read as a library tuning turned round.
std::string ReversedWarning(const PrintLibrary& library, const std::string& typed,
                            const WrittenTuning& notes) {
  std::string reversedOf;
  for (int slot = 1; slot <= library.tuningCount; ++slot) {
    const WrittenTuning stored = TuningOfRecord(library.tunings[slot]);
    // A tuning that matches as typed cancels the warning even when an earlier one matched
    // reversed, so the loop has to run on after a reversed match is found. It also covers notes
    // that read the same both ways.
    if (SameOpenNotes(stored, notes)) return "";
    if (reversedOf.empty() && SameOpenNotes(Reversed(stored), notes))
      reversedOf = ShownName(library.tunings[slot].name) + " (" + TuningNotesText(stored) + ")";
  }
  if (reversedOf.empty()) return "";
  return "warning: -t " + Quoted(typed) + " is the tuning " + reversedOf +
         " turned round; tunings are read lowest string first, so it is drawn as typed";
}

// Names holding what was typed, then the nearest ones, for a miss.
std::vector<std::string> Suggestions(const std::vector<std::string>& names, const std::string& typed) {
  std::vector<std::string> out;
  const std::string wanted = AsciiLowered(typed);
  // Up to six names holding the typed text are taken; the nearest names only fill the list up to
  // three. One holding name leaves room for two near ones, four leave room for none. The std::find
  // keeps a name from being listed twice.
  for (const std::string& name : names)
    if (AsciiLowered(name).find(wanted) != std::string::npos && out.size() < 6) out.push_back(name);
  for (const std::string& name : ClosestNames(names, typed, 3))
    if (out.size() < 3 && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  return out;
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

BoardTuning InstrumentTuning(const Instrument& instrument) {
  BoardTuning tuning;
  tuning.notes = InstrumentStrings(instrument);
  tuning.spelled = true;
  tuning.name = std::string(instrument.name) + " (" + std::string(instrument.description) + ")";
  return tuning;
}

FoundTuning FindTuningByName(const PrintLibrary& library, const LibrarySpellings& spellings,
                             const std::optional<std::string>& typed) {
  if (!typed) {
    // A library without tunings has no slot 1 to read, so the standard record stands in.
    if (library.tuningCount == 0) return {LibraryTuning(spellings, StandardTuningRecord()), ""};
    return {LibraryTuning(spellings, library.tunings[1]), ""};
  }
  const TuningLookup lookup = LookUpTuning(TuningNames(library), *typed, " (--list tunings)");
  // A tuning's name is preferred to reading the text as notes. When the lookup gives neither, it
  // has the failure text ready to throw.
  if (lookup.index >= 0) return {LibraryTuning(spellings, library.tunings[lookup.index + 1]), ""};
  if (!lookup.notes) throw UsageFailure(lookup.failure);
  const std::string wanted = Trimmed(*typed);
  FoundTuning found;
  found.tuning.notes = *lookup.notes;
  found.tuning.spelled = true;
  found.tuning.name = wanted;
  found.warning = ReversedWarning(library, wanted, *lookup.notes);
  return found;
}

FoundItem FindItemByName(const PrintLibrary& library, const std::string& typed, bool arpeggiosOnly) {
  // With arpeggiosOnly the scale list is empty, so the steps below find no scale and need no test
  // of their own. The record in the result points into `library`, which must outlive it.
  const std::vector<std::string> scales =
      arpeggiosOnly ? std::vector<std::string>{} : ItemNames(library.scales, library.scaleCount);
  const std::vector<std::string> arpeggios = ItemNames(library.arpeggios, library.arpeggioCount);
  const auto whole = [&](const std::string& name) -> std::optional<FoundItem> {
    if (const int index = IndexOfName(scales, name); index >= 0)
      return FoundItem{&library.scales[static_cast<int>(index) + 1], ItemKind::kScale, {}};
    if (const int index = IndexOfName(arpeggios, name); index >= 0)
      return FoundItem{&library.arpeggios[static_cast<int>(index) + 1], ItemKind::kArpeggio, {}};
    return std::nullopt;
  };
  if (const std::optional<FoundItem> found = whole(typed)) return *found;
  // An alias is tried only as a whole name. If its item is not in the lists searched, the search
  // goes on with the text as typed.
  if (const std::optional<std::string> alias = AliasedItemName(typed))
    if (const std::optional<FoundItem> found = whole(*alias)) return *found;
  // The name before its other name in brackets, as players say it: "Minor"
  // is Minor (Aeolian), the natural minor, though it begins others too.
  for (const bool inScales : {true, false}) {
    const std::vector<std::string>& names = inScales ? scales : arpeggios;
    for (std::size_t index = 0; index < names.size(); ++index) {
      const std::string& name = names[index];
      const std::size_t bracket = name.find(" (");
      // The typed text must be exactly as long as the part before " (": "Minor" has 5 characters
      // and the bracket in "Minor (Aeolian)" is at 5, so it passes, while "Min" does not.
      // IndexOfName on a list of one is then just a comparison that ignores case, 0 for a match.
      if (bracket == std::string::npos || bracket != typed.size() ||
          IndexOfName({name.substr(0, bracket)}, typed) != 0)
        continue;
      FoundItem found =
          inScales ? FoundItem{&library.scales[static_cast<int>(index) + 1], ItemKind::kScale, {}}
                   : FoundItem{&library.arpeggios[static_cast<int>(index) + 1], ItemKind::kArpeggio, {}};
      // This only gathers the other names for the note; the choice is already made. With no others
      // the note stays empty.
      const NameMatch others = MatchName(names, typed);
      std::vector<std::string> also;
      for (const std::string& other : others.names)
        if (other != name) also.push_back(other);
      if (!also.empty())
        found.note = Quoted(typed) + " is read as " + name + "; it also begins " + ListSummary(also, 6);
      return found;
    }
  }
  // Scales are settled before arpeggios are looked at: a prefix that fits one scale gives it even
  // if an arpeggio fits too, and one that fits several scales throws at once.
  for (const bool inScales : {true, false}) {
    const NameMatch match = MatchName(inScales ? scales : arpeggios, typed);
    if (match.index >= 0)
      return inScales ? FoundItem{&library.scales[match.index + 1], ItemKind::kScale, {}}
                      : FoundItem{&library.arpeggios[match.index + 1], ItemKind::kArpeggio, {}};
    if (!match.names.empty())
      throw UsageFailure(Quoted(typed) + " fits several " + (inScales ? "scales" : "arpeggios") + ": " +
                         ListSummary(match.names, 6));
  }
  std::vector<std::string> every = scales;
  every.insert(every.end(), arpeggios.begin(), arpeggios.end());
  const std::string kind = arpeggiosOnly ? "arpeggio" : "scale or arpeggio";
  // With no names at all there is nothing to suggest, so the message says so instead of ending in
  // an empty list.
  if (every.empty()) throw UsageFailure("no " + kind + " named " + Quoted(typed) + ": the library has none");
  throw UsageFailure("no " + kind + " named " + Quoted(typed) +
                     "; closest: " + Joined(Suggestions(every, typed), ", "));
}
