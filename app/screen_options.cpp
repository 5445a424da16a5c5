/*
 * Connects the screen's options to the main loop's state: stepping through the positions on the
 * neck, naming the keys, cycling the markers and preparing the diagram. Positions are not stored;
 * they are found anew from the current item, key and tuning whenever needed, and the state keeps
 * only a number. That number is 0 for the whole neck, counts from 1 for a position and is negative
 * after a refusal.
 */
#include "app/screen_options.h"

#include <algorithm>
#include <string>

#include "music/model/key_names.h"
#include "music/model/positions.h"

namespace {

// Entry 2 alone decides, so this relies on a table being wholly flat or wholly sharp.
bool UsesFlatNames(const NoteNameTable& names) {
  return NoteNameText(names[2]) == NoteNameText(FlatNames[2]);
}

ItemKind KindOf(const AppState& state) {
  return state.currentIsArpeggio ? ItemKind::kArpeggio : ItemKind::kScale;
}

// Dereferences options.positions, so the option must be set. DiagramFor tests it first;
// StepPosition leaves that to its caller.
PositionsFound PositionsOf(const AppState& state) {
  return FindPositions(ItemInKeyOf(state.currentItem, UsableNote(state.keySequence[1])),
                       OpenStringsOf(state.currentTuning), *state.options.positions);
}

}  // namespace

void StepPosition(AppState& state, int step) {
  const PositionsFound found = PositionsOf(state);
  const int count = static_cast<int>(found.positions.size());
  if (count == 0) {
    state.position = kPositionsRefused;  // the notes line says why
    return;
  }
  // Saved only when setting out from the whole neck or a refusal. Saving at a position would
  // replace the user's fret with that position's.
  if (state.position <= 0) state.userStartFret = state.startFret;
  // The whole neck counts as one stop more than the positions, and adding count + 1 makes a
  // negative remainder positive. With 3 positions, 3 stepped by 1 gives 4 % 4 = 0, and 0 stepped
  // by -1 gives (-1 + 4) % 4 = 3.
  state.position =
      static_cast<std::int16_t>(((state.position + step) % (count + 1) + count + 1) % (count + 1));
  if (state.position > 0) {
    const FretPosition& shown = found.positions[static_cast<std::size_t>(state.position - 1)];
    // A position starting at fret 14 is shown from fret 12, the highest start allowed here.
    state.startFret = static_cast<std::int16_t>(std::clamp(shown.first, 0, 12));
  } else {
    state.startFret = state.userStartFret;  // the whole neck, from where the user had it
  }
}

NoteNameTable KeySelectorNames(const AppState& state) {
  if (state.options.spelling != NoteSpelling::kKey) return state.currentNames;
  NoteNameTable names = state.currentNames;
  const bool flats = UsesFlatNames(state.currentNames);
  for (int note = 1; note <= 12; ++note) {
    const SpelledKey key = KeyNameFor(static_cast<NoteIndex>(note), flats, state.currentItem, KindOf(state));
    // Where both tables name a note alike, either choice gives the same text.
    const bool fromFlats = NoteNameText(FlatNames[note]) == SpelledNoteText(key.name);
    names[note] = fromFlats ? FlatNames[note] : SharpNames[note];
  }
  return names;
}

// Any value other than names or dots leads back to names, so an unexpected one also rejoins the
// cycle.
MarkerStyle NextMarker(MarkerStyle marker) {
  if (marker == 'n') return 'd';
  if (marker == 'd') return INTERVAL_MARKERS;
  return 'n';
}

ShownDiagram DiagramFor(const AppState& state) {
  ShownDiagram shown;
  DiagramOptions& options = shown.options;
  options.spellForKey = state.options.spelling == NoteSpelling::kKey;
  options.flatKeyName = UsesFlatNames(state.currentNames);
  options.arpeggio = state.currentIsArpeggio;
  options.markRoot = state.options.markRoot;
  options.leftHanded = state.options.leftHanded;
  if (state.options.positions && state.position == kPositionsRefused)
    shown.positionText = PositionsOf(state).refusal;
  if (state.options.positions && state.position > 0) {
    const PositionsFound found = PositionsOf(state);
    // The item, key or tuning may have changed since the number was set. One past the end then
    // shows no position and no text.
    if (state.position <= static_cast<int>(found.positions.size())) {
      const FretPosition& position = found.positions[static_cast<std::size_t>(state.position - 1)];
      options.position.shown = true;
      for (const PositionPlace& place : position.places) {
        const int row = STRING_COUNT + 1 - place.string;  // the lowest string is the bottom row
        // Each row is a bit set of frets: frets 5 and 8 give 32 + 256 = 288. The range test keeps
        // the index within the rows and the shift within 32 bits, beyond which it would be
        // undefined.
        if (row >= 1 && row <= STRING_COUNT && place.fret >= 0 && place.fret < 32)
          options.position.frets[static_cast<std::size_t>(row)] |= 1U << place.fret;
      }
      shown.positionText = "position " + std::to_string(position.number) + " of " +
                           std::to_string(position.of) + ", frets " + std::to_string(position.first) + "-" +
                           std::to_string(position.last);
    }
  }
  return shown;
}
