#include "music/model/spelling.h"

#include <cstdlib>
#include <utility>

#include "base/ascii_case.h"
#include "music/model/pitch_class.h"

namespace {

constexpr int kNoteCount = 12;

// Seven-note scales a smaller one is taken from, most common first; each
// family stands for its seven modes.
constexpr int kParentFamilies[][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 9, 11},  // melodic minor
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
    {0, 2, 4, 5, 7, 8, 11},  // harmonic major
};

// A semitone difference brought into -6..5, so an accidental reads as the
// smaller way round.
int Wrap(int semitones) { return PitchClassOf(semitones + 6) - 6; }

// A note's degree in the key (1..7) and how far it lies from that degree of
// the major scale; degree 0 means no note.
struct Degree {
  int degree = 0;
  int alteration = 0;
};
using Degrees = std::array<Degree, kNoteCount>;  // by semitones above the key

// A degree's accidentals are counted from the major scale's (a minor third
// is a 3 lowered once).
Degree MakeDegree(int degree, int semitones) {
  return {degree, Wrap(semitones - LETTER_SEMITONES[static_cast<std::size_t>(degree - 1)])};
}

// One letter per degree, in order: the k-th note is degree k.
bool SevenNoteDegrees(const PitchClassSet& present, Degrees& degrees) {
  if (present.Count() != 7) return false;
  int degree = 0;
  for (int s = 0; s < kNoteCount; ++s) {
    if (!present.Has(s)) continue;
    ++degree;
    const Degree d = MakeDegree(degree, s);
    if (std::abs(d.alteration) > 2) return false;
    degrees[static_cast<std::size_t>(s)] = d;
  }
  return true;
}

// The seven-note scale that holds every note with the fewest accidentals
// against the major scale; the first family wins a tie.
bool SubsetDegrees(const PitchClassSet& present, Degrees& degrees) {
  if (present.Count() >= 7) return false;
  int bestCost = -1;
  for (const auto& family : kParentFamilies) {
    for (int mode = 0; mode < 7; ++mode) {
      std::array<int, 7> parent{};
      for (int k = 0; k < 7; ++k)
        parent[static_cast<std::size_t>(k)] = PitchClassOf(family[(k + mode) % 7] - family[mode]);
      Degrees candidate{};
      int cost = 0;
      bool holds = true;
      for (int s = 0; s < kNoteCount && holds; ++s) {
        if (!present.Has(s)) continue;
        holds = false;
        for (int k = 0; k < 7; ++k) {
          if (parent[static_cast<std::size_t>(k)] != s) continue;
          candidate[static_cast<std::size_t>(s)] = MakeDegree(k + 1, s);
          cost += std::abs(candidate[static_cast<std::size_t>(s)].alteration);
          holds = true;
        }
      }
      if (holds && (bestCost < 0 || cost < bestCost)) {
        bestCost = cost;
        degrees = candidate;
      }
    }
  }
  return bestCost >= 0;
}

// Chord degrees: the third, fifth and seventh, the rest as tensions over
// them. A minor third beside a major one is the sharp ninth; a flat fifth
// beside a perfect one the sharp eleventh; a sharp fifth beside a perfect
// one the flat thirteenth; a sixth over a diminished triad without another
// seventh the diminished seventh.
Degrees ArpeggioDegrees(const PitchClassSet& present) {
  const auto has = [&present](int s) { return present.Has(s); };
  Degrees degrees{};
  const auto set = [&degrees, &has](int s, int degree) {
    if (has(s)) degrees[static_cast<std::size_t>(s)] = MakeDegree(degree, s);
  };
  set(0, 1);
  set(1, 2);
  set(2, 2);
  set(3, has(4) ? 2 : 3);
  set(4, 3);
  set(5, 4);
  set(6, has(7) ? 4 : 5);
  set(7, 5);
  set(8, has(7) ? 6 : 5);
  const bool diminishedSeventh = has(3) && has(6) && !has(7) && !has(10) && !has(11);
  set(9, diminishedSeventh ? 7 : 6);
  set(10, 7);
  set(11, 7);
  return degrees;
}

// Scales no seven-note scale holds (the symmetric ones, the blues, bebop):
// each note takes its plain name (1 b2 2 3 4 5 6 b7 7); the minor third, the
// tritone and the minor sixth take the first of b3/#2, #4/b5, #5/b6 whose
// letter no other note holds. Where both letters are held they take b3, b5
// (the blues' flat fifth between the fourth and the fifth) and #5 (the bebop
// scales' passing note), unless that letter already carries an altered note:
// the whole-half diminished scale reads Gb Ab, not Gb G#. Nine notes or more
// cannot keep letters apart: each takes its plain name, b3, #4 and b6
// among them. The rule looks at the intervals only, so the labels are the
// same in every key.
Degrees FallbackDegrees(const PitchClassSet& present) {
  Degrees degrees{};
  const auto plain = [](int s) { return LetterDegree(INTERVALS[static_cast<std::size_t>(s)].plain); };
  const auto other = [](int s) { return LetterDegree(INTERVALS[static_cast<std::size_t>(s)].other); };
  if (present.Count() >= 9) {
    for (int s = 0; s < kNoteCount; ++s)
      if (present.Has(s)) degrees[static_cast<std::size_t>(s)] = MakeDegree(plain(s), s);
    return degrees;
  }
  // The notes of two names: which is tried first (#5 before b6), and which
  // is taken where both letters are held.
  struct Choice {
    int semitones;
    bool plainFirst;
    bool plainWhereHeld;
  };
  constexpr Choice kChoices[] = {{3, true, true}, {6, true, false}, {8, false, false}};
  std::array<bool, 7> letterUsed{};
  std::array<bool, 7> letterAltered{};
  const auto take = [&](std::size_t slot, int degree, int semitones) {
    degrees[slot] = MakeDegree(degree, semitones);
    letterUsed[static_cast<std::size_t>(degree - 1)] = true;
    if (degrees[slot].alteration != 0) letterAltered[static_cast<std::size_t>(degree - 1)] = true;
  };
  for (int s = 0; s < kNoteCount; ++s) {
    const auto slot = static_cast<std::size_t>(s);
    if (present.Has(s) && INTERVALS[slot].plain == INTERVALS[slot].other) take(slot, plain(s), s);
  }
  for (const Choice& choice : kChoices) {
    const int s = choice.semitones;
    if (!present.Has(s)) continue;
    const int first = choice.plainFirst ? plain(s) : other(s);
    const int second = choice.plainFirst ? other(s) : plain(s);
    const bool firstFree = !letterUsed[static_cast<std::size_t>(first - 1)];
    const bool secondFree = !letterUsed[static_cast<std::size_t>(second - 1)];
    int degree = choice.plainWhereHeld ? plain(s) : other(s);
    if (firstFree || secondFree) {
      degree = firstFree ? first : second;
    } else if (letterAltered[static_cast<std::size_t>(degree - 1)]) {
      degree = degree == first ? second : first;
    }
    take(static_cast<std::size_t>(s), degree, s);
  }
  return degrees;
}

// Scales count degrees 1..7; chords name the second as the ninth over a third
// or a seventh, the fourth as the eleventh over a third, the sixth as the
// thirteenth beside a seventh (so a suspended triad keeps its 2 or 4).
WrittenInterval LabelInterval(const Degree& d, ItemKind kind, const PitchClassSet& present) {
  int number = d.degree;
  if (kind == ItemKind::kArpeggio) {
    const bool third = present.Has(3) || present.Has(4);
    const bool seventh = present.Has(10) || present.Has(11);
    if ((d.degree == 2 && (third || seventh)) || (d.degree == 4 && third)) number += 7;
    if (d.degree == 6 && seventh) number = 13;
  }
  return WrittenInterval{number, d.alteration};
}

}  // namespace

std::string WithAsciiAccidentals(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("\u266F") || rest.starts_with("\u266D")) {
      out += rest.starts_with("\u266F") ? '#' : 'b';
      at += std::string_view("\u266F").size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::optional<SpelledKey> ParseKeyName(std::string_view typed) {
  const std::string text = WithAsciiAccidentals(typed);
  if (text.size() > 2) return std::nullopt;
  const std::optional<SpelledNote> name = ParseNoteName(text);
  if (!name) return std::nullopt;
  return SpelledKey{PitchOf(*name), *name};
}

std::optional<SpelledNote> ParseNoteName(std::string_view typed) {
  const std::string ascii = WithAsciiAccidentals(typed);
  const std::string_view text = ascii;
  if (text.empty() || text.size() > 3) return std::nullopt;
  const char upper = AsciiUpper(text[0]);
  if (upper < 'A' || upper > 'G') return std::nullopt;
  const std::string_view rest = text.substr(1);
  if (rest != "" && rest != "#" && rest != "b" && rest != "##" && rest != "bb") return std::nullopt;
  const int accidental = rest.empty() ? 0 : (rest[0] == '#' ? 1 : -1) * static_cast<int>(rest.size());
  return SpelledNote{upper, accidental};
}

std::string SpelledNoteText(const SpelledNote& note) {
  return note.letter + AccidentalSigns(note.accidental);
}

NoteIndex PitchOf(const SpelledNote& note) {
  return NoteOfPitchClass(LETTER_SEMITONES[static_cast<std::size_t>(LetterIndex(note.letter))] +
                          note.accidental);
}

SpelledNote SpellDegree(const SpelledKey& key, int degree, NoteIndex note) {
  const int step = ((degree - 1) % 7 + 7) % 7;
  const char letter = LETTERS[(LetterIndex(key.name.letter) + step) % 7];
  const SpelledNote name{letter, Wrap(UsableNote(note) - PitchOf(SpelledNote{letter, 0}))};
  return std::abs(name.accidental) > 2 ? SpellOnKeySide(note, key) : name;
}

bool KeyUsesFlats(const SpelledKey& key) {
  return key.name.accidental < 0 || (key.name.accidental == 0 && key.name.letter == 'F');
}

SpelledNote SpellOnKeySide(NoteIndex note, const SpelledKey& key) {
  const NoteName& name = (KeyUsesFlats(key) ? FlatNames : SharpNames)[UsableNote(note)];
  return SpelledNote{name.characters[0], name.length < 2 ? 0 : (name.characters[1] == '#' ? 1 : -1)};
}

ItemFormula EngineFormula(const ItemRecord& item, ItemKind kind) {
  const PitchClassSet present = ItemPitchClasses(item);

  Degrees degrees{};
  if (kind == ItemKind::kArpeggio)
    degrees = ArpeggioDegrees(present);
  else if (!SevenNoteDegrees(present, degrees) && !SubsetDegrees(present, degrees))
    degrees = FallbackDegrees(present);

  ItemFormula formula;
  for (int s = 0; s < kNoteCount; ++s) {
    const auto slot = static_cast<std::size_t>(s);
    formula.present = present;
    if (present.Has(s)) formula.intervals[slot] = LabelInterval(degrees[slot], kind, present);
  }
  return formula;
}

ItemSpelling SpellFormula(const ItemFormula& formula, const SpelledKey& key) {
  ItemSpelling spelling;
  const int keyLetter = LetterIndex(key.name.letter);
  for (int s = 0; s < kNoteCount; ++s) {
    if (!formula.present.Has(s)) continue;
    SpelledItemNote& out = spelling.notes[static_cast<std::size_t>(spelling.count++)];
    const WrittenInterval& interval = formula.intervals[static_cast<std::size_t>(s)];
    out.code = static_cast<IntervalCode>(s + 1);
    out.note = UsableNote(key.note + s);
    const char letter = LETTERS[(keyLetter + (interval.number - 1) % 7) % 7];
    out.name = SpelledNote{letter, Wrap(out.note - PitchOf(SpelledNote{letter, 0}))};
    // A triple accidental is no spelling anyone reads; the note keeps its
    // interval and takes the key's side name.
    if (std::abs(out.name.accidental) > 2) out.name = SpellOnKeySide(out.note, key);
    out.interval = IntervalText(interval);
  }
  // A double sharp or flat on a letter another note of the item already
  // holds is written as a theorist writes it: on the next letter, without
  // the double (Eb minor blues has A, not Bbb, beside its Bb; F# bebop major
  // D, not C##, beside its C#). The note keeps its interval label.
  // A respelt note may take a letter another double stands on, so until
  // none moves (each move takes a double away, so this ends).
  for (bool moved = true; moved;) {
    moved = false;
    std::array<int, 7> onLetter{};
    for (int k = 0; k < spelling.count; ++k)
      ++onLetter[static_cast<std::size_t>(
          LetterIndex(spelling.notes[static_cast<std::size_t>(k)].name.letter))];
    for (int k = 0; k < spelling.count && !moved; ++k) {
      SpelledNote& name = spelling.notes[static_cast<std::size_t>(k)].name;
      if (std::abs(name.accidental) != 2 || onLetter[static_cast<std::size_t>(LetterIndex(name.letter))] < 2)
        continue;
      const int step = name.accidental > 0 ? 1 : 6;  // the letter above, or below
      const char letter = LETTERS[(LetterIndex(name.letter) + step) % 7];
      name = SpelledNote{letter, Wrap(PitchOf(name) - PitchOf(SpelledNote{letter, 0}))};
      moved = true;
    }
  }
  return spelling;
}

ItemSpelling SpellItem(const ItemRecord& item, ItemKind kind, const SpelledKey& key) {
  return SpellFormula(EngineFormula(item, kind), key);
}

SpelledNote SpellInItem(const ItemSpelling& spelling, NoteIndex note, const SpelledKey& key) {
  for (int k = 0; k < spelling.count; ++k)
    if (spelling.notes[static_cast<std::size_t>(k)].note == note)
      return spelling.notes[static_cast<std::size_t>(k)].name;
  return SpellOnKeySide(note, key);
}
