#include "music/console/diagram.h"

#include <algorithm>
#include <string_view>

#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int POSITIONS = 13;
constexpr int TOP_STRING_ROW = 11;
constexpr int FRET_ROW = 17;
constexpr int OCTAVE_FRET_ROW = 18;
constexpr int HIGHEST_FRET = 24;

constexpr char kStringLine = '\xC4';
constexpr char kTopFretMark = '\xC2';
constexpr char kMiddleFretMark = '\xC5';
constexpr char kBottomFretMark = '\xC1';
constexpr char kDot = '\x04';

int Column(int position) { return 4 * position; }

// A start fret can only come from the selector as 0..12; anything else is held
// there so the fret numbers and the strings' sequences stay meaningful.
int UsableStartFret(int startFret) { return std::clamp(startFret, 0, 12); }

std::string_view NameOf(const NoteNameTable& names, int note) {
  return NoteNameText(names[UsableNote(note)]);
}

char FretMark(int row) {
  if (row == TOP_STRING_ROW) return kTopFretMark;
  if (row == TOP_STRING_ROW + STRING_COUNT - 1) return kBottomFretMark;
  return kMiddleFretMark;
}

// Slots whose code names no note hold 0 in the item notes and match no cell.
bool IsItemNote(const ItemNotes& itemNotes, int count, NoteIndex note) {
  for (int k = 1; k <= count; ++k)
    if (itemNotes[k] == note) return true;
  return false;
}

bool HasAnyNote(const ItemNotes& itemNotes, int count) {
  for (int k = 1; k <= count; ++k)
    if (itemNotes[k] >= 1 && itemNotes[k] <= 12) return true;
  return false;
}

void DrawFretNumbers(int startFret) {
  for (int p = 1; p <= POSITIONS; ++p) {
    const int fret = startFret + p - 1;
    MoveCursor(Column(p), FRET_ROW);
    WriteInteger(fret);
    if (startFret < 12 && fret + 12 <= HIGHEST_FRET) {
      MoveCursor(Column(p), OCTAVE_FRET_ROW);
      WriteInteger(fret + 12);
    }
  }
}

}  // namespace

void ShowItemNotes(const NoteNameTable& names, const KeySequence& keySequence, const ItemRecord& item,
                   MarkerStyle marker, const TuningRecord& tuning, std::int16_t startFret) {
  ItemNotes itemNotes{};
  MoveCursor(2, 20);
  WriteText("The notes of ");
  WriteText(NameOf(names, keySequence[1]));
  WriteText(" ");
  WriteText(NameText(item.name));
  WriteText(" are ");
  const int count = UsableCount(item);
  for (int k = 1; k <= count; ++k) {
    const IntervalCode code = item.intervals[k];
    if (!IsIntervalCode(code)) continue;  // a code outside 1..12 names no note
    const NoteIndex note = UsableNote(keySequence[code]);
    WriteText(NoteNameText(names[note]));
    WriteText(" ");
    itemNotes[k] = note;
  }
  FlushOutput();
  DrawStrings();
  DrawDiagram(tuning, itemNotes, item, names, marker, startFret);
}

void DrawStrings() {
  for (int row = TOP_STRING_ROW; row < TOP_STRING_ROW + STRING_COUNT; ++row) {
    WriteAt(1, static_cast<std::int16_t>(row), "    ");
    for (int i = 0; i < 48; ++i) WriteChar(kStringLine);
  }
  FlushOutput();
}

void DrawDiagram(const TuningRecord& tuning, const ItemNotes& itemNotes, const ItemRecord& item,
                 const NoteNameTable& names, MarkerStyle marker, std::int16_t startFret) {
  const int fret = UsableStartFret(startFret);
  const int count = UsableCount(item);
  const bool marked = HasAnyNote(itemNotes, count);
  DrawFretNumbers(fret);
  for (int s = 1; s <= STRING_COUNT; ++s) {
    const int row = TOP_STRING_ROW + s - 1;
    const NoteIndex open = UsableNote(tuning.notes[s]);
    int first = open + fret;
    if (first >= 13) first -= 12;
    KeySequence sounding{};
    BuildKeySequence(static_cast<NoteIndex>(first), sounding);
    MoveCursor(2, row);
    WriteText(NameOf(names, open));
    if (!marked) continue;
    for (int p = 1; p <= POSITIONS; ++p) {
      const NoteIndex note = sounding[p <= 12 ? p : 1];
      MoveCursor(Column(p), row);
      if (!IsItemNote(itemNotes, count, note))
        WriteChar(FretMark(row));
      else if (marker == 'n')
        WriteText(NameOf(names, note));
      else
        WriteChar(kDot);
    }
  }
  FlushOutput();
}
