#include "music/console/diagram.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "music/model/key_names.h"
#include "music/model/spelling.h"
#include "music/model/string_names.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int POSITIONS = 13;
constexpr int TOP_STRING_ROW = 11;
constexpr int FRET_ROW = 17;
constexpr int OCTAVE_FRET_ROW = 18;

constexpr char kStringLine = '\xC4';
constexpr char kTopFretMark = '\xC2';
constexpr char kMiddleFretMark = '\xC5';
constexpr char kBottomFretMark = '\xC1';
constexpr char kDot = '\x04';

// Four columns a position leave a gap after a three-character label. Position 1 stands at column
// 4, just before the string line, and position 13 at its end, column 52.
int Column(int position) { return 4 * position; }

// Mirrored, position 1 stands at column 51 and 13 at column 3: a three-character
// label at either end stays clear of the string names at columns 54 and 55.
int MirroredColumn(int position) { return 55 - 4 * position; }
constexpr int MIRRORED_NAME_COLUMN = 54;

int ColumnOf(int position, bool leftHanded) {
  return leftHanded ? MirroredColumn(position) : Column(position);
}

// The root stands out in a colour readable on both schemes' backgrounds;
// notes outside the position are dark grey, dim on either.
constexpr int kRootOnBlack = 12;  // light red
constexpr int kRootOnGrey = 4;    // red
constexpr int kDimmed = 8;        // dark grey

// How the options name the notes: the key as the user chose it and the item's
// notes spelled for it.
struct Naming {
  // False leaves note names to the name table, even if `key` and `spelling` were filled in for
  // interval labels.
  bool spelled = false;
  SpelledKey key;
  ItemSpelling spelling;
};

// The spelling serves both key-spelled names and interval labels; when neither is wanted the
// defaults are returned at once.
Naming NamingFor(const NoteNameTable& names, const KeySequence& keySequence, const ItemRecord& item,
                 const DiagramOptions& options, bool intervals) {
  Naming naming;
  naming.spelled = options.spellForKey;
  if (!options.spellForKey && !intervals) return naming;
  const ItemKind kind = options.arpeggio ? ItemKind::kArpeggio : ItemKind::kScale;
  const NoteIndex root = UsableNote(keySequence[1]);
  if (options.spellForKey) {
    naming.key = KeyNameFor(root, options.flatKeyName, item, kind);
  } else {
    // Without key spelling the table's own name for the root is read as the key. If it cannot be
    // read, a default key is used.
    const auto parsed = ParseKeyName(NoteNameText(names[root]));
    naming.key = parsed ? *parsed : SpelledKey{};
  }
  naming.spelling = SpellItem(item, kind, naming.key);
  return naming;
}

// Gives "?" for a note that the spelling does not contain. Spelled notes count from 0, unlike the
// record's slots, which count from 1.
std::string IntervalOf(const Naming& naming, NoteIndex note) {
  for (int k = 0; k < naming.spelling.count; ++k)
    if (naming.spelling.notes[static_cast<std::size_t>(k)].note == note)
      return naming.spelling.notes[static_cast<std::size_t>(k)].interval;
  return "?";
}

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

// False when the slots hold no note at all; DrawDiagram then shows string names and fret numbers
// but no marks.
bool HasAnyNote(const ItemNotes& itemNotes, int count) {
  for (int k = 1; k <= count; ++k)
    if (itemNotes[k] >= 1 && itemNotes[k] <= 12) return true;
  return false;
}

void DrawFretNumbers(int startFret, bool leftHanded) {
  for (int p = 1; p <= POSITIONS; ++p) {
    const int fret = startFret + p - 1;
    MoveCursor(ColumnOf(p, leftHanded), FRET_ROW);
    WriteInteger(fret);
    // The second row gives the same position an octave up, as far as fret 24. From start fret 5 it
    // shows 17 to 24 under the first eight positions; from 12 the first row already reaches 24.
    if (startFret < 12 && fret + 12 <= HIGHEST_FRET) {
      MoveCursor(ColumnOf(p, leftHanded), OCTAVE_FRET_ROW);
      WriteInteger(fret + 12);
    }
  }
}

}  // namespace

void ShowItemNotes(const NoteNameTable& names, const KeySequence& keySequence, const ItemRecord& item,
                   MarkerStyle marker, const TuningRecord& tuning, std::int16_t startFret,
                   const DiagramOptions& options) {
  const Naming naming = NamingFor(names, keySequence, item, options, false);
  ItemNotes itemNotes{};
  std::string line = "The notes of ";
  line += naming.spelled ? SpelledNoteText(naming.key.name) : std::string(NameOf(names, keySequence[1]));
  line += " ";
  line += NameText(item.name);
  line += " are ";
  const int count = UsableCount(item);
  for (int k = 1; k <= count; ++k) {
    const IntervalCode code = item.intervals[k];
    if (!IsIntervalCode(code)) continue;  // a code outside 1..12 names no note
    const NoteIndex note = UsableNote(keySequence[code]);
    line += naming.spelled ? SpelledNoteText(SpellInItem(naming.spelling, note, naming.key))
                           : std::string(NoteNameText(names[note]));
    line += " ";
    itemNotes[k] = note;
  }
  if (!options.positionText.empty()) {
    // Where the notes line is full, the position is said above the diagram.
    if (line.size() + 2 + options.positionText.size() <= static_cast<std::size_t>(kNotesLine.width))
      line += "- " + std::string(options.positionText);
    else
      WriteWrapped(kDiagramMessage, options.positionText);
  }
  // The line is written whole: a spelling or item with shorter names leaves
  // nothing of the last one behind.
  WriteInField(kNotesLine.left, kNotesLine.top, kNotesLine.width, line);
  FlushOutput();
  DiagramOptions withKey = options;
  withKey.keyNote = UsableNote(keySequence[1]);
  DrawStrings(options.leftHanded);
  DrawDiagram(tuning, itemNotes, item, names, marker, startFret, withKey);
}

// Rewrites each string row, which clears marks from an earlier drawing. The left-handed row is
// blanked through column 55, where the string names end.
void DrawStrings(bool leftHanded) {
  for (int row = TOP_STRING_ROW; row < TOP_STRING_ROW + STRING_COUNT; ++row) {
    WriteAt(1, static_cast<std::int16_t>(row), leftHanded ? "  " : "    ");
    for (int i = 0; i < 48; ++i) WriteChar(kStringLine);
    if (leftHanded) WriteText("     ");
  }
  FlushOutput();
}

void DrawDiagram(const TuningRecord& tuning, const ItemNotes& itemNotes, const ItemRecord& item,
                 const NoteNameTable& names, MarkerStyle marker, std::int16_t startFret,
                 const DiagramOptions& options) {
  const int fret = UsableStartFret(startFret);
  const int count = UsableCount(item);
  const bool marked = HasAnyNote(itemNotes, count);
  const NoteIndex root = options.keyNote;
  KeySequence keySequence{};
  BuildKeySequence(root == 0 ? NoteIndex{1} : root, keySequence);
  const Naming naming = NamingFor(names, keySequence, item, options, marker == INTERVAL_MARKERS);
  Console& console = TheConsole();
  const int textColour = console.textColour;
  const int rootColour = (console.background & 0x07) == 0 ? kRootOnBlack : kRootOnGrey;
  DrawFretNumbers(fret, options.leftHanded);
  for (int s = 1; s <= STRING_COUNT; ++s) {
    const int row = TOP_STRING_ROW + s - 1;
    const NoteIndex open = UsableNote(tuning.notes[s]);
    KeySequence sounding{};
    BuildKeySequence(UsableNote(open + fret), sounding);
    MoveCursor(options.leftHanded ? MIRRORED_NAME_COLUMN : 2, row);
    WriteText(options.spellForKey ? SpelledNoteText(StringName(open)) : std::string(NameOf(names, open)));
    if (!marked) continue;
    for (int p = 1; p <= POSITIONS; ++p) {
      const NoteIndex note = sounding[p <= 12 ? p : 1];
      MoveCursor(ColumnOf(p, options.leftHanded), row);
      if (!IsItemNote(itemNotes, count, note)) {
        WriteChar(FretMark(row));
        continue;
      }
      const bool outside = options.position.shown &&
                           (options.position.frets[static_cast<std::size_t>(s)] >> (fret + p - 1) & 1U) == 0;
      if (outside)
        SetTextColour(kDimmed);
      else if (options.markRoot && note == root)
        SetTextColour(rootColour);
      if (marker == 'n')
        WriteText(naming.spelled ? SpelledNoteText(SpellInItem(naming.spelling, note, naming.key))
                                 : std::string(NameOf(names, note)));
      else if (marker == INTERVAL_MARKERS)
        WriteText(IntervalOf(naming, note));
      else
        WriteChar(kDot);
      SetTextColour(textColour);
    }
  }
  FlushOutput();
}
