/*
 * Searches a library for the scales and arpeggios that contain all the played notes, trying each
 * entry on twelve roots. Played notes and entries are compared as sets of pitch classes, so a
 * repeated note makes no difference to the match. Each match is then named for its key, spelled,
 * given the list of its unplayed notes and ranked by one sort key.
 */
#include "music/model/fitting_items.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "music/model/key_names.h"
#include "music/model/pitch_class.h"

namespace {

// The item's notes in the key, as pitch classes.
PitchClassSet ItemPitches(const ItemRecord& item, NoteIndex key) {
  return ItemPitchClasses(item).Raised(PitchClassOfNote(key));
}

// The stored intervals start at index 1 and are one more than the semitones, so 4 is the minor
// third and 5 the major. An item holding both returns false.
bool HasMinorThirdOnly(const ItemRecord& item) {
  bool minor = false;
  bool major = false;
  const int count = UsableCount(item);
  for (int k = 1; k <= count; ++k) {
    minor = minor || item.intervals[k] == 4;
    major = major || item.intervals[k] == 5;
  }
  return minor && !major;
}

}  // namespace

std::vector<FittingItem> ItemsHoldingNotes(const std::vector<GivenNote>& notes, bool firstIsBass,
                                           const ItemList& arpeggios, int arpeggioCount,
                                           const ItemList& scales, int scaleCount) {
  // Without notes there is no first note to count keys from, and an empty set would be held by
  // each item.
  if (notes.empty()) return {};
  PitchClassSet played;
  for (const GivenNote& note : notes) played.Add(PitchClassOfNote(note.pitch));
  const NoteIndex first = UsableNote(notes.front().pitch);

  struct Found {
    FittingItem item;
    int size;
    int keyOrder;
  };
  std::vector<Found> found;
  for (const ItemKind kind : {ItemKind::kArpeggio, ItemKind::kScale}) {
    const ItemList& list = kind == ItemKind::kArpeggio ? arpeggios : scales;
    const int count = kind == ItemKind::kArpeggio ? arpeggioCount : scaleCount;
    for (int slot = 1; slot <= count; ++slot) {
      // Step 0 is the first note itself. The step is kept as keyOrder, by which the sort finds the
      // item on the bass and breaks the last tie.
      for (int step = 0; step < 12; ++step) {
        const NoteIndex key = UsableNote(first + step);
        const PitchClassSet pitches = ItemPitches(list[slot], key);
        if (!pitches.HasAll(played)) continue;
        Found f{{}, pitches.Count(), step};
        f.item.kind = kind;
        f.item.slot = slot;
        const ItemRecord& item = list[slot];
        f.item.key = NameKey(key, KeyNaming{KeyPreference::kAsTyped, HasMinorThirdOnly(item), notes},
                             SpellingOf(item, kind));
        f.item.spelling = SpellItem(list[slot], kind, f.item.key);
        for (int k = 0; k < f.item.spelling.count; ++k) {
          const SpelledItemNote& note = f.item.spelling.notes[static_cast<std::size_t>(k)];
          if (!played.Has(PitchClassOfNote(note.note))) f.item.extra.push_back(note.name);
        }
        found.push_back(std::move(f));
      }
    }
  }
  // False sorts before true, so an item on the bass leads its size: with C E G A and C as bass, a
  // four-note C6 comes before Am7 whatever their slots. Kind, slot and step together differ for
  // each match, so std::sort, though not stable, gives one fixed order.
  const auto order = [firstIsBass](const Found& f) {
    const bool offBass = !(firstIsBass && f.keyOrder == 0);
    return std::make_tuple(f.size, offBass, f.item.kind == ItemKind::kScale, f.item.slot, f.keyOrder);
  };
  std::sort(found.begin(), found.end(),
            [&order](const Found& a, const Found& b) { return order(a) < order(b); });
  std::vector<FittingItem> items;
  for (Found& f : found) items.push_back(std::move(f.item));
  return items;
}
