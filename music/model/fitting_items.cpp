#include "music/model/fitting_items.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "music/model/key_names.h"

namespace {

using PitchSet = std::array<bool, 13>;  // by NoteIndex, 1..12

PitchSet ItemPitches(const ItemRecord& item, NoteIndex key) {
  PitchSet pitches{};
  const int count = UsableCount(item);
  for (int k = 1; k <= count; ++k)
    if (IsIntervalCode(item.intervals[k]))
      pitches[static_cast<std::size_t>(UsableNote(key + item.intervals[k] - 1))] = true;
  return pitches;
}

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

int Size(const PitchSet& pitches) {
  return static_cast<int>(std::count(pitches.begin(), pitches.end(), true));
}

}  // namespace

std::vector<FittingItem> ItemsHoldingNotes(const std::vector<GivenNote>& notes, bool firstIsBass,
                                           const ItemList& arpeggios, int arpeggioCount,
                                           const ItemList& scales, int scaleCount) {
  if (notes.empty()) return {};
  PitchSet played{};
  for (const GivenNote& note : notes) played[static_cast<std::size_t>(UsableNote(note.pitch))] = true;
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
      for (int step = 0; step < 12; ++step) {
        const NoteIndex key = UsableNote(first + step);
        const PitchSet pitches = ItemPitches(list[slot], key);
        bool holds = true;
        for (std::size_t p = 1; p <= 12; ++p) holds = holds && (!played[p] || pitches[p]);
        if (!holds) continue;
        Found f{{}, Size(pitches), step};
        f.item.kind = kind;
        f.item.slot = slot;
        const ItemRecord& item = list[slot];
        f.item.key = NameKey(key, KeyNaming{KeyPreference::kAsTyped, HasMinorThirdOnly(item), notes},
                             SpellingOf(item, kind));
        f.item.spelling = SpellItem(list[slot], kind, f.item.key);
        for (int k = 0; k < f.item.spelling.count; ++k) {
          const SpelledItemNote& note = f.item.spelling.notes[static_cast<std::size_t>(k)];
          if (!played[static_cast<std::size_t>(note.note)]) f.item.extra.push_back(note.name);
        }
        found.push_back(std::move(f));
      }
    }
  }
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
