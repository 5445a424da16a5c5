#include "music/model/chord_names.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

#include "music/model/root_spelling.h"

namespace {

enum class Third { kMajor, kMinor, kSus4, kSus2, kNone };
enum class Fifth { kPerfect, kFlat, kSharp, kNone };
enum class Seventh { kMinor, kMajor, kDiminished, kNone };

// What a note above the root is in the chord: the letter it is spelled with
// (a degree 1..7 above the root) and the name of its degree.
struct Role {
  int degree = 0;  // 0: no role, the root names no chord
  std::string label;
};

// A tension over the chord, in the order a symbol writes them.
struct Tension {
  int semitones;
  int degree;
  const char* label;
  bool altered;
};
constexpr Tension kTensions[] = {
    {1, 2, "b9", true},  {2, 2, "9", false},  {3, 2, "#9", true},
    {5, 4, "11", false}, {6, 4, "#11", true}, {8, 6, "b13", true},
};

// The qualities from simplest to least simple: a tie in the ranking goes to
// the one higher here. Seventh chords come before the sixth chords that hold
// the same notes, as the seventh chord is the one the sixth is heard as.
constexpr const char* kQualities[] = {
    "major",
    "minor",
    "suspended fourth",
    "suspended second",
    "diminished",
    "augmented",
    "dominant seventh",
    "minor seventh",
    "major seventh",
    "half-diminished seventh",
    "diminished seventh",
    "major sixth",
    "minor sixth",
    "minor major seventh",
    "augmented seventh",
    "augmented major seventh",
    "diminished major seventh",
    "dominant seventh suspended fourth",
    "dominant seventh suspended second",
    "major seventh suspended fourth",
    "major seventh suspended second",
    "sixth suspended fourth",
    "sixth suspended second",
};

int QualityRank(const std::string& quality) {
  for (std::size_t i = 0; i < std::size(kQualities); ++i)
    if (quality == kQualities[i]) return static_cast<int>(i);
  return static_cast<int>(std::size(kQualities));
}

using Present = std::array<bool, 12>;  // by semitones above the root

// The chord the notes make over one root, before it is spelled.
struct Shape {
  Third third = Third::kNone;
  Fifth fifth = Fifth::kNone;
  Seventh seventh = Seventh::kNone;
  bool sixth = false;
  std::array<Role, 12> roles;
  std::vector<const Tension*> tensions;
  std::string quality;
  std::string symbol;  // what follows the root: "m7b5", "7#9", "add9"
  std::vector<std::string> omitted;
  int alterations = 0;
};

std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

// The symbol's stem: a prefix, the number of the highest chord note (7 for
// a seventh chord, raised to 9, 11 or 13 by the natural tensions), and a
// suffix; `grows` where the natural tensions raise the number.
struct Stem {
  const char* quality;
  const char* prefix;
  int number;
  const char* suffix;
  bool grows;
};

Stem ChooseStem(const Shape& s) {
  const bool minor7 = s.seventh == Seventh::kMinor;
  const bool major7 = s.seventh == Seventh::kMajor;
  switch (s.third) {
    case Third::kMajor:
      if (s.fifth == Fifth::kSharp) {
        if (minor7) return {"augmented seventh", "", 7, "#5", true};
        if (major7) return {"augmented major seventh", "maj", 7, "#5", true};
        return {"augmented", "aug", 0, "", false};
      }
      if (minor7) return {"dominant seventh", "", 7, s.fifth == Fifth::kFlat ? "b5" : "", true};
      if (major7) return {"major seventh", "maj", 7, s.fifth == Fifth::kFlat ? "b5" : "", true};
      if (s.sixth) return {"major sixth", "", 6, s.fifth == Fifth::kFlat ? "b5" : "", false};
      return {"major", "", 0, s.fifth == Fifth::kFlat ? "(b5)" : "", false};
    case Third::kMinor:
      if (s.fifth == Fifth::kFlat) {
        if (minor7) return {"half-diminished seventh", "m", 7, "b5", true};
        if (s.seventh == Seventh::kDiminished) return {"diminished seventh", "dim", 7, "", false};
        if (major7) return {"diminished major seventh", "dim(maj7)", 0, "", false};
        return {"diminished", "dim", 0, "", false};
      }
      if (minor7) return {"minor seventh", "m", 7, "", true};
      if (major7) return {"minor major seventh", "m(maj", 7, ")", true};
      if (s.sixth) return {"minor sixth", "m", 6, "", false};
      return {"minor", "m", 0, "", false};
    case Third::kSus4:
    case Third::kSus2: {
      const bool fourth = s.third == Third::kSus4;
      const char* sus = fourth ? "sus4" : "sus2";
      if (minor7)
        return {fourth ? "dominant seventh suspended fourth" : "dominant seventh suspended second", "", 7,
                sus, true};
      if (major7)
        return {fourth ? "major seventh suspended fourth" : "major seventh suspended second", "maj", 7, sus,
                true};
      if (s.sixth) return {fourth ? "sixth suspended fourth" : "sixth suspended second", "", 6, sus, false};
      return {fourth ? "suspended fourth" : "suspended second", sus, 0, "", false};
    }
    case Third::kNone: break;
  }
  return {major7 ? "major seventh" : "dominant seventh", major7 ? "maj" : "", 7, "", true};
}

// The roles of the notes over one root, or false where some note has none
// or the chord lacks what its name needs: a fifth, unless a third and a
// seventh are there (C E Bb is C7), or with `thirdOnly` a third alone;
// a suspended chord its fifth; a chord without a third or a suspension
// its fifth and a seventh.
bool ShapeOver(const Present& has, bool thirdOnly, Shape& s) {
  const auto at = [&has](int semitones) { return has[static_cast<std::size_t>(semitones)]; };
  const auto role = [&s](int semitones, int degree, std::string label) {
    s.roles[static_cast<std::size_t>(semitones)] = Role{degree, std::move(label)};
  };
  if (at(10) && at(11)) return false;
  role(0, 1, "1");
  s.third = at(4)   ? Third::kMajor
            : at(3) ? Third::kMinor
            : at(5) ? Third::kSus4
            : at(2) ? Third::kSus2
                    : Third::kNone;
  const bool triadThird = s.third == Third::kMajor || s.third == Third::kMinor;
  s.fifth = at(7)                               ? Fifth::kPerfect
            : at(6) && triadThird               ? Fifth::kFlat
            : at(8) && s.third == Third::kMajor ? Fifth::kSharp
                                                : Fifth::kNone;
  s.seventh = at(10)                                                         ? Seventh::kMinor
              : at(11)                                                       ? Seventh::kMajor
              : s.third == Third::kMinor && s.fifth == Fifth::kFlat && at(9) ? Seventh::kDiminished
                                                                             : Seventh::kNone;
  const bool seventh = s.seventh != Seventh::kNone;
  s.sixth = at(9) && s.seventh != Seventh::kDiminished;

  if (s.fifth == Fifth::kNone && !(triadThird && (seventh || thirdOnly))) return false;
  if (s.third == Third::kNone && (s.fifth != Fifth::kPerfect || !seventh)) return false;
  if ((s.third == Third::kSus4 || s.third == Third::kSus2) && s.fifth != Fifth::kPerfect) return false;

  switch (s.third) {
    case Third::kMajor: role(4, 3, "3"); break;
    case Third::kMinor: role(3, 3, "b3"); break;
    case Third::kSus4: role(5, 4, "4"); break;
    case Third::kSus2: role(2, 2, "2"); break;
    case Third::kNone: break;
  }
  switch (s.fifth) {
    case Fifth::kPerfect: role(7, 5, "5"); break;
    case Fifth::kFlat: role(6, 5, "b5"); break;
    case Fifth::kSharp: role(8, 5, "#5"); break;
    case Fifth::kNone: break;
  }
  switch (s.seventh) {
    case Seventh::kMinor: role(10, 7, "b7"); break;
    case Seventh::kMajor: role(11, 7, "7"); break;
    case Seventh::kDiminished: role(9, 7, "bb7"); break;
    case Seventh::kNone: break;
  }
  if (s.sixth) role(9, 6, seventh ? "13" : "6");
  for (const Tension& tension : kTensions) {
    const auto slot = static_cast<std::size_t>(tension.semitones);
    if (!has[slot] || s.roles[slot].degree != 0) continue;
    // b13 and #11 stand beside a perfect fifth; without one these notes
    // would be the fifth, and a chord that has another fifth names them not.
    if ((tension.semitones == 6 || tension.semitones == 8) && s.fifth != Fifth::kPerfect) return false;
    const bool sixthDegree = tension.semitones == 8;
    role(tension.semitones, tension.degree, sixthDegree && !seventh ? "b6" : tension.label);
    s.tensions.push_back(&tension);
    if (tension.altered) ++s.alterations;
  }
  for (std::size_t i = 0; i < has.size(); ++i)
    if (has[i] && s.roles[i].degree == 0) return false;

  if (s.third == Third::kMajor && s.fifth == Fifth::kFlat) ++s.alterations;
  if (s.fifth == Fifth::kNone) s.omitted.push_back("5");
  if (s.third == Third::kNone) s.omitted.push_back("3");

  const Stem stem = ChooseStem(s);
  s.quality = stem.quality;
  std::vector<std::string> added;  // tensions written as additions
  std::string written;             // altered tensions written after the number
  int number = stem.number;
  if (stem.grows) {
    // The highest natural tension names the chord; those below it go
    // unsaid, as players leave them out.
    for (const Tension* tension : s.tensions)
      if (!tension->altered) number = std::max(number, tension->semitones == 2 ? 9 : 11);
    if (s.sixth) number = 13;
    for (const Tension* tension : s.tensions)
      if (tension->altered) written += tension->label;
  } else {
    // A 6/9 takes its ninth into the number; other tensions, and a sixth
    // beside no 6 in the stem, are added.
    bool sixNine = false;
    if (stem.number == 6 && (s.third == Third::kMajor || s.third == Third::kMinor))
      for (const Tension* tension : s.tensions) sixNine = sixNine || tension->semitones == 2;
    if (s.sixth && stem.number != 6) added.push_back(s.roles[9].label);
    for (const Tension* tension : s.tensions)
      if (!(sixNine && tension->semitones == 2))
        added.push_back(s.roles[static_cast<std::size_t>(tension->semitones)].label);
    if (sixNine) written = "/9";
  }
  std::sort(added.begin(), added.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a.substr(a.find_first_of("0123456789"))) <
           std::stoi(b.substr(b.find_first_of("0123456789")));
  });
  s.symbol = std::string(stem.prefix) + (number > 0 ? std::to_string(number) : "");
  if (number == 6)
    s.symbol += written + stem.suffix;
  else
    s.symbol += stem.suffix + written;
  if (!added.empty()) {
    const bool plain = s.symbol.empty() && added.size() == 1;
    s.symbol += plain ? "add" + added.front() : "(add" + Joined(added, ",") + ")";
  }
  if (s.third == Third::kNone) s.symbol += "(no3)";
  return true;
}

SpelledNote Spelled(const SpelledKey& root, const Shape& shape, NoteIndex pitch) {
  const int semitones = ((pitch - root.note) % 12 + 12) % 12;
  return SpellDegree(root, shape.roles[static_cast<std::size_t>(semitones)].degree, pitch);
}

struct Candidate {
  ChordName chord;
  int tensions = 0;
  bool inversion = false;
  int rootOrder = 0;
};

std::vector<Candidate> Candidates(const std::vector<GivenNote>& notes, const std::vector<NoteIndex>& pitches,
                                  bool firstIsBass, bool thirdOnly) {
  std::vector<Candidate> found;
  for (std::size_t r = 0; r < pitches.size(); ++r) {
    const NoteIndex rootPitch = pitches[r];
    Present has{};
    for (NoteIndex pitch : pitches)
      has[static_cast<std::size_t>(((pitch - rootPitch) % 12 + 12) % 12)] = true;
    Shape shape;
    if (!ShapeOver(has, thirdOnly, shape)) continue;

    const SpelledKey root = ChooseRootSpelling(rootPitch, shape.third == Third::kMinor, notes,
                                               [&shape, &pitches](const SpelledKey& key) {
                                                 std::vector<SpelledNote> spelled;
                                                 for (NoteIndex pitch : pitches)
                                                   spelled.push_back(Spelled(key, shape, pitch));
                                                 return spelled;
                                               });

    Candidate c;
    c.rootOrder = static_cast<int>(r);
    c.tensions = static_cast<int>(shape.tensions.size());
    ChordName& chord = c.chord;
    chord.root = root.name;
    chord.quality = shape.quality;
    chord.omitted = shape.omitted;
    chord.alterations = shape.alterations;
    chord.name = SpelledNoteText(root.name) + shape.symbol;
    for (NoteIndex pitch : pitches) {
      chord.notes.push_back(Spelled(root, shape, pitch));
      chord.degrees.push_back(
          shape.roles[static_cast<std::size_t>(((pitch - rootPitch) % 12 + 12) % 12)].label);
    }
    if (firstIsBass) {
      const NoteIndex bass = pitches.front();
      const Role& bassRole = shape.roles[static_cast<std::size_t>(((bass - rootPitch) % 12 + 12) % 12)];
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
  if (pitches.size() < 3) return {};
  std::vector<Candidate> found = Candidates(notes, pitches, firstIsBass, false);
  if (found.empty()) found = Candidates(notes, pitches, firstIsBass, true);
  const auto key = [firstIsBass](const Candidate& c) {
    const bool slash = firstIsBass && c.chord.bass.has_value();
    return std::make_tuple(slash, c.chord.alterations + static_cast<int>(c.chord.omitted.size()),
                           QualityRank(c.chord.quality), c.tensions, slash && !c.inversion, c.rootOrder);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&key](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
  std::vector<ChordName> names;
  for (Candidate& c : found) names.push_back(std::move(c.chord));
  return names;
}
