/*
 * Builds the report that both renderers read. Repeated notes are dropped first, then the chords
 * are named, and the leading chord decides how the notes are spelled. The library items that hold
 * the notes follow, with the limit applied to chords, arpeggios and scales separately and the
 * surplus of each counted.
 */
#include "commands/identify/identify_report.h"

#include <algorithm>

#include "music/model/fitting_items.h"
#include "music/model/interval_names.h"
#include "music/model/string_names.h"
#include "screen/console/cp437_glyphs.h"

namespace {

// Keeps the first of equal pitches and the order of the rest, so the bass stays in front: C E G C
// becomes C E G.
std::vector<GivenNote> EachOnce(const std::vector<GivenNote>& notes) {
  std::vector<GivenNote> once;
  for (const GivenNote& note : notes)
    if (std::none_of(once.begin(), once.end(), [&note](const GivenNote& o) { return o.pitch == note.pitch; }))
      once.push_back(note);
  return once;
}

SpelledNote AsGiven(const GivenNote& note) { return note.typed ? *note.typed : StringName(note.pitch); }

std::vector<std::string> Texts(const std::vector<SpelledNote>& notes) {
  std::vector<std::string> texts;
  for (const SpelledNote& note : notes) texts.push_back(SpelledNoteText(note));
  return texts;
}

}  // namespace

IdentifyReport BuildReport(const std::vector<GivenNote>& given, bool firstIsBass, const LibraryLists& library,
                           int limit, bool rootless) {
  const std::vector<GivenNote> notes = EachOnce(given);
  IdentifyReport report;
  const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : SIZE_MAX;

  std::vector<ChordName> chords = NameChords(notes, firstIsBass, rootless);
  std::vector<SpelledNote> spelled;
  if (!chords.empty()) {
    // Copied before the chord list is cut and moved away below.
    spelled = chords.front().notes;
  } else {
    for (const GivenNote& note : notes) spelled.push_back(AsGiven(note));
    // An untyped second note is spelled from the first, so that the two spellings give a plain
    // interval name.
    if (notes.size() == 2 && !notes[1].typed) spelled[1] = PlainIntervalNote(spelled[0], notes[1].pitch);
  }
  // Two notes are an interval, whether or not they also make a power chord.
  if (notes.size() == 2) report.interval = IntervalName(spelled[0], spelled[1]);
  report.notes = Texts(spelled);
  // Relies on the spelled notes keeping the order given, with the bass first.
  if (firstIsBass && !spelled.empty()) report.bass = report.notes.front();
  // Taking the smaller of the two keeps the unsigned subtraction from wrapping. With a limit of
  // 10, 14 names leave 4 and 6 names leave 0.
  report.chordsLeft = static_cast<int>(chords.size() - std::min(chords.size(), most));
  if (chords.size() > most) chords.resize(most);
  report.chords = std::move(chords);

  const std::vector<FittingItem> items = ItemsHoldingNotes(
      notes, firstIsBass, library.arpeggios, library.arpeggioCount, library.scales, library.scaleCount);
  std::size_t arpeggios = 0;
  std::size_t scales = 0;
  for (const FittingItem& item : items) {
    std::size_t& shownOfKind = item.kind == ItemKind::kArpeggio ? arpeggios : scales;
    // The loop goes on past a full kind, both to count what is left over and because the other
    // kind may still have room. With a limit of 10, 13 scales give 10 shown and scalesLeft 3.
    if (shownOfKind == most) {
      ++(item.kind == ItemKind::kArpeggio ? report.arpeggiosLeft : report.scalesLeft);
      continue;
    }
    ++shownOfKind;
    const ItemList& list = item.kind == ItemKind::kArpeggio ? library.arpeggios : library.scales;
    ReportedItem shown;
    shown.name = Cp437ToUtf8(NameText(list[item.slot].name));
    shown.kind = item.kind == ItemKind::kArpeggio ? "arpeggio" : "scale";
    shown.key = SpelledNoteText(item.key.name);
    for (int k = 0; k < item.spelling.count; ++k)
      shown.notes.push_back(SpelledNoteText(item.spelling.notes[static_cast<std::size_t>(k)].name));
    shown.extra = Texts(item.extra);
    report.items.push_back(std::move(shown));
  }
  return report;
}
