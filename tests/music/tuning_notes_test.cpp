/*
 * Checks how a tuning typed by a player is read, written back and turned into pitches, and how it
 * converts to and from a library record. Typed text and WrittenTuning run from the lowest string
 * to the highest, while a record runs the other way, so the conversions have to reverse the order.
 * The remaining tests cover the fixed names for open strings, the built-in instruments, whose
 * tunings go through the same parser, and the Unicode sharp and flat signs.
 */
#include "music/model/tuning_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "music/model/instruments.h"
#include "music/model/string_names.h"

namespace {

// Puts success and failure into one string, so a single table can hold both: the tuning written
// back with blanks between the notes, or the parser's message after "error: ".
std::string Parsed(const std::string& text) {
  std::string problem;
  const std::optional<WrittenTuning> tuning = ParseTuningNotes(text, problem);
  return tuning ? TuningNotesText(*tuning) : "error: " + problem;
}

// Tunings as guitar, bass and ukulele method books and tab sites print them,
// lowest string first, and how each is read back, spelling kept.
TEST(TuningNotes, WrittenAsPlayersWriteThem) {
  // A small b may be a note or a flat. In "eadgbe" it is the B string, although reading Gb would
  // leave five notes, which is also an allowed number; in "eb ab db gb bb eb" it is a flat after
  // each letter. Octaves are kept when written but must be on all strings or none.
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"E A D G B E", "E A D G B E"},
      {"EADGBE", "E A D G B E"},
      {"eadgbe", "E A D G B E"},
      {"D A D G A D", "D A D G A D"},
      {"DADGAD", "D A D G A D"},
      {"dadgad", "D A D G A D"},
      {"EbAbDbGbBbEb", "Eb Ab Db Gb Bb Eb"},
      {"Eb Ab Db Gb Bb Eb", "Eb Ab Db Gb Bb Eb"},
      {"eb ab db gb bb eb", "Eb Ab Db Gb Bb Eb"},
      {"D#G#C#F#A#D#", "D# G# C# F# A# D#"},
      {"E\u266D A\u266D D\u266D G\u266D B\u266D E\u266D", "Eb Ab Db Gb Bb Eb"},
      {"E\u266DA\u266DD\u266DG\u266DB\u266DE\u266D", "Eb Ab Db Gb Bb Eb"},
      {"e\u266Da\u266Dd\u266Dg\u266Db\u266De\u266D", "Eb Ab Db Gb Bb Eb"},
      {"C\u266F G\u266F C\u266F F\u266F A\u266F D\u266F", "C# G# C# F# A# D#"},
      {"E2 A2 D3 G3 B3 E4", "E2 A2 D3 G3 B3 E4"},
      {"E2A2D3G3B3E4", "E2 A2 D3 G3 B3 E4"},
      {"Eb2 Ab2 Db3 Gb3 Bb3 Eb4", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4"},
      {"E A D G", "E A D G"},
      {"B E A D G", "B E A D G"},
      {"G C E A", "G C E A"},
      {"G4 C4 E4 A4", "G4 C4 E4 A4"},
      {"B E A D G B E", "B E A D G B E"},
      {"F# B E A D G B E", "F# B E A D G B E"},
      {"E, A, D, G", "E A D G"},
      {"  C G C G C E  ", "C G C G C E"},
      {"Cb Fb Bbb E## A D", "Cb Fb Bbb E## A D"},
      {"E A D", "error: 3 notes: a tuning has 4 to 8"},
      {"F# B E A D G B E A", "error: 9 notes: a tuning has 4 to 8"},
      {"", "error: 0 notes: a tuning has 4 to 8"},
      {"E A D H B E", "error: cannot read \"H\" as notes (such as E, F#, Bb, E2)"},
      {"Standard", "error: cannot read \"Standard\" as notes (such as E, F#, Bb, E2)"},
      {"E#b A D G B E", "error: cannot read \"E#b\" as notes (such as E, F#, Bb, E2)"},
      {"C### G C G C E", "error: cannot read \"C###\" as notes (such as E, F#, Bb, E2)"},
      {"E2 A D G B E", "error: an octave is written for some strings only: give every string one, or none"},
      {"E22 A2 D3 G3", "error: cannot read \"E22\" as notes (such as E, F#, Bb, E2)"},
  };
  // Messages are compared whole, including the quoted word: with blanks in the text only the
  // unreadable part is named, as with H. An empty text is not a special case but a tuning of 0
  // notes.
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.typed), c.read) << c.typed;
}

TEST(TuningNotes, OpenNotesAreThePitchesOfTheNamesWritten) {
  std::string problem;
  const WrittenTuning tuning = *ParseTuningNotes("EbAbDbGbBbEb", problem);
  const NoteIndex expected[] = {4, 9, 2, 7, 11, 4};
  // The loop reads six strings and six expected values, so the count has to be right first.
  ASSERT_EQ(tuning.count, 6);
  for (int s = 0; s < 6; ++s) EXPECT_EQ(OpenNote(tuning.strings[static_cast<std::size_t>(s)]), expected[s]);
  EXPECT_EQ(OpenNote(ParseTuningNotes("Cb Fb Bbb E## A D", problem)->strings[0]), 12);
}

// A library record holds the top diagram row, the highest string, first.
TEST(TuningNotes, RecordsAreReadHighestFirstAndWrittenBack) {
  // Slot 1 is the highest string, so these numbers are E B G D A E from the top, with C as 1. The
  // record holds pitches without names, and the text form shows them reversed, lowest first.
  TuningRecord standard{};
  const NoteIndex topFirst[] = {5, 12, 8, 3, 10, 5};
  for (int s = 1; s <= 6; ++s) standard.notes[s] = topFirst[s - 1];
  const WrittenTuning tuning = TuningOfRecord(standard);
  EXPECT_EQ(TuningNotesText(tuning), "E A D G B E");
  const TuningRecord back = RecordOfTuning(tuning);
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(back.notes[s], topFirst[s - 1]) << s;
  std::string problem;
  EXPECT_EQ(TuningNotesText(Reversed(*ParseTuningNotes("D A D G A D", problem))), "D A G D A D");
  // Pitches are compared, not letters, so D# equals Eb on every string. Tunings with different
  // numbers of strings are never the same.
  EXPECT_TRUE(SameOpenNotes(*ParseTuningNotes("D# G# C# F# A# D#", problem),
                            *ParseTuningNotes("Eb Ab Db Gb Bb Eb", problem)));
  EXPECT_FALSE(
      SameOpenNotes(*ParseTuningNotes("E A D G B E", problem), *ParseTuningNotes("E A D G", problem)));
}

// The names players give open strings when nothing else is written: "C#
// standard", "Eb standard", "drop Ab", "Bb standard", "F# standard" on an
// eight-string.
TEST(StringNames, OneFixedTableWithoutDoubleOrOddAccidentals) {
  // Each pitch has one name whatever the key, with sharps for C# and F# and flats for Eb, Ab and
  // Bb. Notes count from 1, hence the index note - 1.
  const char* expected[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  for (int note = 1; note <= 12; ++note)
    EXPECT_EQ(SpelledNoteText(StringName(static_cast<NoteIndex>(note))), expected[note - 1]) << note;
}

TEST(Instruments, EachStandardTuningLowestStringFirst) {
  const struct {
    const char* name;
    const char* pitches;
  } cases[] = {
      {"guitar", "E A D G B E"}, {"bass", "E A D G"},          {"bass5", "B E A D G"},
      {"ukulele", "G C E A"},    {"guitar7", "B E A D G B E"}, {"guitar8", "F# B E A D G B E"},
      {"mandolin", "G D A E"},   {"banjo", "G D G B D"},
  };
  for (const auto& c : cases) {
    const Instrument* instrument = FindInstrument(c.name);
    // Stops here on an unknown name, because the pointer is dereferenced next.
    ASSERT_NE(instrument, nullptr) << c.name;
    std::string problem;
    std::optional<WrittenTuning> tuning = ParseTuningNotes(instrument->tuning, problem);
    ASSERT_TRUE(tuning) << c.name << ": " << problem;
    // The built-in tunings carry octaves, such as G4; clearing them lets the text be compared with
    // plain letters.
    for (int s = 0; s < tuning->count; ++s) tuning->strings[static_cast<std::size_t>(s)].octave = NO_OCTAVE;
    EXPECT_EQ(TuningNotesText(*tuning), c.pitches) << c.name;
  }
  // The ukulele's G is tuned above its C: re-entrant.
  EXPECT_EQ(FindInstrument("ukulele")->tuning.substr(0, 5), "G4 C4");
  EXPECT_EQ(FindInstrument("balalaika"), nullptr);
  // The names come in a fixed order with "or" before the last, so adding an instrument changes
  // this text.
  EXPECT_EQ(InstrumentChoices(), "guitar, bass, bass5, ukulele, guitar7, guitar8, mandolin or banjo");
}

// The signs act exactly like # and b, also after a small letter, and are written back as plain
// letters. Two flats are fine for a note name, but a key refuses a double accidental, and a sharp
// with a flat is refused even for a note.
TEST(NoteSigns, TheSharpAndFlatSignsReadAsTheirLetters) {
  EXPECT_EQ(SpelledNoteText(ParseKeyName("F\u266F")->name), "F#");
  EXPECT_EQ(SpelledNoteText(ParseKeyName("b\u266D")->name), "Bb");
  EXPECT_EQ(SpelledNoteText(*ParseNoteName("E\u266D\u266D")), "Ebb");
  EXPECT_FALSE(ParseKeyName("C\u266F\u266F"));
  EXPECT_FALSE(ParseNoteName("C\u266F\u266D"));
}

}  // namespace
