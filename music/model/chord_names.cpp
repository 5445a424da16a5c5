#include "music/model/chord_names.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <tuple>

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

using Present = std::array<bool, 12>;  // by semitones above the root

// The chord the notes make over one root as one quality row and the
// tensions over it, before it is spelled.
struct Shape {
  const ChordQuality* quality = nullptr;
  bool minorThird = false;
  std::array<Role, 12> roles;
  std::vector<const ChordTension*> tensions;
  std::string symbol;  // what follows the root: "m7b5", "7#9", "add9"
  std::vector<std::string> omitted;
  int alterations = 0;
};

std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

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
std::string SymbolOf(const Shape& s) {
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
bool ShapeOver(const Present& has, const ChordQuality& quality, const std::vector<ChordTone>& tones,
               bool fifthOptional, Shape& s) {
  const auto at = [&has](int semitones) { return has[static_cast<std::size_t>(semitones)]; };
  // Two notes are a chord only as a power chord.
  if (std::count(has.begin(), has.end(), true) < 3 && tones.size() > 2) return false;
  s = Shape{};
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
    if (at(tone.semitones)) {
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
    if (!has[slot] || s.roles[slot].degree != 0) continue;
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
  s.symbol = SymbolOf(s);
  return true;
}

// The quality the notes make best over one root: the fewest missing tones,
// then alterations, then tensions, then the simpler quality.
bool BestShapeOver(const Present& has, bool fifthOptional, Shape& best) {
  bool found = false;
  const auto score = [](const Shape& s) {
    return std::make_tuple(s.omitted.size(), s.alterations, s.tensions.size(), s.quality->rank);
  };
  const std::span<const ChordQuality> qualities = ChordQualities();
  for (std::size_t i = 0; i < qualities.size(); ++i) {
    Shape shape;
    if (!ShapeOver(has, qualities[i], QualityTones()[i], fifthOptional, shape)) continue;
    if (!found || score(shape) < score(best)) best = std::move(shape);
    found = true;
  }
  return found;
}

SpelledNote Spelled(const SpelledKey& root, const Shape& shape, NoteIndex pitch) {
  const int semitones = SemitonesAbove(root.note, pitch);
  return SpellDegree(root, shape.roles[static_cast<std::size_t>(semitones)].degree, pitch);
}

struct Candidate {
  ChordName chord;
  int tensions = 0;
  int rank = 0;
  bool inversion = false;
  int rootOrder = 0;
};

std::vector<Candidate> Candidates(const std::vector<GivenNote>& notes, const std::vector<NoteIndex>& pitches,
                                  bool firstIsBass, bool fifthOptional) {
  std::vector<Candidate> found;
  for (std::size_t r = 0; r < pitches.size(); ++r) {
    const NoteIndex rootPitch = pitches[r];
    Present has{};
    for (NoteIndex pitch : pitches) has[static_cast<std::size_t>(SemitonesAbove(rootPitch, pitch))] = true;
    Shape shape;
    if (!BestShapeOver(has, fifthOptional, shape)) continue;

    const SpelledKey root = NameKey(rootPitch, KeyNaming{KeyPreference::kAsTyped, shape.minorThird, notes},
                                    [&shape, &pitches](const SpelledKey& key) {
                                      std::vector<SpelledNote> spelled;
                                      for (NoteIndex pitch : pitches)
                                        spelled.push_back(Spelled(key, shape, pitch));
                                      return spelled;
                                    });

    Candidate c;
    c.rootOrder = static_cast<int>(r);
    c.tensions = static_cast<int>(shape.tensions.size());
    c.rank = shape.quality->rank;
    ChordName& chord = c.chord;
    chord.root = root.name;
    chord.quality = std::string(shape.quality->name);
    chord.omitted = shape.omitted;
    chord.alterations = shape.alterations;
    chord.name = SpelledNoteText(root.name) + shape.symbol;
    for (NoteIndex pitch : pitches) {
      chord.notes.push_back(Spelled(root, shape, pitch));
      chord.degrees.push_back(shape.roles[static_cast<std::size_t>(SemitonesAbove(rootPitch, pitch))].label);
    }
    if (firstIsBass) {
      const NoteIndex bass = pitches.front();
      const Role& bassRole = shape.roles[static_cast<std::size_t>(SemitonesAbove(rootPitch, bass))];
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

std::vector<ChordName> NameChords(const std::vector<GivenNote>& notes, bool firstIsBass) {
  std::vector<NoteIndex> pitches;
  for (const GivenNote& note : notes) {
    const NoteIndex pitch = UsableNote(note.pitch);
    if (std::find(pitches.begin(), pitches.end(), pitch) == pitches.end()) pitches.push_back(pitch);
  }
  if (pitches.size() < 2) return {};
  std::vector<Candidate> found = Candidates(notes, pitches, firstIsBass, false);
  if (found.empty()) found = Candidates(notes, pitches, firstIsBass, true);
  const auto key = [firstIsBass](const Candidate& c) {
    const bool slash = firstIsBass && c.chord.bass.has_value();
    return std::make_tuple(slash, c.chord.alterations + static_cast<int>(c.chord.omitted.size()), c.rank,
                           c.tensions, slash && !c.inversion, c.rootOrder);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&key](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
  std::vector<ChordName> names;
  for (Candidate& c : found) names.push_back(std::move(c.chord));
  return names;
}
