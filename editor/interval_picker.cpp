/*
 * Lets the user toggle the intervals of one item on a row of columns and puts the result in
 * ascending order. PickIntervals runs the session: it gets a position from MoveIntervalCursor,
 * then adds or removes that code in the record's slots. The caller's pickedCount tells how many
 * slots are in use, while item.count stays untouched, so callers must copy the one to the other
 * before SortIntervals.
 */
#include "editor/interval_picker.h"

#include <algorithm>
#include <utility>

#include "screen/console/console.h"
#include "screen/console/key_codes.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr std::int16_t kPickerRow = 24;
constexpr char kArrow[] = "\x18";

// Marks stand one column right of the arrow, so moving the arrow never wipes an X: code 3 is
// marked at column 25 and pointed at from column 24.
std::int16_t MarkColumn(int code) { return static_cast<std::int16_t>(4 * code + 13); }
std::int16_t ArrowColumn(int position) { return static_cast<std::int16_t>(4 * position + 12); }

// The slot among 1..pickedCount that holds code, or 0.
int SlotHolding(const ItemRecord& item, std::int16_t pickedCount, int code) {
  for (int slot = 1; slot <= pickedCount; ++slot)
    if (item.intervals[slot] == code) return slot;
  return 0;
}

void RemoveSlot(ItemRecord& item, int slot) {
  // Closing the gap keeps the used slots together: removing slot 2 from 1, 5, 8 gives 1, 8, 0. The
  // caller lowers the count.
  for (int later = slot; later <= INTERVAL_SLOTS - 1; ++later)
    item.intervals[later] = item.intervals[later + 1];
  item.intervals[INTERVAL_SLOTS] = 0;
}

}  // namespace

void PickIntervals(ItemRecord& item, std::int16_t& pickedCount, KeyCode& key) {
  DrawFrame(kMenuBox);
  WriteAt(16, 20, "Select the intervals which make up this item.");
  WriteAt(16, 21, "1   m2  M2  m3  M3  4 #4/b5 5 #5/m6 M6  m7  M7     ");
  WriteAt(16, 22, "1   b2  2   b3  3   4   b5  5   b6  6   b7  7   End Add");
  WriteAt(16, 23, "    m9  M9      m11 M11         m13 M13                 ");
  // Twelve slots are all a record has; a larger count would mark or add
  // beyond them.
  pickedCount = static_cast<std::int16_t>(std::clamp<int>(pickedCount, 0, INTERVAL_SLOTS));
  std::int16_t position = 1;
  for (int slot = 1; slot <= pickedCount; ++slot) {
    const int code = item.intervals[slot];
    if (IsIntervalCode(code)) WriteAt(MarkColumn(code), kPickerRow, "X");
  }
  for (;;) {
    MoveIntervalCursor(position, key);
    // Esc ends the session anywhere; Enter ends it only on position 13, and on 1..12 it toggles
    // the code there.
    if (key == ESCAPE_KEY || position == END_ADD_POSITION) break;
    // Codes must be distinct on entry: a second copy would keep its slot after the mark was wiped.
    const int slot = SlotHolding(item, pickedCount, position);
    if (slot != 0) {
      WriteAt(MarkColumn(position), kPickerRow, " ");
      RemoveSlot(item, slot);
      --pickedCount;
    } else if (pickedCount < INTERVAL_SLOTS) {
      ++pickedCount;
      item.intervals[pickedCount] = position;
      WriteAt(MarkColumn(position), kPickerRow, "X");
    }
  }
}

void MoveIntervalCursor(std::int16_t& position, KeyCode& key) {
  position = static_cast<std::int16_t>(std::clamp<int>(position, 1, END_ADD_POSITION));
  std::int16_t column = ArrowColumn(position);
  WriteAt(column, kPickerRow, kArrow);
  do {
    key = ReadKeyCode();
    WriteAt(column, kPickerRow, " ");
    if (key == LEFT_KEY && position > 1) {
      --position;
      column = static_cast<std::int16_t>(column - 4);
    }
    if (key == RIGHT_KEY && position < END_ADD_POSITION) {
      ++position;
      column = static_cast<std::int16_t>(column + 4);
    }
    WriteAt(column, kPickerRow, kArrow);
  } while (key != ENTER_KEY && key != ESCAPE_KEY);
}

void SortIntervals(ItemRecord& item) {
  const int count = UsableCount(item);
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 1; i <= count - 1; ++i) {
      if (item.intervals[i] > item.intervals[i + 1]) {
        std::swap(item.intervals[i], item.intervals[i + 1]);
        swapped = true;
      }
    }
  }
}
