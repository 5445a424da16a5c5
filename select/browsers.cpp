/*
 * Lets the user pick one record from a list of items or tunings, shown in a box at the right of
 * the screen that scrolls when the list is longer than the box. Browse does the drawing and key
 * handling for both kinds, and the flavour struct given as its template argument supplies the
 * title and the status line. Lists are counted from 1. The Choose functions run a browser and copy
 * the chosen record only when Enter ended it.
 */
#include "select/browsers.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "screen/console/console.h"
#include "screen/console/key_codes.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int kVisibleRows = 15;
constexpr std::int16_t kBoxLeft = 58;
constexpr std::int16_t kBoxWidth = 22;
constexpr std::int16_t kNameColumn = 59;
constexpr std::int16_t kPointerColumn = 57;
constexpr std::int16_t kTitleColumn = 65;
constexpr std::int16_t kArrowColumn = 75;
constexpr std::int16_t kStatusColumn = 5;
constexpr char kPointer[] = "\x10";
constexpr char kMoreBelow[] = "\x19";

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

// What tells the two browsers apart: the record kind, the title and the
// status line on row 1.
struct ItemFlavour {
  using List = ItemList;
  static constexpr std::string_view kTitle = "Item";
  static constexpr std::string_view kLabel = "Selected item - ";

  static void WriteFirstStatus(std::string_view name) {
    WriteAt(kStatusColumn, 1, kLabel);
    WriteText(name);
    WriteText(Blanks(16));
  }
  static void WriteStatus(std::string_view, std::string_view name) {
    // The label takes 16 characters from column 5, so the name begins at column 21; blanking from
    // there wipes a longer old name before a shorter one is written.
    WriteAt(21, 1, Blanks(21));
    WriteAt(kStatusColumn, 1, kLabel);
    WriteText(name);
  }
  static void ClearStatus(std::string_view) { WriteAt(kStatusColumn, 1, Blanks(36)); }
};

struct TuningFlavour {
  using List = TuningList;
  static constexpr std::string_view kTitle = "Tuning";
  static constexpr std::string_view kLabel = "Selected Tuning - ";
  static constexpr std::int16_t kNameStart = kStatusColumn + static_cast<std::int16_t>(kLabel.size());

  static void WriteFirstStatus(std::string_view name) {
    WriteAt(kStatusColumn, 1, kLabel);
    WriteText(name);
    WriteText(Blanks(13));
  }
  static void WriteStatus(std::string_view previous, std::string_view name) {
    // Blanks as many columns as the old name took, so moving from "Standard" to "Drop D" leaves no
    // tail behind.
    WriteAt(kNameStart, 1, Blanks(static_cast<int>(previous.size())));
    WriteAt(kStatusColumn, 1, kLabel);
    WriteText(name);
  }
  static void ClearStatus(std::string_view name) {
    WriteAt(kStatusColumn, 1, Blanks(static_cast<int>(kLabel.size() + name.size())));
  }
};

template <typename List>
std::string_view EntryName(const List& list, int entry) {
  return NameText(list[entry].name);
}

template <typename List>
void WriteVisibleNames(const List& list, int count, int index) {
  // The window stays at the top up to entry 15 and then keeps the current entry on its last row:
  // with 20 entries and index 17 it shows entries 3 to 17 on rows 2 to 16.
  const int first = index <= kVisibleRows ? 1 : index - kVisibleRows + 1;
  const int last = std::min(count, first + kVisibleRows - 1);
  for (int entry = first; entry <= last; ++entry) {
    MoveCursor(kNameColumn, entry - first + 2);
    WriteText(EntryName(list, entry), NAME_CAPACITY);
  }
}

// Shared by both browsers. A count from a file is never trusted to stay inside
// the list, so it is held to the list's capacity.
template <typename Flavour>
void Browse(const typename Flavour::List& list, std::int16_t givenCount, std::int16_t& index, KeyCode& key) {
  if (givenCount <= 0) return;
  const int count = std::min<int>(givenCount, LIST_CAPACITY);
  const int emptyRows = std::max(kVisibleRows - count, 0);
  // Two border rows and one row for each visible name: 3 entries leave 12 rows empty and give a
  // height of 5.
  const auto boxHeight = static_cast<std::int16_t>(17 - emptyRows);

  DrawFrame(kBoxLeft, 1, kBoxWidth, boxHeight);
  WriteAt(kTitleColumn, 1, Flavour::kTitle);
  if (count > kVisibleRows) WriteAt(kArrowColumn, 1, kMoreBelow);
  WriteVisibleNames(list, count, 1);
  int pointerRow = 2;
  WriteAt(kPointerColumn, 2, kPointer);
  Flavour::WriteFirstStatus(EntryName(list, 1));

  int current = 1;
  KeyCode read = 0;
  do {
    read = ReadKeyCode();
    WriteAt(kPointerColumn, static_cast<std::int16_t>(pointerRow), " ");
    const int previous = current;
    if (read == UP_KEY && pointerRow > 2) {
      --current;
      // pointerRow is kept at min(current, 15) + 1. Going up from 16 to 15 scrolls the names while
      // the pointer rests on row 16; from 15 to 14 the pointer itself moves.
      if (current < kVisibleRows) --pointerRow;
    }
    if (read == DOWN_KEY && current < count) {
      ++current;
      if (current <= kVisibleRows) ++pointerRow;
    }
    WriteAt(kPointerColumn, static_cast<std::int16_t>(pointerRow), kPointer);
    WriteVisibleNames(list, count, current);
    Flavour::WriteStatus(EntryName(list, previous), EntryName(list, current));
  } while (read != ENTER_KEY && read != ESCAPE_KEY);

  // Starts one column left of the box, where the pointer stands, hence the extra column of width.
  ClearArea(kPointerColumn, 1, kBoxWidth + 1, boxHeight);
  Flavour::ClearStatus(EntryName(list, current));
  index = static_cast<std::int16_t>(current);
  key = read;
}

}  // namespace

void BrowseItems(std::int16_t& index, const ItemList& list, std::int16_t count, KeyCode& key) {
  Browse<ItemFlavour>(list, count, index, key);
}

void BrowseTunings(const TuningList& list, std::int16_t count, std::int16_t& index, KeyCode& key) {
  Browse<TuningFlavour>(list, count, index, key);
}

// With an empty list the browser returns neither a key nor an index, so the
// choosers start from Esc and keep the current record.
void ChooseItem(ItemRecord& currentItem, const ItemList& list, std::int16_t count) {
  std::int16_t index = 0;
  KeyCode key = ESCAPE_KEY;
  BrowseItems(index, list, count, key);
  // Browse ends on Enter or Esc alone, so here the key is Enter and index is an entry from 1 up;
  // the starting index 0 is never used to read the list.
  if (key != ESCAPE_KEY) currentItem = list[index];
}

void ChooseTuning(const TuningList& list, std::int16_t count, TuningRecord& currentTuning) {
  std::int16_t index = 0;
  KeyCode key = ESCAPE_KEY;
  BrowseTunings(list, count, index, key);
  if (key == ENTER_KEY) currentTuning = list[index];
}
