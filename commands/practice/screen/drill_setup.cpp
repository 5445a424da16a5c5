/*
 * Turns the typed drill options into a PreparedDrill, or throws a DrillProblem when it cannot. The
 * tempo, sequence, clicks and position system are checked first. A drill of one note then takes
 * its places straight from the open strings, while a drill of an item goes through the library,
 * the key and the positions found on the neck. Clicks are index ranges into the notes, so both
 * lists must be built from the same ordered notes, and anything that moves the notes must move the
 * clicks too.
 */
#include "commands/practice/screen/drill_setup.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "library/location/companion_library.h"
#include "library/records/library_reader.h"
#include "music/model/instruments.h"
#include "music/model/pitch_class.h"
#include "music/model/positions.h"
#include "music/model/spelling.h"
#include "music/model/tuning_notes.h"

namespace {

// The item by its name in either case, or else by a beginning only it has.
const ItemRecord* FindItem(const ItemList& list, int count, const std::string& typed) {
  // A full match returns at once, even after prefixes were counted: with "Major" and "Major
  // Pentatonic" in the list, "major" finds the first, while "maj" begins both and gives null. Null
  // therefore means either no match or too many.
  const std::string wanted = AsciiLowered(typed);
  const ItemRecord* prefixed = nullptr;
  int prefixes = 0;
  // Records are counted from 1 to count inclusive; index 0 is not an item.
  for (int i = 1; i <= count; ++i) {
    const std::string name = AsciiLowered(NameText(list[i].name));
    if (name == wanted) return &list[i];
    if (name.starts_with(wanted)) {
      prefixed = &list[i];
      ++prefixes;
    }
  }
  return prefixes == 1 ? prefixed : nullptr;
}

// Flat keys spell with flats, as the key signature does; minor keys count
// from their relative major, which a drill of an item does not know, so the
// root alone decides: F and the keys written with a flat.
bool SharpsFor(const SpelledKey& key) { return !KeyUsesFlats(key); }

// A typed tuning wins over the instrument, and with neither the strings are standard guitar. The
// instrument is not even looked up when a tuning is given, so a wrong name there goes unnoticed
// here. One name per string is appended to `names`, which should come in empty.
OpenStrings ChooseStrings(const DrillOptions& options, const LibraryLists& library,
                          std::vector<std::string>& names) {
  std::string problem;
  std::optional<WrittenTuning> written;
  if (!options.tuning && options.instrument) {
    written = InstrumentWritten(options.instrument);
  } else if (!options.tuning) {
    written = ParseTuningNotes("E2 A2 D3 G3 B3 E4", problem);
  } else {
    // Library names are tried before the text is read as notes; the search stops at the first
    // record that yields a tuning.
    for (int i = 1; i <= library.tuningCount && !written; ++i)
      if (AsciiLowered(NameText(library.tunings[i].name)) == AsciiLowered(*options.tuning))
        written = TuningOfRecord(library.tunings[i]);
    if (!written) written = ParseTuningNotes(*options.tuning, problem);
    if (!written)
      throw DrillProblem("bad --tuning \"" + *options.tuning + "\": give a library tuning or the notes, " +
                         "lowest string first (\"E A D G B E\")");
  }
  const OpenStrings strings = OpenStringsOf(*written);
  // String names are spelled with sharps whatever the key, since they are chosen without it.
  for (int i = 0; i < strings.count; ++i)
    names.push_back(PitchName(strings.pitches[static_cast<std::size_t>(i)], true));
  return strings;
}

}  // namespace

// No instrument gives an empty result, which lets the caller fall back to another tuning; only a
// name that is not found throws.
std::optional<WrittenTuning> InstrumentWritten(const std::optional<std::string>& instrument) {
  if (!instrument) return std::nullopt;
  const Instrument* found = FindInstrument(*instrument);
  if (found == nullptr)
    throw DrillProblem("unknown --instrument \"" + *instrument + "\": use " + InstrumentChoices());
  return InstrumentStrings(*found);
}

// The instrument is looked up first even when a tuning will replace it, so an unknown instrument
// throws here in either case.
WrittenTuning NotesOrInstrument(const std::optional<std::string>& tuning,
                                const std::optional<std::string>& instrument) {
  std::string problem;
  std::optional<WrittenTuning> written = InstrumentWritten(instrument);
  if (!written || tuning) written = ParseTuningNotes(tuning.value_or("E2 A2 D3 G3 B3 E4"), problem);
  if (!written)
    throw DrillProblem("bad --tuning \"" + tuning.value_or("") +
                       "\": give the notes lowest string first (\"E A D G B E\")");
  return *written;
}

std::string PitchName(int pitchClass, bool sharps) {
  return std::string(NoteNameText((sharps ? SharpNames : FlatNames)[NoteOfPitchClass(pitchClass)]));
}

PreparedDrill PrepareDrill(const DrillOptions& options, const DrillEnvironment& environment,
                           std::vector<std::string>& notes) {
  PreparedDrill drill;
  // The same range the screen's tempo keys keep to. The length of a pass is later divided by the
  // tempo, so zero must not get through.
  if (options.bpm < 20 || options.bpm > 300)
    throw DrillProblem("bad --bpm " + std::to_string(options.bpm) + ": give a tempo from 20 to 300 bpm");
  drill.bpm = options.bpm;
  drill.silentNotes = options.silentNotes;
  const auto sequence = ParseDrillSequence(options.sequence);
  if (!sequence)
    throw DrillProblem("unknown --sequence \"" + options.sequence + "\": use " + DRILL_SEQUENCES);
  const auto perClick = ParseDrillPerClick(options.perClick);
  if (!perClick)
    throw DrillProblem("unknown --per-click \"" + options.perClick + "\": use " + DRILL_PER_CLICK);
  drill.byString = *perClick == DrillPerClick::kString;
  // The teachers' drill goes string by string whatever the sequence.
  if (drill.byString && !options.every && !GoesStringByString(*sequence))
    throw DrillProblem("--per-click string goes with --sequence up, down or updown, not " + options.sequence);
  // Goes at the end of the progress name, so that a drill by string and the same drill note by
  // note are recorded as different items.
  const std::string clicked = drill.byString ? " by string" : "";
  // The title bar is narrow: "strings up" where a note a click says "up".
  const std::string order = (drill.byString ? "strings " : "") + options.sequence;
  const auto system = ParsePositionSystem(options.system);
  if (!system)
    throw DrillProblem("unknown --system \"" + options.system + "\": use " +
                       PositionSystemChoices(", ", " or "));

  // This branch returns before the item, key and position options are looked at and before any
  // library is read.
  if (options.every) {
    const auto note = ParseKeyName(*options.every);
    if (!note) throw DrillProblem("bad note \"" + *options.every + "\": use one of " + KEY_NAMES_ACCEPTED);
    LibraryLists none;
    drill.strings = ChooseStrings(options, none, drill.stringNames);
    drill.sharps = SharpsFor(*note);
    drill.keyPitchClass = PitchClassOfNote(note->note);
    // The neck keeps its default frets, 0 to 12, as no position is there to set them.
    drill.notes = EveryPlaceOf(drill.keyPitchClass, drill.strings, 12);
    drill.clicks = drill.byString ? StringClicks(drill.notes) : NoteClicks(drill.notes.size());
    drill.shape = drill.notes;
    drill.title = "every " + SpelledNoteText(note->name) + " on every string" +
                  (drill.byString ? ", a string a click" : "");
    drill.record = "every " + SpelledNoteText(note->name) + clicked;
    return drill;
  }
  if (options.item.empty())
    throw DrillProblem("the drill needs an ITEM (a library scale or arpeggio) or --every NOTE");
  const auto key = ParseKeyName(options.key);
  if (!key) throw DrillProblem("bad key \"" + options.key + "\": use one of " + KEY_NAMES_ACCEPTED);

  const CompanionLibrary found =
      FindCompanionLibrary(options.library, options.user, environment.libraryVariable,
                           environment.userLibrary, environment.shippedLibrary);
  if (found.directory.empty()) throw DrillProblem(found.failure);
  // Which library, only where it is not the one the user would expect.
  if (!found.note.empty() && !found.expected) notes.push_back(found.note);
  LibraryLists library;
  std::string problem;
  if (!ReadLibraryFolder(found.directory, library, problem, notes)) throw DrillProblem(problem);
  // Scales come before arpeggios, and a scale matched only by its beginning is taken before an
  // arpeggio with the full name is looked for. The arpeggio option skips the scales.
  const ItemRecord* item =
      options.arpeggio ? nullptr : FindItem(library.scales, library.scaleCount, options.item);
  if (item == nullptr) item = FindItem(library.arpeggios, library.arpeggioCount, options.item);
  if (item == nullptr)
    throw DrillProblem("no scale or arpeggio named \"" + options.item + "\" in " + found.directory +
                       " (fretolux-print --list scales names them)");
  drill.strings = ChooseStrings(options, library, drill.stringNames);
  drill.sharps = SharpsFor(*key);
  drill.keyPitchClass = PitchClassOfNote(key->note);
  // The positions depend on the strings as well as the item, so the tuning has to be chosen before
  // this. An empty result carries its own reason in `refusal`.
  const PositionsFound positions = FindPositions(ItemInKeyOf(*item, key->note), drill.strings, *system);
  if (positions.positions.empty()) throw DrillProblem(positions.refusal);
  const int count = static_cast<int>(positions.positions.size());
  const std::string name = SpelledNoteText(key->name) + " " + std::string(NameText(item->name));
  if (options.wholeNeck) {
    // Each position in the sequence's order, one after the other up the
    // neck: the hand moves a position at a time.
    int last = 0;
    // A position too short for the sequence adds no notes but still adds its shape; the drill is
    // refused only if no position gives any notes.
    for (const FretPosition& position : positions.positions) {
      const std::vector<DrillNote> rising = RisingNotes(position, drill.strings);
      const std::vector<DrillNote> ordered =
          drill.byString ? StringByString(rising, *sequence) : InSequence(rising, *sequence);
      // Each position's clicks of its own: two strings alike across the
      // change of position are two clicks.
      for (DrillClick click : drill.byString ? StringClicks(ordered) : NoteClicks(ordered.size())) {
        // The click's first note counts within this position, so it is shifted by the notes
        // already held. After a first position of 15 notes, a click starting at 0 becomes 15. This
        // must run before the new notes are inserted below, or the shift would be too large.
        click.first += static_cast<int>(drill.notes.size());
        drill.clicks.push_back(click);
      }
      drill.notes.insert(drill.notes.end(), ordered.begin(), ordered.end());
      drill.shape.insert(drill.shape.end(), rising.begin(), rising.end());
      last = std::max(last, position.last);
    }
    if (drill.notes.empty()) throw DrillProblem("the positions have too few notes for " + options.sequence);
    drill.firstFret = 0;
    // Shows at least 12 frets and at most 17: a last fret of 9 gives 12, 15 stays 15 and 20 gives
    // 17, unless HIGHEST_FRET is lower.
    drill.lastFret = std::min<int>({HIGHEST_FRET, std::max(last, 12), 17});
    drill.title = name + ", the whole neck (" + options.system + "), " + order;
    drill.record = name + " " + options.system + " neck " + options.sequence + clicked;
    return drill;
  }
  // Positions are typed from 1, and this check is what keeps the index below, one less, inside the
  // list.
  if (options.position < 1 || options.position > count)
    throw DrillProblem("bad --position " + std::to_string(options.position) + ": " +
                       std::string(NameText(item->name)) + " has positions 1 to " + std::to_string(count) +
                       " in " + options.system);
  const FretPosition& position = positions.positions[static_cast<std::size_t>(options.position - 1)];
  const std::vector<DrillNote> rising = RisingNotes(position, drill.strings);
  drill.notes = drill.byString ? StringByString(rising, *sequence) : InSequence(rising, *sequence);
  if (drill.notes.empty()) throw DrillProblem("the position has too few notes for " + options.sequence);
  // Grouped from the ordered notes, not the rising ones, because the click indexes must point into
  // `drill.notes`.
  drill.clicks = drill.byString ? StringClicks(drill.notes) : NoteClicks(drill.notes.size());
  drill.shape = rising;
  // One fret of room is left below the position, but not below the nut. The last fret then lies 12
  // to 17 above this one, HIGHEST_FRET allowing: a position on frets 5 to 8 shows 4 to 16.
  drill.firstFret = std::max(0, position.first - 1);
  drill.lastFret =
      std::min<int>({HIGHEST_FRET, std::max(position.last + 1, drill.firstFret + 12), drill.firstFret + 17});
  drill.title = name + ", position " + std::to_string(options.position) + " of " + std::to_string(count) +
                " (" + options.system + "), " + order;
  drill.record =
      name + " " + options.system + " " + std::to_string(options.position) + " " + options.sequence + clicked;
  return drill;
}
