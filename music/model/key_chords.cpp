/*
 * Builds the seven chords of a key and finds the scales that fit over one of them. ChordsOfKey
 * stacks every other scale note on each degree, has the chord namer name the stack, puts the key's
 * own spelling of the root before that name and derives the numeral from the semitones. The
 * finished symbol is parsed again to get the tones for voicing. ScalesOverChord takes such a
 * chord, searches the library with its notes and regroups the matches by how well they stay in the
 * key.
 */
#include "music/model/key_chords.h"

#include <algorithm>
#include <array>

#include "base/ascii_case.h"
#include "music/model/chord_names.h"
#include "music/model/chord_symbol_tones.h"
#include "music/model/pitch_class.h"

namespace {

constexpr std::array<const char*, 7> kNumerals{"I", "II", "III", "IV", "V", "VI", "VII"};

// The numeral and what follows it, from the chord's third, fifth and seventh
// in semitones above its root (-1 for no seventh).
std::string Numeral(int degree, int third, int fifth, int seventh, const std::string& symbolTail) {
  const std::string upper = kNumerals[static_cast<std::size_t>(degree - 1)];
  // Only a third of exactly 4 semitones keeps upper case; other distances, which unusual scales
  // can stack, take lower case like the minor third.
  const std::string numeral = third == 4 ? upper : AsciiLowered(upper);
  if (seventh < 0) {
    if (third == 3 && fifth == 6) return numeral + "°";
    if (third == 4 && fifth == 8) return numeral + "+";
    if (fifth == 7 && (third == 3 || third == 4)) return numeral;
    // Stacks outside the three usual triads borrow the ending of the chord symbol, as the seventh
    // chords below do for theirs.
    return numeral + symbolTail;
  }
  if (third == 4 && fifth == 7) return numeral + (seventh == 11 ? "maj7" : seventh == 10 ? "7" : symbolTail);
  if (third == 3 && fifth == 7)
    return numeral + (seventh == 10 ? "7" : seventh == 11 ? "(maj7)" : symbolTail);
  if (third == 3 && fifth == 6) return numeral + (seventh == 10 ? "ø7" : seventh == 9 ? "°7" : symbolTail);
  if (third == 4 && fifth == 8)
    return numeral + (seventh == 11 ? "+maj7" : seventh == 10 ? "+7" : symbolTail);
  return numeral + symbolTail;
}

int Above(NoteIndex root, NoteIndex note) { return SemitonesAbove(root, note); }

}  // namespace

std::vector<KeyChord> ChordsOfKey(const ItemRecord& scale, const SpelledKey& key, bool sevenths) {
  std::vector<KeyChord> chords;
  const ItemSpelling spelling = SpellItem(scale, ItemKind::kScale, key);
  if (spelling.count != 7) return chords;
  const int size = sevenths ? 4 : 3;
  for (int degree = 1; degree <= 7; ++degree) {
    KeyChord chord;
    chord.degree = degree;
    for (int k = 0; k < size; ++k) {
      // Every other note, wrapping past the seventh: degree 6 takes indexes 5, 0, 2 and, for the
      // seventh, 4, which in C major is A C E G.
      const SpelledItemNote& note = spelling.notes[static_cast<std::size_t>((degree - 1 + 2 * k) % 7)];
      chord.notes.push_back({note.note, note.name});
    }
    const NoteIndex root = chord.notes[0].pitch;
    const std::vector<ChordName> names = NameChords(chord.notes, true);
    // The same notes can carry names on other roots, as A C E G is also C6, so only a name on this
    // degree's root and without a slash bass will do.
    const auto named = std::find_if(names.begin(), names.end(), [root](const ChordName& name) {
      return PitchOf(name.root) == root && !name.bass;
    });
    const std::string rootText = SpelledNoteText(*chord.notes[0].typed);
    chord.symbol = named != names.end() ? named->name : rootText;
    // The cut is as long as the namer's own root, which may be spelled unlike the key's: Fdim
    // loses one letter and becomes E#dim where the key writes E#. The min keeps substr from
    // throwing when the symbol is shorter.
    const std::string tail = chord.symbol.substr(
        std::min(chord.symbol.size(),
                 SpelledNoteText(named != names.end() ? named->root : *chord.notes[0].typed).size()));
    chord.symbol = rootText + tail;
    chord.numeral = Numeral(degree, Above(root, chord.notes[1].pitch), Above(root, chord.notes[2].pitch),
                            sevenths ? Above(root, chord.notes[3].pitch) : -1, tail);
    // The message is dropped: a symbol that does not parse leaves chord.chord at its default, and
    // the degree is still listed.
    std::string problem;
    if (const std::optional<VoicedChord> voiced = VoicedChordOf(chord.symbol, problem)) chord.chord = *voiced;
    chords.push_back(std::move(chord));
  }
  return chords;
}

std::vector<FittingItem> ScalesOverChord(const KeyChord& chord, const ItemRecord& keyScale,
                                         const SpelledKey& key, const ItemList& scales, int scaleCount) {
  const ItemSpelling keyNotes = SpellItem(keyScale, ItemKind::kScale, key);
  const auto inKey = [&keyNotes](const FittingItem& item) {
    for (int i = 0; i < item.spelling.count; ++i) {
      const NoteIndex note = item.spelling.notes[static_cast<std::size_t>(i)].note;
      bool found = false;
      for (int k = 0; k < keyNotes.count; ++k)
        found = found || keyNotes.notes[static_cast<std::size_t>(k)].note == note;
      if (!found) return false;
    }
    return true;
  };
  // An arpeggio count of 0 limits the search to scales.
  ItemList noArpeggios{};
  std::vector<FittingItem> found;
  // The search tries all roots, so matches on other notes than the chord's root are dropped here.
  // A chord without notes finds nothing, and notes[0] is then not reached.
  for (FittingItem& item : ItemsHoldingNotes(chord.notes, true, noArpeggios, 0, scales, scaleCount))
    if (item.key.note == chord.notes[0].pitch) found.push_back(std::move(item));
  const auto sameNotes = [&keyNotes, &inKey](const FittingItem& item) {
    return item.spelling.count == keyNotes.count && inKey(item);
  };
  // Two stable partitions make three groups and keep the size order within each; the second starts
  // after the first group so as not to disturb it. Over Dm7 in C, D Dorian comes first, D minor
  // pentatonic next, and D natural minor, with its Bb, last.
  const auto inKeyOnly = std::stable_partition(found.begin(), found.end(), sameNotes);
  std::stable_partition(inKeyOnly, found.end(), inKey);
  return found;
}
