/*
 * Checks that a set of notes is turned into the chord names, spellings, degrees and inversions
 * listed in tables, and that two notes are named as an interval. Text such as "E G C" is split
 * into notes and handed to NameChords with a flag that makes the first note the bass; the readings
 * that come back are compared in order, the preferred one first. Typed keeps the spelling of the
 * text while Sounding drops it, so the two show how a typed name steers the root. A sweep of
 * arpeggios through twelve keys follows, then the interval tests.
 */
#include "music/model/chord_names.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "music/model/interval_names.h"
#include "music/model/key_names.h"

namespace {

// Notes as a user types them, spelling kept.
std::vector<GivenNote> Typed(const std::string& text) {
  // Reading words with >> skips runs of blanks, and an empty text gives an empty list.
  std::istringstream in(text);
  std::vector<GivenNote> notes;
  for (std::string word; in >> word;) {
    const std::optional<SpelledNote> note = ParseNoteName(word);
    // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. A word that fails to parse marks the test failed and is left out of the list.
    EXPECT_TRUE(note) << word;
    if (note) notes.push_back({PitchOf(*note), note});
  }
  return notes;
}

// The same pitches without a spelling, as a fret shape gives them.
std::vector<GivenNote> Sounding(const std::string& text) {
  // Going through Typed lets the tables write pitches as readable names; resetting the spelling
  // leaves the pitch alone, so "C#" and "Db" become the same input here.
  std::vector<GivenNote> notes = Typed(text);
  for (GivenNote& note : notes) note.typed.reset();
  return notes;
}

// Keeps the order NameChords returns, since that order is the ranking under test. With firstIsBass
// left at true, a reading whose root is not the first note carries a slash.
std::vector<std::string> Names(const std::vector<GivenNote>& notes, bool firstIsBass = true) {
  std::vector<std::string> names;
  for (const ChordName& chord : NameChords(notes, firstIsBass)) names.push_back(chord.name);
  return names;
}

// Joins with single blanks and none at the ends, so the result can be compared with a table's text
// as it stands.
std::string Words(const std::vector<SpelledNote>& notes) {
  std::string text;
  for (const SpelledNote& note : notes) text += (text.empty() ? "" : " ") + SpelledNoteText(note);
  return text;
}

std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Chords as a harmony book names and spells them, the first note the bass.
TEST(ChordNames, TheFirstNameIsTheOneABookGives) {
  // The spelled and degrees columns run in the order the notes were given, not from the root up.
  // For E G C the root is C, so the degrees read 3 5 1 and the bass, a third, makes it the first
  // inversion.
  const struct {
    const char* notes;
    const char* name;
    const char* spelled;  // the notes as given, spelled for the name's root
    const char* degrees;
    const char* inversion;
  } cases[] = {
      {"C E G", "C", "C E G", "1 3 5", "root position"},
      {"E G C", "C/E", "E G C", "3 5 1", "first inversion"},
      {"G C E", "C/G", "G C E", "5 1 3", "second inversion"},
      {"C E G A", "C6", "C E G A", "1 3 5 6", "root position"},
      {"A C E G", "Am7", "A C E G", "1 b3 5 b7", "root position"},
      {"C Eb Gb Bb", "Cm7b5", "C Eb Gb Bb", "1 b3 b5 b7", "root position"},
      {"C Eb Gb A", "Cdim7", "C Eb Gb Bbb", "1 b3 b5 bb7", "root position"},
      {"C E G#", "Caug", "C E G#", "1 3 #5", "root position"},
      {"C E G Bb D#", "C7#9", "C E G Bb D#", "1 3 5 b7 #9", "root position"},
      {"C F G", "Csus4", "C F G", "1 4 5", "root position"},
      {"C D G", "Csus2", "C D G", "1 2 5", "root position"},
      {"C E Bb", "C7", "C E Bb", "1 3 b7", "root position"},
      {"B D F G", "G7/B", "B D F G", "3 5 b7 1", "first inversion"},
      {"D F G B", "G7/D", "D F G B", "5 b7 1 3", "second inversion"},
      {"F G B D", "G7/F", "F G B D", "b7 1 3 5", "third inversion"},
      {"C D# G", "Cm", "C Eb G", "1 b3 5", "root position"},
      {"Db F Ab", "Db", "Db F Ab", "1 3 5", "root position"},
      {"C# E G#", "C#m", "C# E G#", "1 b3 5", "root position"},
      {"Eb G Bb Db", "Eb7", "Eb G Bb Db", "1 3 5 b7", "root position"},
      {"F# A# C# E", "F#7", "F# A# C# E", "1 3 5 b7", "root position"},
      {"E G# B D F", "E7b9", "E G# B D F", "1 3 5 b7 b9", "root position"},
      {"B D F A", "Bm7b5", "B D F A", "1 b3 b5 b7", "root position"},
      {"F A C E", "Fmaj7", "F A C E", "1 3 5 7", "root position"},
      {"C E G B D", "Cmaj9", "C E G B D", "1 3 5 7 9", "root position"},
      {"C E G Bb D A", "C13", "C E G Bb D A", "1 3 5 b7 9 13", "root position"},
      {"C Eb G Bb D F", "Cm11", "C Eb G Bb D F", "1 b3 5 b7 9 11", "root position"},
      {"C E G D", "Cadd9", "C E G D", "1 3 5 9", "root position"},
      {"C E G A D", "C6/9", "C E G A D", "1 3 5 6 9", "root position"},
      {"C Eb G A", "Cm6", "C Eb G A", "1 b3 5 6", "root position"},
      {"C Eb G B", "Cm(maj7)", "C Eb G B", "1 b3 5 7", "root position"},
      {"C E G# Bb", "C7#5", "C E G# Bb", "1 3 #5 b7", "root position"},
      {"C E Gb Bb", "C7b5", "C E Gb Bb", "1 3 b5 b7", "root position"},
      {"C E G Bb F#", "C7#11", "C E G Bb F#", "1 3 5 b7 #11", "root position"},
      {"C E G Bb Ab", "C7b13", "C E G Bb Ab", "1 3 5 b7 b13", "root position"},
      {"C E G B F#", "Cmaj7#11", "C E G B F#", "1 3 5 7 #11", "root position"},
      {"C F G Bb", "C7sus4", "C F G Bb", "1 4 5 b7", "root position"},
      {"C Eb Gb", "Cdim", "C Eb Gb", "1 b3 b5", "root position"},
      {"C G Bb", "C7(no3)", "C G Bb", "1 5 b7", "root position"},
      // The seventh chord before the sixth chord of the same notes.
      {"G A C E", "Am7/G", "G A C E", "b7 1 b3 5", "third inversion"},
      // Nothing names all three with its fifth: the added ninth without one.
      {"C E D", "Cadd9", "C E D", "1 3 9", "root position"},
  };
  for (const auto& c : cases) {
    const std::vector<ChordName> chords = NameChords(Typed(c.notes), true);
    // Has to be fatal: the lines below index chords[0], which an empty result does not have.
    ASSERT_FALSE(chords.empty()) << c.notes;
    EXPECT_EQ(chords[0].name, c.name) << c.notes;
    // The typed spelling need not survive: C D# G is read as Cm, so its D# comes back as Eb, the
    // letter a third above C.
    EXPECT_EQ(Words(chords[0].notes), c.spelled) << c.notes;
    EXPECT_EQ(Words(chords[0].degrees), c.degrees) << c.notes;
    EXPECT_EQ(chords[0].inversion, c.inversion) << c.notes;
  }
}

TEST(ChordNames, TheOtherReadingsFollowInTheirOrder) {
  // Whole lists are compared, so an extra reading, a missing one or a swapped pair fails as well
  // as a wrong name.
  const struct {
    const char* notes;
    std::vector<std::string> names;
  } cases[] = {
      {"C E G A", {"C6", "Am7/C"}},
      {"A C E G", {"Am7", "C6/A"}},
      {"C F G", {"Csus4", "Fsus2/C"}},
      {"C D G", {"Csus2", "Gsus4/C"}},
      // Symmetric chords: each note is a root, spelled for itself; the
      // typed Eb as a root would need Bbb and Dbb, its other name none.
      {"C Eb Gb A", {"Cdim7", "D#dim7/C", "F#dim7/C", "Adim7/C"}},
      {"C E G#", {"Caug", "Eaug/C", "Abaug/C"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(Typed(c.notes)), c.names) << c.notes;
}

// The same four pitches are read from four roots. The notes stay in the order given while spelling
// and degree follow the root: over D#, the typed Eb and Gb become D# and F#, and C is the bb7.
TEST(ChordNames, EachRootOfASymmetricChordSpellsItsOwnNotes) {
  const std::vector<ChordName> chords = NameChords(Typed("C Eb Gb A"), true);
  // The loop and the checks after it index up to 3, so the count is settled first.
  ASSERT_EQ(chords.size(), 4u);
  const char* spelled[] = {"C Eb Gb Bbb", "C D# F# A", "C Eb F# A", "C Eb Gb A"};
  const char* degrees[] = {"1 b3 b5 bb7", "bb7 1 b3 b5", "b5 bb7 1 b3", "b3 b5 bb7 1"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Words(chords[i].notes), spelled[i]) << chords[i].name;
    EXPECT_EQ(Words(chords[i].degrees), degrees[i]) << chords[i].name;
    EXPECT_EQ(chords[i].quality, "diminished seventh");
  }
  // C is the bass in these readings, so the inversion follows from the degree C has in each: bb7
  // over D# gives the third, b5 over F# the second, b3 over A the first.
  EXPECT_EQ(chords[1].inversion, "third inversion");
  EXPECT_EQ(chords[2].inversion, "second inversion");
  EXPECT_EQ(chords[3].inversion, "first inversion");
}

TEST(ChordNames, MissingNotesAndAlterationsAreCounted) {
  const std::vector<ChordName> seventh = NameChords(Typed("C E Bb"), true);
  ASSERT_FALSE(seventh.empty());
  // A missing tone is listed by its degree and is not an alteration. The b7 is not counted as one
  // either, as it belongs to the dominant seventh: C E Bb has one omission and no alterations.
  EXPECT_EQ(seventh[0].omitted, std::vector<std::string>{"5"});
  EXPECT_EQ(seventh[0].alterations, 0);
  EXPECT_EQ(seventh[0].quality, "dominant seventh");
  const std::vector<ChordName> sharpNine = NameChords(Typed("C E G Bb D#"), true);
  ASSERT_FALSE(sharpNine.empty());
  // D# over C7 is the #9, the one tone here that departs from the plain extended chord, and with
  // the fifth played nothing is omitted.
  EXPECT_EQ(sharpNine[0].alterations, 1);
  EXPECT_TRUE(sharpNine[0].omitted.empty());
  const std::vector<ChordName> noThird = NameChords(Typed("C G Bb"), true);
  ASSERT_FALSE(noThird.empty());
  // A missing third is reported the same way as a missing fifth, although it also shows in the
  // name, C7(no3).
  EXPECT_EQ(noThird[0].omitted, std::vector<std::string>{"3"});
}

TEST(ChordNames, WithoutABassNoNameHasASlash) {
  // With the flag false the order of the notes names no bass, so E G C is plain C where the
  // default would give C/E.
  EXPECT_EQ(Names(Typed("E G C"), false), (std::vector<std::string>{"C"}));
  const std::vector<ChordName> chords = NameChords(Typed("E G C"), false);
  ASSERT_EQ(chords.size(), 1u);
  EXPECT_FALSE(chords[0].bass);
  EXPECT_EQ(chords[0].inversion, "");
  // The ranking then rests on the quality: the seventh chord first.
  EXPECT_EQ(Names(Typed("C E G A"), false), (std::vector<std::string>{"Am7", "C6"}));
}

TEST(ChordNames, FewerThanThreeNotesOrAClusterNameNoChord) {
  // What counts is the number of different pitches: C E C E has four notes but two pitches. C Db D
  // does have three, yet they lie a semitone apart and no chord reads them.
  EXPECT_TRUE(NameChords(Typed("C E"), true).empty());
  EXPECT_TRUE(NameChords(Typed("C E C E"), true).empty());
  EXPECT_TRUE(NameChords(Typed("C Db D"), true).empty());
}

TEST(ChordNames, NotesPlayedTwiceCountOnce) {
  EXPECT_EQ(Names(Typed("C E G C E")), (std::vector<std::string>{"C"}));
  // Five notes go in and three come out, so the result's indexes match the input's just when no
  // pitch is repeated. Here at(0) throws on an empty result, which gtest reports as a failure.
  const std::vector<ChordName> chords = NameChords(Typed("C E G C E"), true);
  EXPECT_EQ(Words(chords.at(0).notes), "C E G");
}

// Roots without a typed spelling are named as keys are: the major or minor
// key of fewer accidentals.
TEST(ChordNames, RootsWithoutASpellingTakeTheNameOfTheirKey) {
  // Pitch 2 is Db for a major chord, whose key has five flats against the seven sharps of C#, but
  // C# for a minor one, with four sharps. Keys of six sharps or six flats tie, and the rows settle
  // them: F# major, but Eb minor.
  const struct {
    const char* notes;  // pitches only
    const char* name;
    const char* spelled;
  } cases[] = {
      {"C# F G#", "Db", "Db F Ab"},    {"C# E G#", "C#m", "C# E G#"}, {"F# A# C#", "F#", "F# A# C#"},
      {"D# F# A#", "Ebm", "Eb Gb Bb"}, {"G# C D#", "Ab", "Ab C Eb"},  {"G# B D#", "G#m", "G# B D#"},
      {"A# D F", "Bb", "Bb D F"},      {"A# C# F", "Bbm", "Bb Db F"}, {"D# G A# C#", "Eb7", "Eb G Bb Db"},
  };
  for (const auto& c : cases) {
    // Sounding removes the spellings, so the sharps in the notes column are a way to write pitches
    // and cannot pull the name towards a sharp root.
    const std::vector<ChordName> chords = NameChords(Sounding(c.notes), true);
    ASSERT_FALSE(chords.empty()) << c.notes;
    EXPECT_EQ(chords[0].name, c.name) << c.notes;
    EXPECT_EQ(Words(chords[0].notes), c.spelled) << c.notes;
  }
  // A typed root is kept where it spells the chord plainly.
  EXPECT_EQ(Names(Typed("C# E# G#")).at(0), "C#");
  // The same pitches without a spelling are named F# in the table above, so this Gb comes from
  // what was typed.
  EXPECT_EQ(Names(Typed("Gb Bb Db")).at(0), "Gb");
  // Where the typed root needs a double sharp, its other name: D# G A# is
  // read as Eb G Bb, not D# F## A#.
  const std::vector<ChordName> sharp = NameChords(Typed("D# G A#"), true);
  // D# major needs F## for its third, while Eb G Bb needs no double accidental and keeps the typed
  // G.
  EXPECT_EQ(sharp.at(0).name, "Eb");
  EXPECT_EQ(Words(sharp.at(0).notes), "Eb G Bb");
  // A typed root gives way to its other name where that keeps more of the
  // notes as typed: G# among C Eb Bb is the Ab of Abadd9/C.
  EXPECT_EQ(NameChords(Typed("C Eb G# Bb"), true).at(0).name, "Abadd9/C");
  // Read from Ab the typed C, Eb and Bb stay as they are and one note changes; read from G# those
  // three would become B#, D# and A#.
  EXPECT_EQ(Words(NameChords(Typed("C Eb G# Bb"), true).at(0).notes), "C Eb Ab Bb");
  // Of Gb, typed in a C diminished seventh, F# keeps C, Eb and A.
  EXPECT_EQ(NameChords(Typed("Gb C Eb A"), true).at(0).name, "F#dim7");
}

// Every chord symbol of the shipped arpeggios, from a chord-symbol table,
// in each of the twelve keys: the root in the bass names the chord.
TEST(ChordNames, EveryTertianArpeggioIsNamedInEveryKey) {
  // Semitones are counted up from the root and folded into one octave, so the 2 in "0 4 7 10 2" is
  // the ninth. Rows begin with 0, which puts the root first and so in the bass, and no slash is
  // expected.
  const struct {
    const char* semitones;
    const char* symbol;
  } cases[] = {
      {"0 4 7", ""},
      {"0 3 7", "m"},
      {"0 3 6", "dim"},
      {"0 4 8", "aug"},
      {"0 4 7 9", "6"},
      {"0 3 7 9", "m6"},
      {"0 4 7 11", "maj7"},
      {"0 4 7 10", "7"},
      {"0 3 7 10", "m7"},
      {"0 3 6 10", "m7b5"},
      {"0 3 6 9", "dim7"},
      {"0 3 7 11", "m(maj7)"},
      {"0 4 8 11", "maj7#5"},
      {"0 4 8 10", "7#5"},
      {"0 3 6 11", "dim(maj7)"},
      {"0 4 7 9 2", "6/9"},
      {"0 3 7 9 2", "m6/9"},
      {"0 4 7 2", "add9"},
      {"0 3 7 2", "m(add9)"},
      {"0 4 7 5", "add11"},
      {"0 3 7 5", "m(add11)"},
      {"0 4 7 11 2", "maj9"},
      {"0 4 7 10 2", "9"},
      {"0 3 7 10 2", "m9"},
      {"0 3 7 11 2", "m(maj9)"},
      {"0 3 6 10 2", "m9b5"},
      {"0 3 7 10 1", "m7b9"},
      {"0 4 7 11 6", "maj7#11"},
      {"0 4 7 11 2 6", "maj9#11"},
      {"0 3 7 10 2 5", "m11"},
      {"0 4 7 10 2 5", "11"},
      {"0 4 7 10 2 9", "13"},
      {"0 4 7 11 2 9", "maj13"},
      {"0 3 7 10 2 5 9", "m13"},
      {"0 4 6 10", "7b5"},
      {"0 4 7 10 1", "7b9"},
      {"0 4 7 10 3", "7#9"},
      {"0 4 8 10 1", "7#5b9"},
      {"0 4 8 10 3", "7#5#9"},
      {"0 4 7 10 6", "7#11"},
      {"0 4 7 10 8", "7b13"},
      {"0 4 6 10 2", "9b5"},
      {"0 4 8 10 2", "9#5"},
      {"0 4 7 10 2 6", "9#11"},
      {"0 4 7 10 1 9", "13b9"},
      {"0 4 7 10 2 6 9", "13#11"},
      {"0 2 7", "sus2"},
      {"0 5 7", "sus4"},
      {"0 5 7 10", "7sus4"},
      {"0 5 7 10 1", "7sus4b9"},
      {"0 5 7 10 2", "9sus4"},
      {"0 5 7 10 2 9", "13sus4"},
  };
  // The roots as key signatures name them (major; minor for a minor third).
  const char* majorRoots[] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  // Differs from the major roots at two keys: C# for Db and G# for Ab.
  const char* minorRoots[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
  // Seven letters starting from C, so the distance between two positions, taken modulo 7, is the
  // number of letter steps.
  constexpr char kLetters[] = "CDEFGAB";
  for (const auto& c : cases) {
    std::vector<int> semitones;
    std::istringstream in(c.semitones);
    for (int s; in >> s;) semitones.push_back(s);
    // rfind with position 0 tests for a prefix. "m7" starts with m and is minor; "maj7" does too,
    // and the second test takes it out again.
    const bool minor = std::string(c.symbol).rfind("m", 0) == 0 && std::string(c.symbol).rfind("maj", 0) != 0;
    // Diminished symbols have a minor third without starting with m, so they need their own test
    // to get the minor root names.
    const bool minorThird = minor || std::string(c.symbol).rfind("dim", 0) == 0;
    for (int key = 0; key < 12; ++key) {
      std::vector<GivenNote> notes;
      // Pitches run from 1 for C to 12 for B. Key 9 is A; its fifth, 7 semitones up, is (9 + 7) %
      // 12 + 1 = 5, which is E.
      for (int s : semitones) notes.push_back({static_cast<NoteIndex>((key + s) % 12 + 1), std::nullopt});
      const std::vector<ChordName> chords = NameChords(notes, true);
      const std::string root = minorThird ? minorRoots[key] : majorRoots[key];
      ASSERT_FALSE(chords.empty()) << c.symbol << " on " << root;
      EXPECT_EQ(chords[0].name, root + c.symbol) << c.semitones;
      // Each note sounds its pitch, on the letter its degree counts up to.
      for (std::size_t i = 0; i < notes.size(); ++i) {
        // The index i fits both lists because a row has no repeated semitone, so no note was
        // merged away.
        const SpelledNote& note = chords[0].notes[i];
        EXPECT_EQ(PitchOf(note), notes[i].pitch) << c.symbol << " on " << root;
        const std::string& degree = chords[0].degrees[i];
        // Skips the accidentals before the number: "bb7" gives 7 and "#11" gives 11.
        const int number = std::stoi(degree.substr(degree.find_first_of("0123456789")));
        const std::string letters = kLetters;
        // The positions are cast to int so that the difference may go below zero before 7 is
        // added. From A to C it is 0 - 5 + 7 = 2 steps.
        const int steps =
            (static_cast<int>(letters.find(note.letter)) - static_cast<int>(letters.find(root[0])) + 7) % 7;
        // Degrees past the octave fold back onto the same letters: a 9 is (9 - 1) % 7 = 1 step up,
        // like a 2, and a 13 is 5 steps, like a 6.
        EXPECT_EQ(steps, (number - 1) % 7) << c.symbol << " on " << root << ": " << degree;
      }
    }
  }
}

TEST(IntervalNames, TwoNotesAreNamedByTheirLetters) {
  // The letters decide the name, not the semitones alone: C to Eb and C to D# are both three
  // semitones, one a minor third and the other an augmented second. Order matters too, since C to
  // G is a fifth and G to C a fourth.
  const struct {
    const char* lower;
    const char* upper;
    const char* name;
  } cases[] = {
      {"C", "E", "major third"},          {"C", "Eb", "minor third"},      {"C", "D#", "augmented second"},
      {"E", "C", "minor sixth"},          {"C", "Gb", "diminished fifth"}, {"C", "F#", "augmented fourth"},
      {"B", "F", "diminished fifth"},     {"F", "B", "augmented fourth"},  {"C", "B", "major seventh"},
      {"C", "G", "perfect fifth"},        {"G", "C", "perfect fourth"},    {"C", "Db", "minor second"},
      {"C", "Bbb", "diminished seventh"}, {"Eb", "C", "major sixth"},      {"D", "C", "minor seventh"},
  };
  // The parse results are dereferenced directly, so the names in the table have to be ones
  // ParseNoteName accepts.
  for (const auto& c : cases)
    EXPECT_EQ(IntervalName(*ParseNoteName(c.lower), *ParseNoteName(c.upper)), c.name)
        << c.lower << " " << c.upper;
}

TEST(IntervalNames, AnUnspelledNoteTakesThePlainName) {
  // The upper note is a bare pitch number, 1 for C, and the lower one keeps its spelling. Six
  // semitones can go either way: over C they are F#, a fourth, but over F# they are C, a fifth,
  // rather than B#.
  const struct {
    const char* lower;
    NoteIndex upper;
    const char* spelled;
  } cases[] = {
      {"C", 4, "Eb"}, {"C", 7, "F#"},  {"C", 9, "Ab"}, {"C", 2, "Db"},
      {"A", 1, "C"},  {"E", 11, "A#"}, {"Bb", 6, "F"}, {"F#", 1, "C"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpelledNoteText(PlainIntervalNote(*ParseNoteName(c.lower), c.upper)), c.spelled)
        << c.lower << " " << c.upper;
}

}  // namespace
