/*
 * Builds a chord's tones from an arpeggio's formula and decides which tones a voicing may leave
 * out. VoicedChordOfArpeggio takes each role from the degree number, and MayOmit weighs that role
 * with the semitones, so a change to the roles also changes what may be omitted.
 */
#include "music/model/voiced_chord.h"

#include <algorithm>

#include "music/model/pitch_class.h"

bool HasRole(const VoicedChord& chord, ToneRole role) {
  return std::any_of(chord.tones.begin(), chord.tones.end(),
                     [role](const VoicedTone& tone) { return tone.role == role; });
}

bool MayOmit(const VoicedChord& chord, const VoicedTone& tone, bool rootless) {
  switch (tone.role) {
    case ToneRole::kRoot: return rootless;
    case ToneRole::kFifth: {
      // Beside a #11 or a b13 the fifth stays, or the tension is heard as the fifth.
      const bool tensionOnFifth =
          std::any_of(chord.tones.begin(), chord.tones.end(), [](const VoicedTone& t) {
            return t.role == ToneRole::kExtension && (t.semitones == 6 || t.semitones == 8);
          });
      // Only the perfect fifth may go; a b5 or #5 stays. A sixth gets the role kExtension below,
      // so a sixth chord has no kSeventh and keeps its fifth.
      return tone.semitones == 7 && !tensionOnFifth && HasRole(chord, ToneRole::kThird) &&
             HasRole(chord, ToneRole::kSeventh);
    }
    case ToneRole::kExtension: {
      // A natural 9 (2) or 11 (5) under a 13 (9) or, for the 9, an 11.
      if (!HasRole(chord, ToneRole::kSeventh)) return false;
      const auto has = [&chord](int semitones) {
        return std::any_of(chord.tones.begin(), chord.tones.end(), [semitones](const VoicedTone& t) {
          return t.role == ToneRole::kExtension && t.semitones == semitones;
        });
      };
      if (tone.semitones == 2) return has(5) || has(9);
      if (tone.semitones == 5) return has(9);
      return false;
    }
    case ToneRole::kThird:
    case ToneRole::kSuspension:
    case ToneRole::kSeventh: return false;
  }
  return false;
}

VoicedChord VoicedChordOfArpeggio(const ItemRecord& arpeggio, const SpelledKey& root) {
  VoicedChord chord;
  chord.root = root.note;
  const ItemFormula formula = EngineFormula(arpeggio, ItemKind::kArpeggio);
  const ItemSpelling spelling = SpellFormula(formula, root);
  // Semitones 0 5 7 10 hold no third, so the 4 is a suspension; in 0 2 4 7 the third is there and
  // the 2 is an extension.
  const bool suspended = !formula.present.Has(3) && !formula.present.Has(4);
  // The rising order matters: voicing_families.cpp takes a tone's index as its inversion and
  // expects a triad's third and fifth at 1 and 2.
  for (int semitones = 0; semitones < 12; ++semitones) {
    const auto at = static_cast<std::size_t>(semitones);
    if (!formula.present.Has(semitones)) continue;
    const WrittenInterval& interval = formula.intervals[at];
    ToneRole role = ToneRole::kExtension;
    switch (interval.number) {
      case 1: role = ToneRole::kRoot; break;
      case 3: role = ToneRole::kThird; break;
      case 2:
      case 4: role = suspended ? ToneRole::kSuspension : ToneRole::kExtension; break;
      case 5: role = ToneRole::kFifth; break;
      case 7: role = ToneRole::kSeventh; break;
      default: break;
    }
    chord.tones.push_back(
        {semitones, role, IntervalText(interval),
         SpellInItem(spelling, NoteOfPitchClass(PitchClassOfNote(root.note) + semitones), root)});
  }
  return chord;
}
