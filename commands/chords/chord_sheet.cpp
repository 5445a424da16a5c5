/*
 * Builds the content of a chord sheet from a checked request, leaving the drawing to others.
 * BuildChordSheet first makes the title's ending, then takes one of two paths: with a key it fills
 * a row for each chord of the scale, otherwise it reads one symbol and lists its voicings, from
 * the general search or from one family. Both paths turn a voicing into a box through BoxOf.
 * BadChordsInput reports a request that cannot be met as typed; ChordsFault reports a search that
 * came back empty, with advice from LimitToRelax.
 */
#include "commands/chords/chord_sheet.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "commands/chords/chords_failure.h"
#include "commands/chords/chords_request.h"
#include "library/records/record_list.h"
#include "music/model/chord_symbol_tones.h"
#include "music/model/pitch_class.h"
#include "music/model/string_names.h"
#include "screen/console/cp437_glyphs.h"

namespace {

std::string ItemName(const ItemRecord& item) { return Cp437ToUtf8(NameText(item.name)); }

// Bit s of `strings` stands for string s, the lowest string being bit 0. In E A D G B E the mask
// 14 (bits 1, 2 and 3) gives "A D G".
std::string StringNotes(const WrittenTuning& tuning, unsigned strings) {
  std::string text;
  for (int s = 0; s < tuning.count; ++s)
    if ((strings >> s) & 1u)
      text += (text.empty() ? "" : " ") + SpelledNoteText(tuning.strings[static_cast<std::size_t>(s)].name);
  return text;
}

// The tones the chord needs against the strings there are.
void CheckRoom(const VoicedChord& chord, const ChosenTuning& tuning, const VoicingLimits& limits) {
  // Tones that MayOmit lets go are not counted, so the total is the smallest number of strings
  // that can carry the chord.
  int needed = 0;
  for (const VoicedTone& tone : chord.tones) needed += MayOmit(chord, tone, limits.rootless) ? 0 : 1;
  // A slash bass costs a string of its own only when it is not already a chord tone: C/E stays at
  // three notes, Am/G goes from three to four. The bass is taken relative to the root because the
  // tones are stored that way.
  if (chord.bass && std::none_of(chord.tones.begin(), chord.tones.end(), [&chord](const VoicedTone& t) {
        return SemitonesAbove(*chord.bass - chord.root, t.semitones) == 0;
      }))
    ++needed;
  if (needed > tuning.strings.count)
    throw BadChordsInput(chord.symbol + " needs " + std::to_string(needed) + " different notes, but " +
                         tuning.name + " has " + std::to_string(tuning.strings.count) + " strings" +
                         (limits.rootless ? "" : " (--rootless leaves out the root)"));
}

// Which limit, relaxed, lets the chord be played: said where none is found.
std::string LimitToRelax(const VoicedChord& chord, const ChosenTuning& tuning, const VoicingLimits& limits) {
  // Called only after a search came back empty. It may run the search twice more, and the order of
  // the trials decides which advice is given when several would help.
  VoicingLimits wider = limits;
  wider.span = limits.span + 1;
  wider.highSpan = limits.highSpan + 1;
  // The bound keeps the advice within the range of --span, which ends at 6.
  if (limits.span < 6 && !FindVoicings(chord, tuning.strings, wider).empty())
    return "--span " + std::to_string(wider.span) + " finds some";
  // Copied from `limits`, not from `wider`, so that this trial relaxes one limit alone and the
  // advice holds by itself.
  VoicingLimits rootless = limits;
  rootless.rootless = true;
  if (!limits.rootless && !FindVoicings(chord, tuning.strings, rootless).empty())
    return "--rootless finds some";
  // No search is made for a lower capo, hence the "may" in the message.
  if (limits.capo > 0) return "a lower --capo may find some";
  return "no hand of four fingers plays it in this tuning";
}

// Returns a chord or throws, so callers need not test for an unreadable symbol; `problem` carries
// the parser's reason into the message.
VoicedChord ReadChord(const std::string& symbol) {
  std::string problem;
  const std::optional<VoicedChord> chord = VoicedChordOf(symbol, problem);
  if (!chord) throw BadChordsInput("bad chord " + Quoted(symbol) + ": " + problem);
  return *chord;
}

// Matches without regard to ASCII case. A full name wins over a prefix wherever it stands in the
// list, and a prefix counts only if one name alone begins with it. The result refers into
// `library`, which must outlive it.
const ItemRecord& FindScale(const std::string& typed, const LibraryLists& library) {
  const std::string wanted = AsciiLowered(typed);
  int prefixed = 0;
  // Slots are counted from 1 up to and including scaleCount.
  for (int slot = 1; slot <= library.scaleCount; ++slot) {
    const std::string name = AsciiLowered(ItemName(library.scales[slot]));
    if (name == wanted) return library.scales[slot];
    // `prefixed` is 0 for no match, the slot for one, and -1 for several; once -1 it stays so.
    // Matches at slots 4 and 9 give 4, then -1. The loop still runs on, since a later name may
    // match in full. An empty name is kept out because every string starts with it.
    if (!wanted.empty() && name.starts_with(wanted)) prefixed = prefixed == 0 ? slot : -1;
  }
  if (prefixed > 0) return library.scales[prefixed];
  throw BadChordsInput("no scale " + Quoted(typed) + " in the library" +
                       (prefixed < 0 ? ": it begins several names" : "") +
                       ": name one, such as Major or \"Harmonic minor\"");
}

}  // namespace

// Traces each string's semitones back to the chord tone they came from, so that the note is
// spelled as the chord spells it. The three lists get one entry per string, muted ones included,
// and so share the index of voicing.frets.
ChordBox BoxOf(const VoicedChord& chord, const Voicing& voicing, std::string label, int rank) {
  ChordBox box;
  box.name = chord.symbol;
  box.label = std::move(label);
  box.rank = rank;
  box.voicing = voicing;
  for (int s = 0; s < voicing.frets.count; ++s) {
    const int semitones = voicing.semitones[static_cast<std::size_t>(s)];
    std::string note, interval;
    // A negative value marks a string without a note; its texts stay empty, and it is not a root
    // either, since only 0 is.
    if (semitones >= 0) {
      const auto tone = std::find_if(chord.tones.begin(), chord.tones.end(),
                                     [semitones](const VoicedTone& t) { return t.semitones == semitones; });
      if (tone != chord.tones.end()) {
        note = SpelledNoteText(tone->name);
        interval = tone->label;
      } else {
        note = SpelledNoteText(chord.bassName);  // a bass outside the chord (Am/G)
        interval = "bass";
      }
    }
    box.notes.push_back(note);
    box.intervals.push_back(interval);
    box.roots.push_back(semitones == 0);
  }
  return box;
}

ChordSheet BuildChordSheet(const ChordsRequest& request, const ChosenTuning& tuning,
                           const LibraryLists& library) {
  ChordSheet sheet;
  sheet.tuningName = tuning.name;
  sheet.tuning = tuning.strings;
  sheet.capo = request.limits.capo;
  sheet.leftHanded = request.leftHanded;
  // The open notes are left out when the tuning's name already is those notes. With a capo at 2,
  // Standard gives " in Standard (E A D G B E), capo 2".
  const std::string where =
      " in " + tuning.name +
      (tuning.name == TuningNotesText(tuning.strings) ? "" : " (" + TuningNotesText(tuning.strings) + ")") +
      (request.limits.capo > 0 ? ", capo " + std::to_string(request.limits.capo) : "");

  if (request.key) {
    const ItemRecord& scale = FindScale(request.scale, library);
    sheet.keyName = SpelledNoteText(request.key->name) + " " + ItemName(scale);
    sheet.title =
        "The " + std::string(request.sevenths ? "seventh chords" : "triads") + " of " + sheet.keyName + where;
    const std::vector<KeyChord> chords = ChordsOfKey(scale, *request.key, request.sevenths);
    if (chords.empty())
      throw BadChordsInput("the scale " + Quoted(ItemName(scale)) +
                           " has not seven notes: its chords are not stacked in thirds");
    for (const KeyChord& chord : chords) {
      KeyRow row;
      row.chord = chord;
      for (const FittingItem& item :
           ScalesOverChord(chord, scale, *request.key, library.scales, library.scaleCount))
        row.scales.push_back(SpelledNoteText(item.key.name) + " " + ItemName(library.scales[item.slot]));
      // A chord without tones or without a playable voicing keeps its row and just has no box, so
      // one such chord does not cost the reader the whole key.
      if (!chord.chord.tones.empty()) {
        const std::vector<Voicing> voicings = FindVoicings(chord.chord, tuning.strings, request.limits);
        if (!voicings.empty()) row.box = BoxOf(chord.chord, voicings.front(), chord.numeral, 1);
      }
      sheet.key.push_back(std::move(row));
    }
    return sheet;
  }

  const VoicedChord chord = ReadChord(request.symbol);
  // Comes before any search, so that too few strings is reported as such and not as limits to
  // relax.
  CheckRoom(chord, tuning, request.limits);
  sheet.title = chord.symbol + where;
  switch (request.family) {
    case ChordFamily::kAll: {
      const std::vector<Voicing> voicings = FindVoicings(chord, tuning.strings, request.limits);
      if (voicings.empty())
        throw ChordsFault("no playable voicing of " + chord.symbol + where +
                          " within the limits: " + LimitToRelax(chord, tuning, request.limits));
      // A limit of 0 shows everything. With 12 voicings and a limit of 8, eight boxes are made and
      // `more` becomes 4.
      const std::size_t shown = request.limit > 0
                                    ? std::min(voicings.size(), static_cast<std::size_t>(request.limit))
                                    : voicings.size();
      for (std::size_t i = 0; i < shown; ++i)
        sheet.boxes.push_back(BoxOf(chord, voicings[i], "", static_cast<int>(i) + 1));
      sheet.more = static_cast<int>(voicings.size() - shown);
      return sheet;
    }
    // These families share the code after the switch, which ends in one common loop over their
    // voicings.
    case ChordFamily::kDrop:
    case ChordFamily::kTriads:
    case ChordFamily::kCaged: break;
  }
  std::vector<FamilyVoicing> family;
  if (request.family == ChordFamily::kDrop) {
    if (chord.tones.size() != 4 || chord.bass)
      throw BadChordsInput("--drop voices a chord of four notes, but " + chord.symbol + " has " +
                           std::to_string(chord.tones.size()) + (chord.bass ? " and a bass" : ""));
    family = DropVoicings(chord, tuning.strings, request.limits, request.drop);
  } else if (request.family == ChordFamily::kTriads) {
    if (chord.tones.size() != 3 || chord.bass)
      throw BadChordsInput("--triads voices a chord of three notes, but " + chord.symbol + " has " +
                           std::to_string(chord.tones.size()) + (chord.bass ? " and a bass" : ""));
    family = TriadVoicings(chord, tuning.strings, request.limits);
  } else {
    // The open notes are compared, not the tuning's name, so the same notes under another name are
    // accepted.
    const WrittenTuning standard = TuningOfRecord(StandardTuningRecord());
    if (!SameOpenNotes(standard, tuning.strings))
      throw BadChordsInput("--caged is for the guitar in standard tuning (E A D G B E), not " + tuning.name);
    family = CagedVoicings(chord, tuning.strings, request.limits);
    // An empty result is the chord's fault here, so the check after this branch matters only to
    // the drop and triad families.
    if (family.empty()) throw BadChordsInput("--caged shapes a major or minor triad, not " + chord.symbol);
  }
  if (family.empty())
    throw ChordsFault("no playable voicing of " + chord.symbol + where +
                      " in that family within the limits: " + LimitToRelax(chord, tuning, request.limits));
  int rank = 0;
  for (const FamilyVoicing& f : family) {
    std::string label = f.label;
    // A mask of 0 means the voicing names no string set, and its label stands alone.
    if (f.strings != 0) label += ", " + StringNotes(tuning.strings, f.strings);
    sheet.boxes.push_back(BoxOf(chord, f.voicing, label, ++rank));
  }
  return sheet;
}
