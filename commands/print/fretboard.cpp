/*
 * Builds the board the renderers draw and words the text that goes with it. BuildFretboard spells
 * the item once, then walks the strings from the top row down and the frets of the window, keeping
 * a position wherever the pitch belongs to the item. The other functions only read the finished
 * board, or a fret number.
 */
#include "commands/print/fretboard.h"

#include <algorithm>

#include "commands/print/print_library.h"
#include "music/model/string_names.h"

namespace {

std::string TableName(SpellingStyle spelling, NoteIndex note) {
  return std::string(
      NoteNameText((spelling == SpellingStyle::kFlats ? FlatNames : SharpNames)[UsableNote(note)]));
}

// A string is named as the player tuned it, whatever the key: as written,
// else from the fixed table (or the table --spelling asks for).
std::string StringLabel(const BoardTuning& tuning, const OpenString& string, SpellingStyle spelling) {
  if (tuning.spelled || spelling == SpellingStyle::kKey) {
    const SpelledNote name = tuning.spelled ? string.name : StringName(OpenNote(string));
    return SpelledNoteText(name);
  }
  return TableName(spelling, OpenNote(string));
}

}  // namespace

Fretboard BuildFretboard(const FretboardRequest& request) {
  // `position` is left empty here, as are the `outside` and `stretch` marks, so PositionTitle
  // gives "" until a caller fills it in.
  Fretboard board;
  board.item = ShownName(request.item.name);
  board.kind = request.kind;
  board.tuning = request.tuning.name;
  board.window = request.window;
  board.labels = request.labels;
  board.leftHanded = request.leftHanded;

  const SpelledKey& key = request.key;
  const ItemSpelling spelling =
      request.formula ? SpellFormula(*request.formula, key) : SpellItem(request.item, request.kind, key);
  // The spelling style changes the names of the key and notes only; the intervals come from the
  // item's spelling in either case.
  const bool byKey = request.spelling == SpellingStyle::kKey;
  board.key = byKey ? SpelledNoteText(key.name) : TableName(request.spelling, key.note);

  std::array<int, 13> slotOf{};  // pitch -> index + 1 in the spelling, 0 when not an item note
  for (int k = 0; k < spelling.count; ++k) {
    const SpelledItemNote& note = spelling.notes[static_cast<std::size_t>(k)];
    board.notes.push_back(byKey ? SpelledNoteText(note.name) : TableName(request.spelling, note.note));
    board.intervals.push_back(note.interval);
    slotOf[static_cast<std::size_t>(note.note)] = k + 1;
  }
  const WrittenTuning& tuning = request.tuning.notes;
  for (int row = 1; row <= tuning.count; ++row) {
    // Strings are stored lowest first but rows run from the highest: with six strings, row 1 reads
    // index 5 and row 6 reads index 0.
    const OpenString& string = tuning.strings[static_cast<std::size_t>(tuning.count - row)];
    const NoteIndex open = OpenNote(string);
    const int nut = std::clamp(string.nut, 0, HIGHEST_FRET);
    board.strings.push_back(StringLabel(request.tuning, string, request.spelling));
    board.nuts.push_back(nut);
    // A string has no frets below its own nut. With the nut at 5 and a window of 0-12 the loop
    // starts at 5, which sounds the open note, and fret 7 is two semitones above it. If the nut
    // lies past the window, the row keeps its label but gets no positions.
    for (int fret = std::max(board.window.first, nut); fret <= board.window.last; ++fret) {
      const NoteIndex note = UsableNote(open + fret - nut);
      const int slot = slotOf[static_cast<std::size_t>(note)];
      if (slot == 0) continue;
      const SpelledItemNote& item = spelling.notes[static_cast<std::size_t>(slot - 1)];
      // The text is copied from board.notes, so a marker and the list of notes always agree. The
      // slot, counted from 1, serves as the degree.
      board.positions.push_back(Position{row, fret, board.notes[static_cast<std::size_t>(slot - 1)],
                                         item.interval, item.code == 1, slot});
    }
  }
  return board;
}

std::string MarkerText(const Fretboard& board, const Position& position) {
  switch (board.labels) {
    case LabelStyle::kNames: return position.note;
    case LabelStyle::kIntervals: return position.interval;
    case LabelStyle::kDots: break;
  }
  return "";
}

std::string NotesLine(const Fretboard& board) {
  std::string line = "The notes of " + board.key + " " + board.item + " are";
  for (const std::string& note : board.notes) line += " " + note;
  return line;
}

std::string PositionTitle(const Fretboard& board) {
  if (!board.position) return "";
  const ShownPosition& p = *board.position;
  // Any system but "nps" and "caged" reads as "window". A caged position of shape "E" with a
  // stretch gives "(E shape, a stretch)".
  std::string how = p.system == "nps" ? std::to_string(p.notesPerString) +
                                            (p.notesPerString == 1 ? " note" : " notes") + " a string"
                    : p.system == "caged" ? p.shape + " shape"
                                          : "window";
  if (p.stretch) how += ", a stretch";
  return board.key + " " + board.item + ", position " + std::to_string(p.number) + " of " +
         std::to_string(p.of) + " (" + how + "), frets " + std::to_string(p.first) + "-" +
         std::to_string(p.last);
}

// Frets 12 and 24 give true here too, so ask HasDoubleInlay to tell a pair from a single inlay.
bool HasInlay(int fret) {
  switch (fret) {
    case 3:
    case 5:
    case 7:
    case 9:
    case 12:
    case 15:
    case 17:
    case 19:
    case 21:
    case 24: return true;
    default: return false;
  }
}

bool HasDoubleInlay(int fret) { return fret == 12 || fret == 24; }
