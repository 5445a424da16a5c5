/*
 * Checks how musical notes, keys and interval labels are spelled: which letter and accidental a
 * pitch gets in a given key. A degree formula such as "1 b3 5" is split into tokens, turned into
 * semitones above the root and packed into an ItemRecord, which carries pitches but no letters, so
 * SpellItem has to find the spelling again. The result is flattened to a line of text and compared
 * with names worked out from the major-scale table or written out by hand. Later tests start from
 * raw semitone sets, from malformed records and from formulas whose written degrees must be kept.
 * Notes are numbered 1 for C to 12 for B throughout, and the tests share constant tables but no
 * changing state.
 */
#include "music/model/spelling.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The major scale of every key a player writes, as any theory book prints
// it; the modes and chords below are read off these by their formulas.
const std::map<std::string, std::string> kMajorScales = {
    {"C", "C D E F G A B"},        {"C#", "C# D# E# F# G# A# B#"},   {"Db", "Db Eb F Gb Ab Bb C"},
    {"D", "D E F# G A B C#"},      {"D#", "D# E# F## G# A# B# C##"}, {"Eb", "Eb F G Ab Bb C D"},
    {"E", "E F# G# A B C# D#"},    {"F", "F G A Bb C D E"},          {"F#", "F# G# A# B C# D# E#"},
    {"Gb", "Gb Ab Bb Cb Db Eb F"}, {"G", "G A B C D E F#"},          {"G#", "G# A# B# C# D# E# F##"},
    {"Ab", "Ab Bb C Db Eb F G"},   {"A", "A B C# D E F# G#"},        {"A#", "A# B# C## D# E# F## G##"},
    {"Bb", "Bb C D Eb F G A"},     {"B", "B C# D# E F# G# A#"},
};

// One row of the formula table. The degrees text is separated by blanks, with accidentals before
// the number, because DegreeNumber and Alteration read it token by token; kind goes to SpellItem
// unchanged.
struct Formula {
  const char* name;
  ItemKind kind;
  const char* degrees;
};

// Textbook formulas: degrees of the major scale of the root, raised or
// lowered.
const Formula kFormulas[] = {
    {"Ionian", ItemKind::kScale, "1 2 3 4 5 6 7"},
    {"Dorian", ItemKind::kScale, "1 2 b3 4 5 6 b7"},
    {"Phrygian", ItemKind::kScale, "1 b2 b3 4 5 b6 b7"},
    {"Lydian", ItemKind::kScale, "1 2 3 #4 5 6 7"},
    {"Mixolydian", ItemKind::kScale, "1 2 3 4 5 6 b7"},
    {"Aeolian", ItemKind::kScale, "1 2 b3 4 5 b6 b7"},
    {"Locrian", ItemKind::kScale, "1 b2 b3 4 b5 b6 b7"},
    {"Harmonic minor", ItemKind::kScale, "1 2 b3 4 5 b6 7"},
    {"Melodic minor", ItemKind::kScale, "1 2 b3 4 5 6 7"},
    {"Major pentatonic", ItemKind::kScale, "1 2 3 5 6"},
    {"Minor pentatonic", ItemKind::kScale, "1 b3 4 5 b7"},
    {"Major triad", ItemKind::kArpeggio, "1 3 5"},
    {"Minor triad", ItemKind::kArpeggio, "1 b3 5"},
    {"Diminished triad", ItemKind::kArpeggio, "1 b3 b5"},
    {"Augmented triad", ItemKind::kArpeggio, "1 3 #5"},
    {"Sus2", ItemKind::kArpeggio, "1 2 5"},
    {"Sus4", ItemKind::kArpeggio, "1 4 5"},
    {"Major 7th", ItemKind::kArpeggio, "1 3 5 7"},
    {"Dominant 7th", ItemKind::kArpeggio, "1 3 5 b7"},
    {"Minor 7th", ItemKind::kArpeggio, "1 b3 5 b7"},
    {"Half-diminished 7th", ItemKind::kArpeggio, "1 b3 b5 b7"},
    {"Diminished 7th", ItemKind::kArpeggio, "1 b3 b5 bb7"},
    {"Minor major 7th", ItemKind::kArpeggio, "1 b3 5 7"},
    {"Augmented 7th", ItemKind::kArpeggio, "1 3 #5 b7"},
};

// Splits on whitespace of any length, so an empty text yields no words and loops over it do
// nothing.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Net shift in semitones: each '#' adds one, each 'b' takes one away and digits count as zero, so
// "bb7" gives -2 and "#11" gives 1. It knows just the ASCII signs; a token with a Unicode flat
// would come out as 0.
int Alteration(const std::string& token) {
  int alteration = 0;
  for (char c : token) alteration += c == '#' ? 1 : c == 'b' ? -1 : 0;
  return alteration;
}

// 9, 11 and 13 are the second, fourth and sixth an octave up.
int DegreeNumber(const std::string& token) {
  // Searching for the first digit skips the accidentals, so "b13" is read as 13 and folded to 6. A
  // token without a digit makes substr throw, so each one must hold a number.
  const int number = std::stoi(token.substr(token.find_first_of("0123456789")));
  return number > 7 ? number - 7 : number;
}

// The major-scale note of the degree with the formula's accidentals added.
std::string Altered(const std::string& majorNote, int alteration) {
  // Counts accidentals as a signed sum, so that raising a flat note cancels the flat instead of
  // giving a mixed name: the fourth of F is Bb, and #4 makes it -1 + 1 = 0, plain B. The third of
  // D# is F##, and b3 makes it F#. The letter stays put, which is what ties a degree to its
  // letter.
  int accidentals = 0;
  for (char c : majorNote.substr(1)) accidentals += c == '#' ? 1 : -1;
  accidentals += alteration;
  std::string out(1, majorNote[0]);
  out += accidentals < 0 ? std::string(static_cast<std::size_t>(-accidentals), 'b')
                         : std::string(static_cast<std::size_t>(accidentals), '#');
  return out;
}

// Semitones above the root for degrees 1 to 7, indexed by degree minus one.
constexpr int kMajorSemitones[7] = {0, 2, 4, 5, 7, 9, 11};

// Packs semitones into a record the way SpellItem expects: codes start in slot 1, not 0, and each
// code is the semitone plus one, so a major triad {0, 4, 7} is stored as count 3 with codes 1, 5,
// 8. Repeats are kept, and the caller must pass no more than twelve values, the number of slots.
ItemRecord ItemOf(const std::vector<int>& semitones) {
  ItemRecord item{};
  std::vector<int> sorted = semitones;
  std::sort(sorted.begin(), sorted.end());
  item.count = static_cast<std::int16_t>(sorted.size());
  for (std::size_t k = 0; k < sorted.size(); ++k)
    item.intervals[static_cast<int>(k) + 1] = static_cast<IntervalCode>(sorted[k] + 1);
  return item;
}

// Reduces each degree to a semitone from 0 to 11, which drops both its octave and its letter: "9"
// and "2" become 2, while "#9" and "b3" become 3. Adding 12 before the remainder keeps a lowered
// root from going negative. The tests built on this therefore ask SpellItem to recover the degrees
// from the pitches alone.
ItemRecord ItemOfFormula(const std::string& degrees) {
  std::vector<int> semitones;
  for (const std::string& token : Words(degrees))
    semitones.push_back((kMajorSemitones[DegreeNumber(token) - 1] + Alteration(token) + 12) % 12);
  return ItemOf(semitones);
}

// Parses a key name that is expected to be valid. A failure is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and a default key is returned so the caller
// can go on.
SpelledKey Key(const std::string& name) {
  const auto key = ParseKeyName(name);
  EXPECT_TRUE(key.has_value()) << name;
  return key.value_or(SpelledKey{});
}

// Joins the note names with single blanks in the order SpellItem gives them. That order is part of
// what the tests compare, so expected strings must list notes in rising pitch.
std::string Names(const ItemSpelling& spelling) {
  std::string out;
  for (int k = 0; k < spelling.count; ++k)
    out += (k ? " " : "") + SpelledNoteText(spelling.notes[static_cast<std::size_t>(k)].name);
  return out;
}

// The interval labels joined in the same way, label k belonging to name k of Names.
std::string Intervals(const ItemSpelling& spelling) {
  std::string out;
  for (int k = 0; k < spelling.count; ++k)
    out += (k ? " " : "") + spelling.notes[static_cast<std::size_t>(k)].interval;
  return out;
}

// Both sides in rising pitch, so a chord's ninth sorts under its third.
std::string Rising(const std::string& key, const std::vector<std::string>& names) {
  // Sorts by distance above the root rather than by note number, so notes past the octave break
  // come last: in G, which is 8, F is 6 and gives (6 - 8 + 12) % 12 = 10. Each name must parse,
  // because the result is dereferenced unchecked.
  std::vector<std::pair<int, std::string>> pitched;
  const int root = PitchOf(*ParseNoteName(key));
  for (const std::string& name : names)
    pitched.emplace_back((PitchOf(*ParseNoteName(name)) - root + 12) % 12, name);
  std::sort(pitched.begin(), pitched.end());
  std::string out;
  for (const auto& [pitch, name] : pitched) out += (out.empty() ? "" : " ") + name;
  return out;
}

TEST(Spelling, EveryModeScaleAndChordInEveryKeyAsTheBooksSpellIt) {
  for (const auto& [key, majorText] : kMajorScales) {
    const std::vector<std::string> major = Words(majorText);
    for (const Formula& formula : kFormulas) {
      std::vector<std::string> expected, labels;
      // The expected name is the major-scale note of the degree, shifted on the same letter. For
      // b6 in D# the scale gives B#, which becomes B; for b2 in Ab it gives Bb, which becomes Bbb.
      for (const std::string& token : Words(formula.degrees))
        expected.push_back(
            Altered(major[static_cast<std::size_t>(DegreeNumber(token) - 1)], Alteration(token)));
      const ItemSpelling spelling = SpellItem(ItemOfFormula(formula.degrees), formula.kind, Key(key));
      EXPECT_EQ(Names(spelling), Rising(key, expected)) << key << " " << formula.name;
    }
  }
}

// Expected names are literals here, so they do not depend on kMajorScales or Altered and would
// expose a mistake in those. They are in rising pitch, which is why the #9 of C stands as D#
// before E.
TEST(Spelling, RowsFromTheBooksWrittenOut) {
  const struct {
    const char* key;
    const char* degrees;
    ItemKind kind;
    const char* names;
  } rows[] = {
      {"F", "1 2 3 4 5 6 7", ItemKind::kScale, "F G A Bb C D E"},
      {"C", "1 2 b3 4 5 b6 b7", ItemKind::kScale, "C D Eb F G Ab Bb"},
      {"C#", "1 2 3 4 5 6 7", ItemKind::kScale, "C# D# E# F# G# A# B#"},
      {"Gb", "1 2 3 4 5 6 7", ItemKind::kScale, "Gb Ab Bb Cb Db Eb F"},
      {"D#", "1 2 b3 4 5 b6 7", ItemKind::kScale, "D# E# F# G# A# B C##"},
      {"Bb", "1 2 3 #4 5 6 7", ItemKind::kScale, "Bb C D E F G A"},
      {"A", "1 b2 b3 4 b5 b6 b7", ItemKind::kScale, "A Bb C D Eb F G"},
      {"Ab", "1 b2 b3 4 5 b6 b7", ItemKind::kScale, "Ab Bbb Cb Db Eb Fb Gb"},
      {"G#", "1 2 b3 4 5 6 7", ItemKind::kScale, "G# A# B C# D# E# F##"},
      {"Eb", "1 b3 4 5 b7", ItemKind::kScale, "Eb Gb Ab Bb Db"},
      {"Db", "1 2 3 5 6", ItemKind::kScale, "Db Eb F Ab Bb"},
      {"C", "1 b3 b5 bb7", ItemKind::kArpeggio, "C Eb Gb Bbb"},
      {"C", "1 3 5 b7 #9", ItemKind::kArpeggio, "C D# E G Bb"},
      {"E", "1 3 #5", ItemKind::kArpeggio, "E G# B#"},
      {"B", "1 b3 b5 b7", ItemKind::kArpeggio, "B D F A"},
      {"Db", "1 b3 5", ItemKind::kArpeggio, "Db Fb Ab"},
      {"F", "1 3 5 b7 9 13", ItemKind::kArpeggio, "F G A C D Eb"},
      {"G", "1 3 5 b7 b9", ItemKind::kArpeggio, "G Ab B D F"},
      {"A", "1 3 5 b7 #11", ItemKind::kArpeggio, "A C# D# E G"},
      {"C", "1 3 5 b7 b13", ItemKind::kArpeggio, "C E G Ab Bb"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Names(SpellItem(ItemOfFormula(row.degrees), row.kind, Key(row.key))), row.names)
        << row.key << " " << row.degrees;
}

// The same pitch takes a different label depending on its company. Two semitones is 2 in "1 2 5"
// but 9 beside a third or a seventh, and nine semitones is 6 without a seventh but 13 with b7. Six
// semitones is b5 when no perfect fifth is present and #11 when one is.
TEST(Spelling, IntervalLabelsComeFromTheSameDegrees) {
  const struct {
    const char* degrees;
    ItemKind kind;
    const char* labels;  // rising
  } rows[] = {
      {"1 2 3 #4 5 6 7", ItemKind::kScale, "1 2 3 #4 5 6 7"},
      {"1 b2 b3 4 b5 b6 b7", ItemKind::kScale, "1 b2 b3 4 b5 b6 b7"},
      {"1 3 #5", ItemKind::kArpeggio, "1 3 #5"},
      {"1 b3 b5 bb7", ItemKind::kArpeggio, "1 b3 b5 bb7"},
      {"1 3 5 b7 #9", ItemKind::kArpeggio, "1 #9 3 5 b7"},
      {"1 3 5 b7 9 11", ItemKind::kArpeggio, "1 9 3 11 5 b7"},
      {"1 3 5 6 9", ItemKind::kArpeggio, "1 9 3 5 6"},
      {"1 3 5 b7 9 13", ItemKind::kArpeggio, "1 9 3 5 13 b7"},
      {"1 3 5 b7 #11", ItemKind::kArpeggio, "1 3 #11 5 b7"},
      {"1 3 b5 b7", ItemKind::kArpeggio, "1 3 b5 b7"},
      {"1 2 5", ItemKind::kArpeggio, "1 2 5"},
      {"1 4 5 b7", ItemKind::kArpeggio, "1 4 5 b7"},
      {"1 4 5 b7 9", ItemKind::kArpeggio, "1 9 4 5 b7"},
      {"1 4 5 b7 b9", ItemKind::kArpeggio, "1 b9 4 5 b7"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Intervals(SpellItem(ItemOfFormula(row.degrees), row.kind, Key("C"))), row.labels)
        << row.degrees;
}

// Scales that no seven-note scale holds: the plain interval names, the
// ambiguous notes on a letter of their own where one is free; the labels the
// same in every key and each name on its label's letter, unless that is a
// double sharp or flat on a letter another note holds (the flat fifth of Eb
// blues is A beside its Bb, as method books write the Eb blues scale).
TEST(Spelling, ScalesOutsideTheSevenNoteFamiliesFollowTheFallbackRule) {
  // Rows give bare semitones, so nothing in the input hints at a letter. On the sharp side, the #5
  // of F# would be C##, a double sharp on the letter C# already holds, so the bebop major row
  // expects D while its label stays #5.
  const struct {
    const char* key;
    std::vector<int> semitones;
    const char* names;
    const char* labels;
  } rows[] = {
      {"C", {0, 2, 4, 6, 8, 10}, "C D E F# G# Bb", "1 2 3 #4 #5 b7"},                  // whole tone
      {"C", {0, 3, 5, 6, 7, 10}, "C Eb F Gb G Bb", "1 b3 4 b5 5 b7"},                  // blues
      {"A", {0, 3, 5, 6, 7, 10}, "A C D Eb E G", "1 b3 4 b5 5 b7"},                    // blues
      {"E", {0, 3, 5, 6, 7, 10}, "E G A Bb B D", "1 b3 4 b5 5 b7"},                    // blues
      {"D#", {0, 3, 5, 6, 7, 10}, "D# F# G# A A# C#", "1 b3 4 b5 5 b7"},               // blues
      {"Eb", {0, 3, 5, 6, 7, 10}, "Eb Gb Ab A Bb Db", "1 b3 4 b5 5 b7"},               // blues
      {"C", {0, 1, 3, 4, 6, 7, 9, 10}, "C Db Eb E F# G A Bb", "1 b2 b3 3 #4 5 6 b7"},  // half-whole
      {"C", {0, 2, 3, 5, 6, 8, 9, 11}, "C D Eb F Gb Ab A B", "1 2 b3 4 b5 b6 6 7"},    // whole-half
      {"C", {0, 2, 4, 5, 7, 8, 9, 11}, "C D E F G G# A B", "1 2 3 4 5 #5 6 7"},        // bebop major
      {"F#", {0, 2, 4, 5, 7, 8, 9, 11}, "F# G# A# B C# D D# E#", "1 2 3 4 5 #5 6 7"},  // bebop major
      // Db chromatic: Ebb beside Eb is D, Bbb beside Bb is A.
      {"Db",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       "Db D Eb Fb F Gb G Ab A Bb Cb C",
       "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
      // Gb whole-half, Gb Ab Bbb Cb Dbb Ebb Eb F: Ebb beside Eb is D, and
      // then Dbb beside that D is C; Bbb has its letter to itself.
      {"Gb", {0, 2, 3, 5, 6, 8, 9, 11}, "Gb Ab Bbb Cb C D Eb F", "1 2 b3 4 b5 b6 6 7"},
      {"C", {0, 2, 3, 4, 7, 9}, "C D Eb E G A", "1 2 b3 3 5 6"},  // major blues
      {"F",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       "F Gb G Ab A Bb B C Db D Eb E",
       "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
      {"D",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       "D Eb E F F# G G# A Bb B C C#",
       "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
      {"C",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       "C Db D Eb E F F# G Ab A Bb B",
       "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
  };
  for (const auto& row : rows) {
    // Names and labels are compared separately because a respelled note leaves the letter of its
    // label: checking one would not reveal a change in the other.
    const ItemSpelling spelling = SpellItem(ItemOf(row.semitones), ItemKind::kScale, Key(row.key));
    EXPECT_EQ(Names(spelling), row.names) << row.key << " " << row.labels;
    EXPECT_EQ(Intervals(spelling), row.labels) << row.key << " " << row.names;
  }
}

TEST(Spelling, SubsetsTakeTheSpellingOfTheScaleTheyComeFrom) {
  // The surrounding notes decide the letter of an ambiguous pitch. Six semitones is the raised
  // fourth in the F row, where Bb becomes B, but the lowered fifth in the Bb row, where F becomes
  // Fb.
  const struct {
    const char* key;
    std::vector<int> semitones;
    const char* names;
  } rows[] = {
      {"F", {0, 2, 4, 6, 9, 10}, "F G A B D Eb"},  // Prometheus, from Lydian dominant
      {"Bb", {0, 1, 5, 6, 10}, "Bb Cb Eb Fb Ab"},  // Iwato, from Locrian
      {"E", {0, 2, 3, 7, 8}, "E F# G B C"},        // Hirajoshi, from Aeolian
      {"Db", {0, 2, 5, 7, 10}, "Db Eb Gb Ab Cb"},  // Egyptian
      {"C#", {0, 4, 5, 7, 11}, "C# E# F# G# B#"},  // Ryukyu, from major
  };
  for (const auto& row : rows)
    EXPECT_EQ(Names(SpellItem(ItemOf(row.semitones), ItemKind::kScale, Key(row.key))), row.names) << row.key;
}

TEST(Spelling, KeysAreTheTwentyOneWrittenNamesAndKeepTheirSpelling) {
  // Each accepted name must survive a round trip through parsing and text. ASSERT guards the
  // dereference on the next line.
  for (const std::string& name : Words(KEY_NAMES_ACCEPTED)) {
    const auto key = ParseKeyName(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(SpelledNoteText(key->name), name);
  }
  // Db and C# share note 2, so the written spelling lives in name alone. Numbers wrap at the
  // octave: Cb is one below 1 and becomes 12, B# is one above 12 and becomes 1. A lower-case
  // letter is accepted and stored in upper case.
  EXPECT_EQ(ParseKeyName("Db")->note, 2);
  EXPECT_EQ(ParseKeyName("C#")->note, 2);
  EXPECT_EQ(ParseKeyName("Cb")->note, 12);
  EXPECT_EQ(ParseKeyName("B#")->note, 1);
  EXPECT_EQ(ParseKeyName("E#")->note, 6);
  EXPECT_EQ(ParseKeyName("f")->name.letter, 'F');
  // A key takes one letter and at most one accidental, and the whole text must match: double
  // accidentals, an inner blank and a trailing blank are all refused.
  for (const char* bad : {"", "H", "C##", "Dbb", "C+", "#", "Cx", "C #", "Db "})
    EXPECT_FALSE(ParseKeyName(bad)) << bad;
}

TEST(Spelling, KeySideNamesForNotesOutsideTheItem) {
  // Without an item to consult, the key alone picks sharp or flat: note 7 is Gb in F and F# in C,
  // so C counts with the sharp keys.
  EXPECT_EQ(SpelledNoteText(SpellOnKeySide(7, Key("F"))), "Gb");
  EXPECT_EQ(SpelledNoteText(SpellOnKeySide(7, Key("C"))), "F#");
  EXPECT_EQ(SpelledNoteText(SpellOnKeySide(2, Key("Eb"))), "Db");
  EXPECT_EQ(SpelledNoteText(SpellOnKeySide(2, Key("B"))), "C#");
  // A note that belongs to the item takes the item's own name, so 12 is Cb. Note 10 is not among
  // its seven, and a name is still returned for it.
  const ItemSpelling gFlat = SpellItem(ItemOfFormula("1 2 3 4 5 6 7"), ItemKind::kScale, Key("Gb"));
  EXPECT_EQ(SpelledNoteText(SpellInItem(gFlat, 12, Key("Gb"))), "Cb");  // B, the fourth of Gb
  EXPECT_EQ(SpelledNoteText(SpellInItem(gFlat, 10, Key("Gb"))), "A");   // not in the scale
}

TEST(Spelling, CodesOutsideTheRangeAndRepeatsNameNoExtraNote) {
  ItemRecord item{};
  // The usable codes run from 1 to 12. Of the twelve slots filled below, 0, 13 and -7 are skipped,
  // the second 5 and the repeated 8s add nothing, and codes 1, 5 and 8 remain, which are C, E and
  // G.
  item.count = 40;  // more than the slots: held to twelve
  item.intervals[1] = 1;
  item.intervals[2] = 0;
  item.intervals[3] = 13;
  item.intervals[4] = -7;
  item.intervals[5] = 5;
  item.intervals[6] = 5;
  for (int k = 7; k <= 12; ++k) item.intervals[k] = 8;
  EXPECT_EQ(Names(SpellItem(item, ItemKind::kScale, Key("C"))), "C E G");
  // The slots still hold their codes, so this shows that count decides and that an empty item
  // yields an empty spelling.
  item.count = 0;
  EXPECT_EQ(SpellItem(item, ItemKind::kArpeggio, Key("C")).count, 0);
}

// Over every set of notes (every item a library could hold) and every key:
// each name sounds its note, no name carries more than two accidentals, and
// the labels are those of the item in C.
TEST(Spelling, EveryPossibleItemInEveryKeyNamesItsOwnPitches) {
  for (const std::string& keyName : Words(KEY_NAMES_ACCEPTED)) {
    const SpelledKey key = Key(keyName);
    // Bit s stands for the note s semitones above the key, so mask 145 = 1 + 16 + 128 is the major
    // triad. Starting at 1 leaves out the empty set, and sets without the root are included.
    for (int mask = 1; mask < (1 << 12); ++mask) {
      std::vector<int> semitones;
      for (int s = 0; s < 12; ++s)
        if (mask & (1 << s)) semitones.push_back(s);
      for (ItemKind kind : {ItemKind::kScale, ItemKind::kArpeggio}) {
        const ItemSpelling spelling = SpellItem(ItemOf(semitones), kind, key);
        // Checked before the loop below, which uses k to index both the spelling and semitones;
        // the pairing holds because both are in rising order. ASSERT ends the test at the first
        // failure instead of reporting thousands of them.
        ASSERT_EQ(spelling.count, static_cast<int>(semitones.size()));
        ASSERT_EQ(Intervals(spelling), Intervals(SpellItem(ItemOf(semitones), kind, Key("C"))))
            << keyName << " mask " << mask;
        for (int k = 0; k < spelling.count; ++k) {
          const SpelledItemNote& note = spelling.notes[static_cast<std::size_t>(k)];
          ASSERT_EQ(PitchOf(note.name), note.note) << keyName << " mask " << mask;
          // The sum can pass 12 and has to be folded back into the range of note numbers: key B is
          // 12, and its third gives 12 + 4 = 16, which is note 4, D#.
          ASSERT_EQ(note.note, UsableNote(key.note + semitones[static_cast<std::size_t>(k)]));
          ASSERT_LE(std::abs(note.name.accidental), 2) << keyName << " mask " << mask;
          ASSERT_FALSE(note.interval.empty());
        }
      }
    }
  }
}

// Formulas as the books write them, kept as written: the altered scale
// against the seventh mode of melodic minor, and the augmented scale.
TEST(Spelling, AWrittenFormulaIsSpelledOnItsOwnDegrees) {
  // The first two rows sound the same pitches, semitones 0 1 3 4 6 8 10, and differ just in the
  // written degrees. Their different names show that SpellFormula follows the formula, where
  // SpellItem would see one and the same item.
  const struct {
    const char* key;
    const char* formula;
    const char* names;
  } rows[] = {
      {"C", "1 b2 #2 3 #4 b6 b7", "C Db D# E F# Ab Bb"},
      {"C", "1 b2 b3 b4 b5 b6 b7", "C Db Eb Fb Gb Ab Bb"},
      {"G", "1 b2 #2 3 #4 b6 b7", "G Ab A# B C# Eb F"},
      {"C", "1 #2 3 5 #5 7", "C D# E G G# B"},
      {"Eb", "1 b3 4 b5 5 b7", "Eb Gb Ab A Bb Db"},
      {"A", "1 b9 3 #11 5 b13 b7", "A Bb C# D# E F G"},
      {"C", "1 \u266D3 5", "C Eb G"},
  };
  for (const auto& row : rows) {
    ItemFormula formula;
    for (const std::string& token : Words(row.formula)) {
      const std::optional<WrittenInterval> interval = ParseInterval(token);
      ASSERT_TRUE(interval) << token;
      // The semitone is the key of the formula: it is added to the set and also indexes the
      // interval as written. Two tokens with the same semitone, such as b2 and b9, would share a
      // slot and the later one would win.
      formula.present.Add(SemitonesOf(*interval));
      formula.intervals[static_cast<std::size_t>(SemitonesOf(*interval))] = *interval;
    }
    const ItemSpelling spelling = SpellFormula(formula, Key(row.key));
    // The expected side goes through Rising because a formula may list its degrees in any order,
    // while the spelling is compared in rising pitch.
    EXPECT_EQ(Names(spelling), Rising(row.key, Words(row.names))) << row.key << " " << row.formula;
  }
  // Accidentals must come before the number, be of one kind and number fewer than three. Degrees
  // 0, 8 and 14 are refused, as is a text with no number.
  for (const char* bad : {"", "8", "0", "#", "b", "14", "b#3", "###4", "3b", "x5"})
    EXPECT_FALSE(ParseInterval(bad)) << bad;
  // Semitones are folded into one octave: bb7 is 11 - 2 = 9, and #11 is 17 + 1 = 18, which becomes
  // 6.
  EXPECT_EQ(SemitonesOf(*ParseInterval("bb7")), 9);
  EXPECT_EQ(SemitonesOf(*ParseInterval("#11")), 6);
  // The Unicode sharp is accepted on input and written back as a plain '#', so both ways of typing
  // an interval give one text.
  EXPECT_EQ(IntervalText(*ParseInterval("\u266F9")), "#9");
}

}  // namespace
