#include "music/console/play_item.h"

#include "screen/console/console.h"

namespace {

constexpr int NOTE_MILLISECONDS = 200;
constexpr int CLOSING_MILLISECONDS = 100;

void Sound(int hertz, int milliseconds) {
  ToneOn(hertz);
  WaitMilliseconds(milliseconds);
  ToneOff();
}

}  // namespace

// A rising run: once the notes wrap past B the rest sound an octave up, and the
// run closes on its first note an octave higher. Slots whose code names no note
// are passed over; an item with no playable note stays silent, since there is
// no first note to close on.
void PlayItem(const KeySequence& keySequence, const ItemRecord& item, const FrequencyTableType& frequencies) {
  int previous = 0;
  int firstNoteHertz = 0;
  const int count = UsableCount(item);
  for (int k = 1; k <= count; ++k) {
    const IntervalCode code = item.intervals[k];
    if (!IsIntervalCode(code)) continue;
    const int tableHertz = frequencies[UsableNote(keySequence[code])];
    if (firstNoteHertz == 0) firstNoteHertz = tableHertz;
    int hertz = tableHertz;
    if (hertz < previous) hertz *= 2;
    previous = hertz;
    Sound(hertz, NOTE_MILLISECONDS);
  }
  if (firstNoteHertz != 0) Sound(2 * firstNoteHertz, CLOSING_MILLISECONDS);
}
