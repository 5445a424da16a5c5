/*
 * Holds the note-name and frequency tables, and the helpers that turn stored records into values
 * fit for indexing and comparing. Names pass through MakeName and NameText, which share one
 * character limit. Folding and clamping happen on the value returned, so the record passed in
 * keeps its stored bytes.
 */
#include "music/model/music_model.h"

#include <algorithm>
#include <cstring>

#include "music/model/pitch_class.h"

namespace {

constexpr NoteName Name(const char* text) {
  NoteName name{};
  // A one-letter name has its terminator at text[1], so text must hold at least one character.
  name.length = text[1] == '\0' ? 1 : 2;
  name.characters[0] = text[0];
  name.characters[1] = text[1];
  return name;
}

}  // namespace

const NoteNameTable SharpNames{{Name("C"), Name("C#"), Name("D"), Name("D#"), Name("E"), Name("F"),
                                Name("F#"), Name("G"), Name("G#"), Name("A"), Name("A#"), Name("B")}};
const NoteNameTable FlatNames{{Name("C"), Name("Db"), Name("D"), Name("Eb"), Name("E"), Name("F"), Name("Gb"),
                               Name("G"), Name("Ab"), Name("A"), Name("Bb"), Name("B")}};
// Equal temperament from middle C, A = 440 Hz, rounded to whole hertz.
const FrequencyTableType FrequencyTable{{262, 277, 294, 311, 330, 349, 370, 392, 415, 440, 466, 494}};

void BuildKeySequence(NoteIndex key, KeySequence& sequence) {
  // The fold wraps past B: for key 10, i = 3 gives 13, which becomes 1.
  for (int i = 0; i <= 11; ++i) sequence[i + 1] = UsableNote(key + i);
}

std::string_view NameText(const NameString& name) {
  return std::string_view(name.characters.data(), std::min<std::size_t>(name.length, NAME_CAPACITY));
}

NameString MakeName(std::string_view text) {
  NameString name{};
  // Cutting the length first keeps the copy inside the array; bytes beyond it stay zero.
  name.length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), NAME_CAPACITY));
  std::memcpy(name.characters.data(), text.data(), name.length);
  return name;
}

std::string_view NoteNameText(const NoteName& name) {
  return std::string_view(name.characters.data(), std::min<std::size_t>(name.length, 2));
}

int UsableCount(const ItemRecord& item) { return std::clamp<int>(item.count, 0, INTERVAL_SLOTS); }

std::int16_t UsableListCount(std::int16_t count) {
  return static_cast<std::int16_t>(std::clamp<int>(count, 0, LIST_CAPACITY));
}

// Shifting to 0-based and back sends 0 to 12 and 13 to 1.
NoteIndex UsableNote(int note) { return NoteOfPitchClass(note - 1); }

bool IsIntervalCode(int code) { return code >= 1 && code <= 12; }

bool SameItem(const ItemRecord& a, const ItemRecord& b) {
  if (NameText(a.name) != NameText(b.name) || a.count != b.count) return false;
  // Raw counts must already match, yet the loop stops at the clamped one: a count of 40 compares
  // 12 slots, a negative count none.
  for (int k = 1; k <= UsableCount(a); ++k)
    if (a.intervals[k] != b.intervals[k]) return false;
  return true;
}

bool SameTuning(const TuningRecord& a, const TuningRecord& b) {
  return NameText(a.name) == NameText(b.name) && a.notes == b.notes;
}
