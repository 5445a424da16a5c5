/*
 * Adds, changes and deletes entries of a 1-based item list through on-screen dialogues. Adding and
 * modifying fill a separate record that reaches the list only after the interval picker ends with
 * Enter, so Esc there drops the name and the intervals together. An entry to modify first passes
 * through WorkingItem, which cuts its data down to what the picker can handle. Deleting takes a
 * browsed choice and a yes.
 */
#include "editor/item_editing.h"

#include <algorithm>
#include <array>

#include "editor/dialogues.h"
#include "editor/interval_picker.h"
#include "screen/console/key_codes.h"
#include "screen/console/screen_helpers.h"
#include "select/browsers.h"

namespace {

bool HoldsDistinctCodes(const ItemRecord& item) {
  if (item.count < 0 || item.count > INTERVAL_SLOTS) return false;
  std::array<bool, INTERVAL_SLOTS + 1> seen{};
  for (int slot = 1; slot <= item.count; ++slot) {
    const int code = item.intervals[slot];
    // The code is checked before it indexes seen, which has room for 0..12 only.
    if (!IsIntervalCode(code) || seen[static_cast<std::size_t>(code)]) return false;
    seen[static_cast<std::size_t>(code)] = true;
  }
  return true;
}

}  // namespace

ItemRecord WorkingItem(const ItemRecord& entry, std::int16_t& pickedCount) {
  ItemRecord working = entry;
  working.name.length = static_cast<std::uint8_t>(NameText(entry.name).size());
  if (HoldsDistinctCodes(entry)) {
    pickedCount = entry.count;
    return working;
  }
  std::array<bool, INTERVAL_SLOTS + 1> seen{};
  int kept = 0;
  // Repeats and codes that are no interval are dropped and the rest close up in order: count 3
  // with 5, 5, 8 becomes count 2 with 5, 8 and zeros after.
  for (int slot = 1; slot <= UsableCount(entry); ++slot) {
    const int code = entry.intervals[slot];
    if (!IsIntervalCode(code) || seen[static_cast<std::size_t>(code)]) continue;
    seen[static_cast<std::size_t>(code)] = true;
    working.intervals[++kept] = static_cast<IntervalCode>(code);
  }
  for (int slot = kept + 1; slot <= INTERVAL_SLOTS; ++slot) working.intervals[slot] = 0;
  working.count = static_cast<std::int16_t>(kept);
  pickedCount = static_cast<std::int16_t>(kept);
  return working;
}

void AddItem(ItemList& list, std::int16_t& count) {
  if (count >= LIST_CAPACITY || count < 0) return;
  DrawFrame(15, 19, 22, 6);
  WriteAt(16, 20, "Enter the Name of ");
  WriteAt(16, 21, "item to be Added:-");
  ItemRecord working{};
  EnterName(16, working.name);
  std::int16_t pickedCount = 0;
  KeyCode key = ESCAPE_KEY;
  PickIntervals(working, pickedCount, key);
  if (key == ESCAPE_KEY) return;
  // The sort goes by the record's own count, so this must be set before it runs.
  working.count = pickedCount;
  ++count;
  list[count] = working;
  SortIntervals(list[count]);
}

void ModifyItem(ItemList& list, std::int16_t count) {
  if (count <= 0) return;
  const std::int16_t shown = UsableListCount(count);
  std::int16_t index = 1;
  KeyCode key = ESCAPE_KEY;
  BrowseItems(index, list, shown, key);
  if (index < 1 || index > shown) return;
  std::int16_t pickedCount = 0;
  ItemRecord working = WorkingItem(list[index], pickedCount);
  if (key == ESCAPE_KEY) return;
  OfferRename(list[index].name, working.name);
  PickIntervals(working, pickedCount, key);
  if (key == ESCAPE_KEY) return;
  working.count = pickedCount;
  list[index] = working;
  SortIntervals(list[index]);
}

void DeleteItem(ItemList& list, std::int16_t& count) {
  // The last remaining entry cannot be deleted.
  if (count <= 1) return;
  const std::int16_t shown = UsableListCount(count);
  std::int16_t index = 1;
  KeyCode key = ESCAPE_KEY;
  BrowseItems(index, list, shown, key);
  if (key == ESCAPE_KEY || index < 1 || index > shown) return;
  if (!ConfirmDeletion(list[index].name)) return;
  // RemoveEntry then shifts just the entries that could be browsed: deleting 2 of 4 moves 3 and 4
  // down and leaves a count of 3.
  count = shown;
  RemoveEntry(list, count, index);
}
