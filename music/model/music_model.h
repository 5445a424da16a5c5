#pragma once

#include <cstdint>
#include <string_view>

#include "music/model/one_based_array.h"

using NoteIndex = std::int16_t;     // 1 = C .. 12 = B
using IntervalCode = std::int16_t;  // semitones above the key plus one, 1..12
using KeyCode = std::uint8_t;       // one byte per key read
using MarkerStyle = char;           // 'n' note names, 'd' dots

inline constexpr int LIST_CAPACITY = 99;
inline constexpr int NAME_CAPACITY = 20;
inline constexpr int INTERVAL_SLOTS = 12;
inline constexpr int STRING_COUNT = 6;
// The highest fret any command draws, reads in a shape or places a position on.
inline constexpr int HIGHEST_FRET = 24;
inline constexpr IntervalCode END_ADD_POSITION = 13;

// One length byte and room for 20 characters; bytes after the length carry no
// meaning but are kept, so a record is written back as it was read.
struct NameString {
  std::uint8_t length;
  std::array<char, NAME_CAPACITY> characters;
};

struct NoteName {
  std::uint8_t length;
  std::array<char, 2> characters;
};

using NoteNameTable = OneBasedArray<NoteName, 12>;
using KeySequence = OneBasedArray<NoteIndex, 12>;
using ItemNotes = OneBasedArray<NoteIndex, 12>;
using FrequencyTableType = OneBasedArray<std::int16_t, 12>;

struct ItemRecord {
  NameString name;
  std::int16_t count;
  OneBasedArray<IntervalCode, INTERVAL_SLOTS> intervals;
};

struct TuningRecord {
  NameString name;
  OneBasedArray<NoteIndex, STRING_COUNT> notes;
};

using ItemList = OneBasedArray<ItemRecord, LIST_CAPACITY>;
using TuningList = OneBasedArray<TuningRecord, LIST_CAPACITY>;

extern const NoteNameTable SharpNames;
extern const NoteNameTable FlatNames;
extern const FrequencyTableType FrequencyTable;

void BuildKeySequence(NoteIndex key, KeySequence& sequence);

// The shown part of a name: at most its first 20 characters, whatever length
// byte a library file gave it.
std::string_view NameText(const NameString& name);
NameString MakeName(std::string_view text);
std::string_view NoteNameText(const NoteName& name);

// Records from library files are kept as stored; these make their fields safe
// to use. A count is held to 0..12; a note or code outside 1..12 is folded into
// that range, so every table lookup stays inside its table.
int UsableCount(const ItemRecord& item);
// A list's count held to 0..LIST_CAPACITY, so every index below it is inside
// the list whatever a caller passes.
std::int16_t UsableListCount(std::int16_t count);
NoteIndex UsableNote(int note);
bool IsIntervalCode(int code);

// Two records are the same when the bytes that carry meaning agree.
bool SameItem(const ItemRecord& a, const ItemRecord& b);
bool SameTuning(const TuningRecord& a, const TuningRecord& b);
