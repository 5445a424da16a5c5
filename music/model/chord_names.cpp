#include "music/model/chord_names.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <tuple>

#include "base/text_words.h"
#include "music/model/chord_qualities.h"
#include "music/model/key_names.h"
#include "music/model/pitch_class.h"

namespace {

// What a note above the root is in the chord: the letter it is spelled with
// (a degree 1..7 above the root) and the name of its degree.
struct Role {
  int degree = 0;  // 0: no role
  std::string label;
};

// A reading of the notes over one root: one quality row and the tensions
// over it, before it is spelled.
struct Reading {
  const ChordQuality* quality = nullptr;
  bool minorThird = false;
  std::array<Role, 12> roles;
  std::vector<const ChordTension*> tensions;
  std::string symbol;  // what follows the root: "m7b5", "7#9", "add9"
  std::vector<std::string> omitted;
  int alterations = 0;
};

// The qualities' tones, read from their rows once.
const std::vector<std::vector<ChordTone>>& QualityTones() {
  static const std::vector<std::vector<ChordTone>> tones = [] {
    std::vector<std::vector<ChordTone>> all;
    for (const ChordQuality& quality : ChordQualities()) all.push_back(ChordTonesOf(quality));
    return all;
  }();
  return tones;
}

// The symbol of a quality with its tensions: an extending quality takes
// its highest natural tension into the number (those below it go unsaid,
// as players leave them out) and writes the altered ones after; another
// adds them ("add9", "m(add9,11)").
std::string SymbolOf(const Reading& s) {
  const ChordQuality& q = *s.quality;
  int number = q.number;
  std::string written;
  std::vector<std::string> added;
  for (const ChordTension* tension : s.tensions) {
    const std::string& label = s.roles[static_cast<std::size_t>(tension->semitones)].label;
    if (q.extends && !tension->altered)
      number = std::max(number, tension->interval.number);
    else if (q.extends)
      written += label;
    else
      added.push_back(label);
  }
  std::sort(added.begin(), added.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a.substr(a.find_first_of("0123456789"))) <
           std::stoi(b.substr(b.find_first_of("0123456789")));
  });
  std::string symbol =
      std::string(q.prefix) + (number > 0 ? std::to_string(number) : "") + std::string(q.suffix) + written;
  if (!added.empty()) {
    const bool plain = symbol.empty() && added.size() == 1;
    symbol += plain ? "add" + added.front() : "(add" + Joined(added, ",") + ")";
  }
  if (std::find(s.omitted.begin(), s.omitted.end(), "3") != s.omitted.end()) symbol += "(no3)";
  return symbol;
}

// The notes as one quality over the root, or false where the quality lacks
// a tone it needs or some note is no tension over it. A tone in parentheses
// in the row may be missing, one at most; with `fifthOptional` so may the
// perfect fifth of a chord with a third (C E D: Cadd9).
bool ReadingOver(const PitchClassSet& has, const ChordQuality& quality, const std::vector<ChordTone>& tones,
                 bool fifthOptional, Reading& s) {
  // Two notes are a chord only as a power chord.
  if (has.Count() < 3 && tones.size() > 2) return false;
  s = Reading{};
  s.quality = &quality;
  s.alterations = quality.alterations;
  bool third = false;
  bool seventh = false;
  for (const ChordTone& tone : tones) {
    third = third || tone.interval.number == 3;
    seventh = seventh || tone.interval.number == 7;
  }
  for (const ChordTone& tone : tones) {
    const bool perfectFifth = tone.interval.number == 5 && tone.interval.alteration == 0;
    if (has.Has(tone.semitones)) {
      s.roles[static_cast<std::size_t>(tone.semitones)] =
          Role{LetterDegree(tone.interval), IntervalText(tone.interval)};
      if (tone.interval.number == 3 && tone.interval.alteration == -1) s.minorThird = true;
    } else if (tone.optional || (fifthOptional && perfectFifth && third)) {
      s.omitted.push_back(std::to_string(tone.interval.number));
    } else {
      return false;
    }
  }
  if (s.omitted.size() > 1) return false;
  const bool hasPerfectFifth = s.roles[7].degree == 5;
  const bool hasMajorThird = s.roles[4].degree == 3;
  for (int semitones = 0; semitones < 12; ++semitones) {
    const auto slot = static_cast<std::size_t>(semitones);
    if (!has.Has(semitones) || s.roles[slot].degree != 0) continue;
    // A power chord is its two notes; with any other it is another chord.
    if (tones.size() < 3) return false;
    const ChordTension* found = nullptr;
    for (const ChordTension& tension : ChordTensions())
      if (tension.semitones == semitones) found = &tension;
    if (found == nullptr) return false;
    // #11 and b13 stand beside a perfect fifth, #9 beside a major third:
    // without them these notes would be the fifth or the third.
    if ((semitones == 6 || semitones == 8) && !hasPerfectFifth) return false;
    if (semitones == 3 && !hasMajorThird) return false;
    // Without a seventh the sixths are written as sixths.
    std::string label = IntervalText(found->interval);
    if (!seventh && semitones == 8) label = "b6";
    if (!seventh && semitones == 9) label = "6";
    s.roles[slot] = Role{LetterDegree(found->interval), label};
    s.tensions.push_back(found);
    if (found->altered) ++s.alterations;
  }
  // An eleventh or thirteenth implies a ninth: without one the name says
  // more than was played (C E G Bb A is C13 missing its 9; C13b9 has one).
  if (quality.extends) {
    bool ninth = false;
    bool higher = false;
    for (const ChordTension* tension : s.tensions) {
      ninth = ninth || tension->interval.number == 9;
      higher = higher || (!tension->altered && tension->interval.number > 9);
    }
    if (higher && !ninth) s.omitted.push_back("9");
  }
  s.symbol = SymbolOf(s);
  return true;
}

// The quality the notes make best over one root: the fewest missing tones,
// then alterations, then tensions, then the simpler quality.
bool BestReadingOver(const PitchClassSet& has, bool fifthOptional, Reading& best) {
  bool found = false;
  const auto score = [](const Reading& s) {
    return std::make_tuple(s.omitted.size(), s.alterations, s.tensions.size(), s.quality->rank);
  };
  const std::span<const ChordQuality> qualities = ChordQualities();
  for (std::size_t i = 0; i < qualities.size(); ++i) {
    Reading reading;
    if (!ReadingOver(has, qualities[i], QualityTones()[i], fifthOptional, reading)) continue;
    if (!found || score(reading) < score(best)) best = std::move(reading);
    found = true;
  }
  return found;
}

SpelledNote Spelled(const SpelledKey& root, const Reading& reading, NoteIndex pitch) {
  const int semitones = SemitonesAbove(root.note, pitch);
  return SpellDegree(root, reading.roles[static_cast<std::size_t>(semitones)].degree, pitch);
}

// How far a reading is from a complete common chord, as players weigh it:
// each added tone (a tension on a chord that does not extend), each missing
// tone, each altered one except on a dominant seventh over its major third
// (C7b9, C7#5#9 are everyday chords) and the b9 of a suspended one, an
// eleventh over a major third (the clash books leave out), and two for a
// rare quality.
int Departures(const Reading& r) {
  const bool seventh = r.roles[10].degree == 7;
  const bool majorThird = r.roles[4].degree == 3;
  const bool suspended = r.roles[3].degree != 3 && !majorThird;  // a 4 or 2 in the third's place
  int departures = static_cast<int>(r.omitted.size()) + (r.quality->common ? 0 : 2);
  int altered = r.quality->alterations;
  for (const ChordTension* tension : r.tensions) {
    if (!r.quality->extends) ++departures;
    if (!tension->altered) continue;
    const bool dominantsOwn = seventh && (majorThird || (suspended && tension->semitones == 1));
    if (!dominantsOwn) ++altered;
  }
  if (seventh && majorThird) altered = 0;
  if (majorThird && r.roles[5].degree == 4) ++departures;
  return departures + altered;
}

struct Candidate {
  ChordName chord;
  int tensions = 0;
  int rank = 0;
  int departures = 0;  // added, altered, missing or clashing tones, a rare quality
  bool inversion = false;
  bool rootless = false;
  int rootOrder = 0;
};

// A rootless voicing keeps what makes the chord: its third (or the
// suspension in its place) and its seventh.
bool HoldsGuideTones(const Reading& r) {
  const bool seventh = r.roles[9].degree == 7 || r.roles[10].degree == 7 || r.roles[11].degree == 7;
  return seventh && std::find(r.omitted.begin(), r.omitted.end(), "3") == r.omitted.end();
}

std::vector<Candidate> Candidates(const std::vector<GivenNote>& notes, const std::vector<NoteIndex>& pitches,
                                  bool firstIsBass, bool fifthOptional, bool rootless) {
  std::vector<NoteIndex> roots = pitches;
  // Asked for, each note not played is tried as the root of a rootless
  // voicing too, after the played ones.
  if (rootless && pitches.size() >= 3)
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
      const NoteIndex note = NoteOfPitchClass(pitchClass);
      if (std::find(pitches.begin(), pitches.end(), note) == pitches.end()) roots.push_back(note);
    }
  std::vector<Candidate> found;
  for (std::size_t r = 0; r < roots.size(); ++r) {
    const NoteIndex rootPitch = roots[r];
    const bool unplayed = r >= pitches.size();
    PitchClassSet has;
    for (NoteIndex pitch : pitches) has.Add(SemitonesAbove(rootPitch, pitch));
    if (unplayed) has.Add(0);
    Reading reading;
    if (!BestReadingOver(has, fifthOptional, reading)) continue;
    if (unplayed) {
      if (!HoldsGuideTones(reading)) continue;
      // The fifth goes with the root in such a voicing, and neither is missed.
      std::erase(reading.omitted, "5");
    }

    const SpelledKey root = NameKey(rootPitch, KeyNaming{KeyPreference::kAsTyped, reading.minorThird, notes},
                                    [&reading, &pitches](const SpelledKey& key) {
                                      std::vector<SpelledNote> spelled;
                                      for (NoteIndex pitch : pitches)
                                        spelled.push_back(Spelled(key, reading, pitch));
                                      return spelled;
                                    });

    Candidate c;
    c.rootOrder = static_cast<int>(r);
    c.tensions = static_cast<int>(reading.tensions.size());
    c.rank = reading.quality->rank;
    c.departures = Departures(reading);
    c.rootless = unplayed;
    ChordName& chord = c.chord;
    chord.root = root.name;
    chord.quality = std::string(reading.quality->name);
    chord.omitted = reading.omitted;
    if (unplayed) chord.omitted.insert(chord.omitted.begin(), "1");
    chord.rootless = unplayed;
    chord.alterations = reading.alterations;
    chord.name = SpelledNoteText(root.name) + reading.symbol;
    for (NoteIndex pitch : pitches) {
      chord.notes.push_back(Spelled(root, reading, pitch));
      chord.degrees.push_back(
          reading.roles[static_cast<std::size_t>(SemitonesAbove(rootPitch, pitch))].label);
    }
    if (firstIsBass && !unplayed) {
      const NoteIndex bass = pitches.front();
      const Role& bassRole = reading.roles[static_cast<std::size_t>(SemitonesAbove(rootPitch, bass))];
      if (bass == rootPitch) {
        chord.inversion = "root position";
      } else {
        chord.inversion = bassRole.degree == 3   ? "first inversion"
                          : bassRole.degree == 5 ? "second inversion"
                          : bassRole.degree == 7 ? "third inversion"
                                                 : "";
        c.inversion = !chord.inversion.empty();
        // After the slash the bass is written as players read a bass note:
        // where the chord's spelling gives it a double sharp or flat, or an
        // accidental on a white key (B#, Fb), it takes its plain name.
        SpelledNote shown = chord.notes.front();
        const SpelledNote plain = SpellOnKeySide(bass, root);
        if (std::abs(shown.accidental) >= 2 || (shown.accidental != 0 && plain.accidental == 0))
          shown = plain;
        chord.bass = shown;
        chord.name += "/" + SpelledNoteText(shown);
      }
    }
    found.push_back(std::move(c));
  }
  return found;
}

}  // namespace

std::vector<ChordName> NameChords(const std::vector<GivenNote>& notes, bool firstIsBass, bool rootless) {
  std::vector<NoteIndex> pitches;
  for (const GivenNote& note : notes) {
    const NoteIndex pitch = UsableNote(note.pitch);
    if (std::find(pitches.begin(), pitches.end(), pitch) == pitches.end()) pitches.push_back(pitch);
  }
  if (pitches.size() < 2) return {};
  std::vector<Candidate> found = Candidates(notes, pitches, firstIsBass, false, rootless);
  if (found.empty()) found = Candidates(notes, pitches, firstIsBass, true, rootless);
  // A complete common chord over another bass is read before a reading on
  // the bass that needs added, altered or missing tones or a rare quality
  // (E G B C is Cmaj7/E, not Em(addb6)); where both are as plain, the root
  // in the bass goes first (C E G A is C6, not Am7/C).
  const auto key = [firstIsBass](const Candidate& c) {
    const bool slash = firstIsBass && c.chord.bass.has_value();
    return std::make_tuple(c.departures, slash, c.rootless, c.rank, c.tensions, slash && !c.inversion,
                           c.rootOrder);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&key](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
  std::vector<ChordName> names;
  for (Candidate& c : found) names.push_back(std::move(c.chord));
  return names;
}
