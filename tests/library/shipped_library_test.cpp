#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "library/records/record_bytes.h"
#include "tests/library/library_test_support.h"

// The shipped library checked against the books: every scale and arpeggio
// spelled out in C, every tuning as its six strings from the lowest to the
// highest, as guitarists name them. The tables are written from those
// definitions, not from the data files; the shipped files must hold exactly
// these entries, in this order.

namespace {

struct Spelled {
  const char* name;
  const char* notes;
};

const Spelled kScales[] = {
    // The major scale and its modes: C major (C D E F G A B) from each
    // degree, moved to C.
    {"Major", "C D E F G A B"},
    {"Dorian", "C D Eb F G A Bb"},
    {"Phrygian", "C Db Eb F G Ab Bb"},
    {"Lydian", "C D E F# G A B"},
    {"Mixolydian", "C D E F G A Bb"},
    {"Minor (Aeolian)", "C D Eb F G Ab Bb"},
    {"Locrian", "C Db Eb F Gb Ab Bb"},
    {"Harmonic minor", "C D Eb F G Ab B"},
    {"Melodic minor", "C D Eb F G A B"},
    {"Major pentatonic", "C D E G A"},
    {"Minor pentatonic", "C Eb F G Bb"},
    {"Minor blues", "C Eb F Gb G Bb"},
    {"Major blues", "C D Eb E G A"},
    {"Dominant pentatonic", "C D E G Bb"},
    {"Minor 6 pentatonic", "C Eb F G A"},
    // Melodic minor modes: A melodic minor (A B C D E F# G#) from each degree,
    // moved to C.
    {"Dorian b2", "C Db Eb F G A Bb"},
    {"Lydian augmented", "C D E F# G# A B"},
    {"Lydian dominant", "C D E F# G A Bb"},
    {"Mixolydian b6", "C D E F G Ab Bb"},
    {"Locrian #2", "C D Eb F Gb Ab Bb"},
    {"Altered (Super Loc.)", "C Db Eb Fb Gb Ab Bb"},
    // Harmonic minor modes: A harmonic minor (A B C D E F G#) likewise.
    {"Locrian #6", "C Db Eb F Gb A Bb"},
    {"Ionian #5", "C D E F G# A B"},
    {"Dorian #4", "C D Eb F# G A Bb"},
    {"Phrygian dominant", "C Db E F G Ab Bb"},
    {"Lydian #2", "C D# E F# G A B"},
    {"Ultralocrian", "C Db Eb Fb Gb Ab Bbb"},
    {"Whole tone", "C D E F# G# A#"},
    {"Diminished W-H", "C D Eb F Gb Ab A B"},
    {"Diminished H-W", "C Db Eb E F# G A Bb"},
    {"Augmented", "C D# E G Ab B"},
    {"Tritone", "C Db E F# G Bb"},
    {"Bebop dominant", "C D E F G A Bb B"},
    {"Bebop major", "C D E F G G# A B"},
    {"Bebop dorian", "C D Eb E F G A Bb"},
    {"Bebop melodic minor", "C D Eb F G G# A B"},
    {"Bebop harmonic minor", "C D Eb F G Ab Bb B"},
    {"Minor b5 pentatonic", "C Eb F Gb Bb"},
    {"Egyptian", "C D F G Bb"},
    {"Major hexatonic", "C D E F G A"},
    {"Minor hexatonic", "C D Eb F G Bb"},
    {"Prometheus", "C D E F# A Bb"},
    {"Harmonic major", "C D E F G Ab B"},
    // The fourth mode of harmonic major: G harmonic major (G A B C D Eb F#)
    // from C.
    {"Lydian diminished", "C D Eb F# G A B"},
    {"Major Locrian", "C D E F Gb Ab Bb"},
    {"Lydian minor", "C D E F# G Ab Bb"},
    {"Neapolitan major", "C Db Eb F G A B"},
    {"Neapolitan minor", "C Db Eb F G Ab B"},
    {"Leading whole tone", "C D E F# G# A# B"},
    {"Enigmatic", "C Db E F# G# A# B"},
    {"Double harmonic", "C Db E F G Ab B"},
    {"Hungarian minor", "C D Eb F# G Ab B"},
    {"Hungarian major", "C D# E F# G A Bb"},
    {"Persian", "C Db E F Gb Ab B"},
    {"Oriental", "C Db E F Gb A Bb"},
    // Phrygian dominant with the minor third added.
    {"Spanish 8-tone", "C Db Eb E F Gb Ab Bb"},
    {"Hirajoshi", "C D Eb G Ab"},
    {"In (Miyako-bushi)", "C Db F G Ab"},
    {"In Sen", "C Db F G Bb"},
    {"Iwato", "C Db F Gb Bb"},
    {"Kumoi", "C D Eb G A"},
    {"Yo", "C D F G A"},
    {"Ryukyu", "C E F G B"},
    {"Chromatic", "C C# D D# E F F# G G# A A# B"},
};

// Chords stacked from C; the upper extensions (9, 11, 13) are spelled after
// the seventh.
const Spelled kArpeggios[] = {
    {"Major triad", "C E G"},
    {"Minor triad", "C Eb G"},
    {"Diminished triad", "C Eb Gb"},
    {"Augmented triad", "C E G#"},
    {"Major 6th", "C E G A"},
    {"Minor 6th", "C Eb G A"},
    {"Major 7th", "C E G B"},
    {"Dominant 7th", "C E G Bb"},
    {"Minor 7th", "C Eb G Bb"},
    {"Half-dim 7th (m7b5)", "C Eb Gb Bb"},
    {"Diminished 7th", "C Eb Gb Bbb"},
    {"Minor major 7th", "C Eb G B"},
    {"Augmented major 7th", "C E G# B"},
    {"Augmented 7th", "C E G# Bb"},
    {"Diminished major 7th", "C Eb Gb B"},
    {"Major 6/9", "C E G A D"},
    {"Minor 6/9", "C Eb G A D"},
    {"Major add 9", "C E G D"},
    {"Minor add 9", "C Eb G D"},
    {"Major add 11", "C E G F"},
    {"Minor add 11", "C Eb G F"},
    {"Major 9th", "C E G B D"},
    {"Dominant 9th", "C E G Bb D"},
    {"Minor 9th", "C Eb G Bb D"},
    {"Minor major 9th", "C Eb G B D"},
    {"Minor 9th b5", "C Eb Gb Bb D"},
    {"Minor 7th b9", "C Eb G Bb Db"},
    {"Major 7th #11", "C E G B F#"},
    {"Major 9th #11", "C E G B D F#"},
    {"Minor 7th add 11", "C Eb G Bb F"},
    {"Minor 11th", "C Eb G Bb D F"},
    {"Dominant 11th", "C E G Bb D F"},
    {"Dominant 13th", "C E G Bb D A"},
    {"Major 13th", "C E G B D A"},
    {"Minor 13th", "C Eb G Bb D F A"},
    {"Dominant 7th b5", "C E Gb Bb"},
    {"Dominant 7th b9", "C E G Bb Db"},
    {"Dominant 7th #9", "C E G Bb D#"},
    {"Dominant 7th #5 b9", "C E G# Bb Db"},
    {"Dominant 7th #5 #9", "C E G# Bb D#"},
    {"Dominant 7th #11", "C E G Bb F#"},
    {"Dominant 7th b13", "C E G Bb Ab"},
    {"Dominant 9th b5", "C E Gb Bb D"},
    {"Dominant 9th #5", "C E G# Bb D"},
    {"Dominant 9th #11", "C E G Bb D F#"},
    {"Dominant 13th b9", "C E G Bb Db A"},
    {"Dominant 13th #11", "C E G Bb D F# A"},
    {"Sus2", "C D G"},
    {"Sus4", "C F G"},
    {"Dominant 7th sus4", "C F G Bb"},
    {"Dominant 7th sus4 b9", "C F G Bb Db"},
    {"Dominant 9th sus4", "C F G Bb D"},
    {"Dominant 13th sus4", "C F G Bb D A"},
    {"Power chord", "C G"},
    {"Quartal triad", "C F Bb"},
};

// Strings from the lowest (sixth) to the highest (first).
const Spelled kTunings[] = {
    {"Standard", "E A D G B E"},
    {"Drop D", "D A D G B E"},
    {"Half step down", "Eb Ab Db Gb Bb Eb"},
    {"Open G", "D G D G B D"},
    {"DADGAD", "D A D G A D"},
    {"Open D", "D A D F# A D"},
    {"Whole step down", "D G C F A D"},
    {"Drop C", "C G C F A D"},
    {"Open E", "E B E G# B E"},
    {"Double drop D", "D A D G B D"},
    // Half step down with the sixth string a whole step lower.
    {"Drop C#", "C# G# C# F# A# D#"},
    {"Open C", "C G C G C E"},
    {"Open A", "E A E A C# E"},
    {"C standard", "C F Bb Eb G C"},
    {"Drop B", "B F# B E G# C#"},
    {"C# standard", "C# F# B E G# C#"},
    {"B standard", "B E A D F# B"},
    {"Drop Bb", "Bb F Bb Eb G C"},
    {"Drop A", "A E A D F# B"},
    {"A standard baritone", "A D G C E A"},
    {"Drop G", "G D G C E A"},
    {"Open G minor", "D G D G Bb D"},
    {"Open G6", "D G D G B E"},
    {"Open Gsus4", "D G D G C D"},
    {"Open D minor", "D A D F A D"},
    {"Open Dsus2", "D A D E A D"},
    {"Open E minor", "E B E G B E"},
    {"Open C minor", "C G C G C Eb"},
    {"Open C6", "C A C G C E"},
    {"Open A minor", "E A E A C E"},
    {"Open F", "C F C F A F"},
    {"Open B", "B F# B F# B D#"},
    {"CGDGCD", "C G D G C D"},
    {"New standard", "C G D A E G"},
    {"All fourths", "E A D G C F"},
    {"All fifths", "C G D A E B"},
    {"Major thirds", "C E G# C E G#"},
    {"Lute", "E A D F# B E"},
};

// Pitch class of a spelled note, 1 = C .. 12 = B.
int Pitch(const std::string& note) {
  const std::string letters = "C D EF G A B";
  int pitch = static_cast<int>(letters.find(note.at(0)));
  for (std::size_t i = 1; i < note.size(); ++i) pitch += note[i] == '#' ? 1 : -1;
  return (pitch + 12) % 12 + 1;
}

std::vector<int> Pitches(const char* notes) {
  std::vector<int> pitches;
  std::istringstream words(notes);
  for (std::string note; words >> note;) pitches.push_back(Pitch(note));
  return pitches;
}

template <typename Record, typename Bytes>
std::vector<Record> ReadShipped(const char* file, Record (*decode)(const Bytes&)) {
  const std::string contents = ReadRaw(std::string(FRETOLUX_LIBRARY_DIR) + "/" + file);
  Bytes bytes;
  EXPECT_EQ(contents.size() % bytes.size(), 0u) << file;
  std::vector<Record> records;
  for (std::size_t at = 0; at + bytes.size() <= contents.size(); at += bytes.size()) {
    std::copy_n(contents.begin() + static_cast<std::ptrdiff_t>(at), bytes.size(), bytes.begin());
    records.push_back(decode(bytes));
  }
  return records;
}

// A name as the browser's reader tells it from the others: the case of its
// letters does not count.
std::string Folded(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// Length 1..20, unique whatever the case, and the name the table expects at
// that place.
template <typename Record, std::size_t N>
void ExpectNames(const std::vector<Record>& records, const Spelled (&table)[N], std::size_t least) {
  EXPECT_GE(records.size(), least);
  EXPECT_LE(records.size(), static_cast<std::size_t>(LIST_CAPACITY));
  ASSERT_EQ(records.size(), N) << "every shipped entry needs its line in the table, and every line its entry";
  std::map<std::string, std::string> seen;
  for (std::size_t i = 0; i < N; ++i) {
    const Record& record = records[i];
    EXPECT_GE(record.name.length, 1) << "entry " << i + 1;
    EXPECT_LE(record.name.length, NAME_CAPACITY) << "entry " << i + 1;
    const std::string name(NameText(record.name));
    const auto [first, added] = seen.emplace(Folded(name), name);
    EXPECT_TRUE(added) << "name used twice: " << name << " and " << first->second;
    EXPECT_EQ(name, table[i].name) << "entry " << i + 1;
  }
}

template <std::size_t N>
void ExpectItems(const char* file, const Spelled (&table)[N], std::size_t least) {
  SCOPED_TRACE(file);
  const std::vector<ItemRecord> items = ReadShipped(file, DecodeItem);
  ExpectNames(items, table, least);
  if (::testing::Test::HasFatalFailure()) return;
  for (std::size_t i = 0; i < N; ++i) {
    const ItemRecord& item = items[i];
    SCOPED_TRACE(table[i].name);
    ASSERT_GE(item.count, 1);
    ASSERT_LE(item.count, 12);
    std::vector<int> codes;
    for (int k = 1; k <= item.count; ++k) {
      EXPECT_TRUE(IsIntervalCode(item.intervals[k])) << item.intervals[k];
      if (k > 1) {
        EXPECT_LT(item.intervals[k - 1], item.intervals[k]) << "codes distinct and ascending";
      }
      codes.push_back(item.intervals[k]);
    }
    EXPECT_EQ(item.intervals[1], 1) << "the root";
    // In C a code is the pitch class itself (code 1 = C).
    std::vector<int> expected = Pitches(table[i].notes);
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(std::adjacent_find(expected.begin(), expected.end()) == expected.end())
        << "table repeats a note";
    EXPECT_EQ(codes, expected) << table[i].notes;
  }
}

TEST(ShippedLibrary, EveryScaleIsTheTextbookScale) { ExpectItems("scalefil", kScales, 64); }

TEST(ShippedLibrary, EveryArpeggioIsTheTextbookChord) { ExpectItems("arpegfil", kArpeggios, 55); }

TEST(ShippedLibrary, EveryTuningHasItsStringsHighestOnTop) {
  const std::vector<TuningRecord> tunings = ReadShipped("tuningfi", DecodeTuning);
  ExpectNames(tunings, kTunings, 38);
  if (HasFatalFailure()) return;
  for (std::size_t i = 0; i < std::size(kTunings); ++i) {
    SCOPED_TRACE(kTunings[i].name);
    std::vector<int> lowToHigh = Pitches(kTunings[i].notes);
    ASSERT_EQ(lowToHigh.size(), 6u);
    // The diagram's top row is the first, highest string.
    for (int s = 1; s <= 6; ++s)
      EXPECT_EQ(tunings[i].notes[s], lowToHigh[static_cast<std::size_t>(6 - s)]) << "row " << s;
  }
}

// Two entries of a list with the same notes are one entry shown twice, unless
// their names say why both are there (a scale under each of two names it is
// known by, say). Such pairs are named here, the earlier entry first; the
// shipped library has none.
const std::set<std::pair<std::string, std::string>> kSameNotesOnPurpose = {};

std::vector<int> NotesOf(const ItemRecord& item) {
  std::vector<int> notes;
  for (int k = 1; k <= UsableCount(item); ++k) notes.push_back(item.intervals[k]);
  return notes;
}

std::vector<int> NotesOf(const TuningRecord& tuning) {
  std::vector<int> notes;
  for (int s = 1; s <= STRING_COUNT; ++s) notes.push_back(tuning.notes[s]);
  return notes;
}

template <typename Record, typename Bytes>
void ExpectDistinctNotes(const char* file, Record (*decode)(const Bytes&)) {
  SCOPED_TRACE(file);
  std::map<std::vector<int>, std::string> firstWith;
  for (const Record& record : ReadShipped(file, decode)) {
    const std::string name(NameText(record.name));
    const auto [first, added] = firstWith.emplace(NotesOf(record), name);
    if (!added) {
      EXPECT_TRUE(kSameNotesOnPurpose.count({first->second, name}))
          << first->second << " and " << name << " have the same notes";
    }
  }
}

TEST(ShippedLibrary, NoTwoEntriesOfAListHaveTheSameNotes) {
  ExpectDistinctNotes("scalefil", DecodeItem);
  ExpectDistinctNotes("arpegfil", DecodeItem);
  ExpectDistinctNotes("tuningfi", DecodeTuning);
}

TEST(ShippedLibrary, TheFirstScreenShowsTheMajorScaleOnStandardTuning) {
  const std::vector<ItemRecord> scales = ReadShipped("scalefil", DecodeItem);
  const std::vector<TuningRecord> tunings = ReadShipped("tuningfi", DecodeTuning);
  ASSERT_FALSE(scales.empty());
  ASSERT_FALSE(tunings.empty());
  EXPECT_EQ(NameText(scales[0].name), "Major");
  EXPECT_TRUE(SameItem(scales[0], [] {
    ItemRecord major{};
    major.name = MakeName("Major");
    major.count = 7;
    const IntervalCode codes[] = {1, 3, 5, 6, 8, 10, 12};
    for (int k = 1; k <= 7; ++k) major.intervals[k] = codes[k - 1];
    return major;
  }()));
  const NoteIndex standard[] = {5, 12, 8, 3, 10, 5};  // E B G D A E
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(tunings[0].notes[s], standard[s - 1]);
}

}  // namespace
