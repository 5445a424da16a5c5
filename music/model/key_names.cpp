/*
 * Settles a key's spelling by trial: the item is spelled from the preferred table's name, and the
 * other table is tried when a double accidental turns up. Where both names need one, the preferred
 * name stands.
 */
#include "music/model/key_names.h"

#include <cstdlib>

namespace {

SpelledKey FromTable(const NoteNameTable& names, NoteIndex note) {
  // Folding the note into 1..12 first keeps the checked table index from throwing.
  const auto parsed = ParseKeyName(NoteNameText(names[UsableNote(note)]));
  return parsed ? *parsed : SpelledKey{};
}

bool HasDoubleAccidental(const ItemRecord& item, ItemKind kind, const SpelledKey& key) {
  const ItemSpelling spelling = SpellItem(item, kind, key);
  for (int k = 0; k < spelling.count; ++k)
    if (std::abs(spelling.notes[static_cast<std::size_t>(k)].name.accidental) >= 2) return true;
  return false;
}

}  // namespace

SpelledKey KeyNameFor(NoteIndex note, bool flats, const ItemRecord& item, ItemKind kind) {
  const SpelledKey chosen = FromTable(flats ? FlatNames : SharpNames, note);
  if (!HasDoubleAccidental(item, kind, chosen)) return chosen;
  const SpelledKey other = FromTable(flats ? SharpNames : FlatNames, note);
  return HasDoubleAccidental(item, kind, other) ? chosen : other;
}
