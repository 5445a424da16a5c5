#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/record_bytes.h"
#include "music/model/music_model.h"
#include "screen/console/console.h"
#include "screen/console/program_exit.h"
#include "screen/console/screen_helpers.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

using namespace std::string_literals;

// From the picker's first position to End Add.
inline std::string EndAddFromStart() { return Right(12) + "\r"; }

inline bool SameItemBytes(const ItemRecord& a, const ItemRecord& b) { return EncodeItem(a) == EncodeItem(b); }
inline bool SameTuningBytes(const TuningRecord& a, const TuningRecord& b) {
  return EncodeTuning(a) == EncodeTuning(b);
}

inline bool SameLists(const ItemList& a, const ItemList& b) {
  for (int i = 1; i <= LIST_CAPACITY; ++i)
    if (!SameItemBytes(a[i], b[i])) return false;
  return true;
}
inline bool SameLists(const TuningList& a, const TuningList& b) {
  for (int i = 1; i <= LIST_CAPACITY; ++i)
    if (!SameTuningBytes(a[i], b[i])) return false;
  return true;
}

inline std::vector<int> Slots(const ItemRecord& item) {
  std::vector<int> slots;
  for (int k = 1; k <= INTERVAL_SLOTS; ++k) slots.push_back(item.intervals[k]);
  return slots;
}
inline std::vector<int> Notes(const TuningRecord& tuning) {
  std::vector<int> notes;
  for (int s = 1; s <= STRING_COUNT; ++s) notes.push_back(tuning.notes[s]);
  return notes;
}

// A list of count items named "Item 1", "Item 2", ..., each with its own codes.
inline ItemList NumberedItems(int count) {
  ItemList list{};
  for (int i = 1; i <= count; ++i)
    list[i] = MakeItem("Item " + std::to_string(i), {1, static_cast<IntervalCode>(i % 11 + 2)});
  return list;
}
inline TuningList NumberedTunings(int count) {
  TuningList list{};
  for (int i = 1; i <= count; ++i) {
    const auto note = static_cast<NoteIndex>(i % 12 + 1);
    list[i] = MakeTuning("Tuning " + std::to_string(i), {note, 1, 2, 3, 4, 5});
  }
  return list;
}

// A headless device that lets a test change the grid just before a given key
// read, to see whether the program draws over it afterwards.
class PokingDevice : public HeadlessDevice {
 public:
  int pokeBeforeRead = 0;
  std::function<void()> poke;
  int ReadKeyByte() override {
    if (++reads_ == pokeBeforeRead && poke) poke();
    return HeadlessDevice::ReadKeyByte();
  }

 private:
  int reads_ = 0;
};

struct PokedScreen {
  PokingDevice device;
  PokedScreen() { StartConsole(device); }
};
