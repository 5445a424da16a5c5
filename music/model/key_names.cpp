#include "music/model/key_names.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "music/model/pitch_class.h"

namespace {

// Index 0 = C. Of two enharmonic keys the one with fewer accidentals; the
// tie of six (F# and Gb major, D# and Eb minor) goes to the one players
// write more often.
constexpr const char* kMajorRoots[12] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr const char* kMinorRoots[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};

bool HasDouble(const std::vector<SpelledNote>& spelled) {
  for (const SpelledNote& note : spelled)
    if (std::abs(note.accidental) >= 2) return true;
  return false;
}

int KeptAsTyped(const std::vector<SpelledNote>& spelled, const std::vector<GivenNote>& notes) {
  int kept = 0;
  for (const GivenNote& note : notes)
    if (note.typed && std::any_of(spelled.begin(), spelled.end(), [&note](const SpelledNote& name) {
          return name.letter == note.typed->letter && name.accidental == note.typed->accidental;
        }))
      ++kept;
  return kept;
}

SpelledNote FromTable(const NoteNameTable& names, NoteIndex note) {
  const std::optional<SpelledNote> parsed = ParseNoteName(NoteNameText(names[UsableNote(note)]));
  return parsed ? *parsed : SpelledNote{};
}

// The other name of the same pitch: the sharp name of a flat, the flat of a
// sharp, the table's name of anything else (B# is C).
SpelledNote Enharmonic(NoteIndex pitch, const SpelledNote& name) {
  const SpelledNote sharp = FromTable(SharpNames, pitch);
  const SpelledNote flat = FromTable(FlatNames, pitch);
  if (name.letter == sharp.letter && name.accidental == sharp.accidental) return flat;
  return sharp;
}

}  // namespace

SpelledNote PreferredKeyName(NoteIndex pitch, KeyPreference preference, bool minorThird) {
  const NoteIndex note = UsableNote(pitch);
  switch (preference) {
    case KeyPreference::kSharps: return FromTable(SharpNames, note);
    case KeyPreference::kFlats: return FromTable(FlatNames, note);
    case KeyPreference::kAsTyped:
    case KeyPreference::kFewestAccidentals: break;
  }
  const auto index = static_cast<std::size_t>(PitchClassOfNote(note));
  return *ParseNoteName(minorThird ? kMinorRoots[index] : kMajorRoots[index]);
}

SpelledKey NameKey(NoteIndex pitch, const KeyNaming& naming, const SpellOnRoot& spell) {
  const NoteIndex note = UsableNote(pitch);
  const SpelledKey preferred{note, PreferredKeyName(note, naming.preference, naming.minorThird)};
  switch (naming.preference) {
    case KeyPreference::kFewestAccidentals: return preferred;
    case KeyPreference::kAsTyped: {
      for (const GivenNote& given : naming.typed)
        if (given.typed && PitchOf(*given.typed) == note) {
          // The typed name, unless it needs a double sharp or flat or its
          // other name keeps more of the typed notes as typed (typed
          // C Eb G# Bb over Ab: Ab C Eb Bb, not G# B# D# A#).
          const SpelledKey typed{note, *given.typed};
          const SpelledKey other{note, Enharmonic(note, typed.name)};
          const std::vector<SpelledNote> asTyped = spell(typed);
          const std::vector<SpelledNote> asOther = spell(other);
          if (HasDouble(asTyped)) break;
          if (!HasDouble(asOther) && KeptAsTyped(asOther, naming.typed) > KeptAsTyped(asTyped, naming.typed))
            return other;
          return typed;
        }
      // Where the root was not typed, or its typed name needs a double sharp
      // or flat, of its two names the one without a double, then the one
      // that keeps more of the notes as typed (typed D# G A# is read as
      // Eb G Bb; Gb Bb Db in Ab Dorian, not G#), then the signature's.
      if (std::none_of(naming.typed.begin(), naming.typed.end(),
                       [](const GivenNote& given) { return given.typed.has_value(); }))
        return preferred;
      const SpelledKey other{note, Enharmonic(note, preferred.name)};
      const auto score = [&](const SpelledKey& key) {
        const std::vector<SpelledNote> spelled = spell(key);
        return std::make_pair(HasDouble(spelled), -KeptAsTyped(spelled, naming.typed));
      };
      return score(other) < score(preferred) ? other : preferred;
    }
    case KeyPreference::kSharps:
    case KeyPreference::kFlats: break;
  }
  if (!HasDouble(spell(preferred))) return preferred;
  const SpelledKey other{note, Enharmonic(note, preferred.name)};
  return HasDouble(spell(other)) ? preferred : other;
}

SpellOnRoot SpellingOf(const ItemRecord& item, ItemKind kind) {
  return [&item, kind](const SpelledKey& key) {
    const ItemSpelling spelling = SpellItem(item, kind, key);
    std::vector<SpelledNote> spelled;
    for (int k = 0; k < spelling.count; ++k)
      spelled.push_back(spelling.notes[static_cast<std::size_t>(k)].name);
    return spelled;
  };
}

SpelledKey KeyNameFor(NoteIndex note, bool flats, const ItemRecord& item, ItemKind kind) {
  return NameKey(note, KeyNaming{flats ? KeyPreference::kFlats : KeyPreference::kSharps, false, {}},
                 SpellingOf(item, kind));
}
