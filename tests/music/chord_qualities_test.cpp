/*
 * Checks the table of chord qualities against the code that names chords and the code that reads
 * chord symbols. Each row's tones are laid out from a root, named with NameChords, and the name is
 * parsed back, which must lead to the same row and the same notes. A second test reads symbols in
 * their various written forms and compares quality, notes and bass with a table, and a third lists
 * texts that the parser has to refuse. The round trip relies on ChordQualities giving the same
 * stored rows at each call, as rows are compared by address.
 */
#include "music/model/chord_qualities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "music/model/chord_names.h"

namespace {

// Keeps the order of the notes, so comparing two of these texts checks order as well as spelling.
std::string Words(const std::vector<SpelledNote>& notes) {
  std::string text;
  for (const SpelledNote& note : notes) text += (text.empty() ? "" : " ") + SpelledNoteText(note);
  return text;
}

// Order, doubled notes and spelling drop out here: C# and Db give the same number. A mismatch
// therefore means a wrong pitch, not just a wrong name for it.
std::set<int> PitchClasses(const std::vector<SpelledNote>& notes) {
  std::set<int> classes;
  for (const SpelledNote& note : notes) classes.insert(PitchOf(note));
  return classes;
}

// Each row, played from its root with every tone it lists, is named by its
// own symbol in all twelve keys, and that name reads back as the same row
// and the same notes. The roots are named as key signatures name them. A
// rare quality is among the names, after a common chord that reads the
// same notes over another root where there is one (C D G A: D7sus4/C).
TEST(ChordQualities, EveryRowNamesItselfFromItsOwnNotesInEveryKey) {
  const char* majorRoots[] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  const char* minorRoots[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
  // Walks the table itself, so a row added later is tested without a change here.
  for (const ChordQuality& quality : ChordQualities()) {
    const std::vector<ChordTone> tones = ChordTonesOf(quality);
    // The floor is two and not three because a power chord has two tones: A5 is A E.
    ASSERT_GE(tones.size(), 2u) << quality.name;
    for (int key = 0; key < 12; ++key) {
      std::vector<GivenNote> notes;
      for (const ChordTone& tone : tones)
        notes.push_back({static_cast<NoteIndex>((key + tone.semitones) % 12 + 1), std::nullopt});
      const std::vector<ChordName> chords = NameChords(notes, true);
      // The third decides which table names the root, so key 1 is Db for a major quality but C#
      // for a minor one.
      const std::string root = HasMinorThird(quality) ? minorRoots[key] : majorRoots[key];
      const std::string name = root + ChordQualitySymbol(quality);
      ASSERT_FALSE(chords.empty()) << name;
      // Looks for the row's own name anywhere in the ranking, as a rare quality need not come
      // first.
      const auto own =
          std::find_if(chords.begin(), chords.end(), [&](const ChordName& c) { return c.name == name; });
      // Fatal, because own is dereferenced from here on and may not be the end iterator.
      ASSERT_NE(own, chords.end()) << name;
      EXPECT_EQ(own->quality, quality.name) << name;
      // A common quality has to win its own notes outright. A rare one may come later, but then
      // the reading in front of it has to be a common one.
      if (quality.common) {
        EXPECT_EQ(chords[0].name, name);
      } else if (own != chords.begin()) {
        // A ChordName carries the quality's name but not its common flag, so the row is looked up
        // by that name. The begin and end come from separate calls and have to belong to one
        // container.
        const auto first = std::find_if(ChordQualities().begin(), ChordQualities().end(),
                                        [&](const ChordQuality& q) { return q.name == chords[0].quality; });
        ASSERT_NE(first, ChordQualities().end());
        EXPECT_TRUE(first->common) << name << " gives way to " << chords[0].name;
      }
      const std::optional<ChordSymbol> symbol = ParseChordSymbol(name);
      ASSERT_TRUE(symbol) << name;
      // Compares addresses: the parser must point at the row in the table, not at an equal copy.
      EXPECT_EQ(symbol->quality, &quality) << name;
      EXPECT_EQ(PitchClasses(ChordSymbolNotes(*symbol)), PitchClasses(own->notes)) << name;
      // Stricter than the line before, which would accept C# for Db or another order. If this one
      // fails alone, the pitches are right and the spelling or order is not.
      EXPECT_EQ(Words(ChordSymbolNotes(*symbol)), Words(own->notes)) << name;
    }
  }
}

// Symbols as lead sheets write them, spelled as a harmony book spells them.
TEST(ChordQualities, ChordSymbolsReadAsTheirNotes) {
  // The quality column names the base row, which added tones leave unchanged: C9sus4 is still a
  // dominant seventh suspended fourth, and C13 a dominant seventh. In G6/9/B the first slash
  // belongs to the symbol and the second brings in the bass.
  const struct {
    const char* symbol;
    const char* quality;
    const char* notes;
    const char* bass;  // "" for none
  } cases[] = {
      {"Am7", "minor seventh", "A C E G", ""},
      {"F#m7b5", "half-diminished seventh", "F# A C E", ""},
      {"C/E", "major", "C E G", "E"},
      {"G6/9", "six-nine", "G B D E A", ""},
      {"G6/9/B", "six-nine", "G B D E A", "B"},
      {"A5", "power chord", "A E", ""},
      {"Bb", "major", "Bb D F", ""},
      {"Cmaj9#11", "major seventh", "C E G B D F#", ""},
      {"Bø7", "half-diminished seventh", "B D F A", ""},
      {"C-7", "minor seventh", "C Eb G Bb", ""},
      {"CΔ7", "major seventh", "C E G B", ""},
      {"Cm(add9)", "minor", "C Eb D G", ""},
      {"Cadd9", "major", "C E G D", ""},
      {"C7(no3)", "dominant seventh", "C G Bb", ""},
      {"C13", "dominant seventh", "C E G Bb D A", ""},
      {"Cm13", "minor seventh", "C Eb G Bb D F A", ""},
      {"C11", "dominant seventh", "C E G Bb D F", ""},
      {"Eb7#9", "dominant seventh", "Eb G Bb Db F#", ""},
      {"E7b9", "dominant seventh", "E G# B D F", ""},
      {"C7(b9,#11)", "dominant seventh", "C E G Bb Db F#", ""},
      {"Ddim7", "diminished seventh", "D F Ab Cb", ""},
      {"D°7", "diminished seventh", "D F Ab Cb", ""},
      {"Bb7sus4", "dominant seventh suspended fourth", "Bb Eb F Ab", ""},
      {"Csus", "suspended fourth", "C F G", ""},
      {"C9sus4", "dominant seventh suspended fourth", "C F G Bb D", ""},
      {"Caug", "augmented", "C E G#", ""},
      {"C+7", "augmented seventh", "C E G# Bb", ""},
      {"C7b5", "dominant seventh flat fifth", "C E Gb Bb", ""},
      {"Cm(maj7)", "minor major seventh", "C Eb G B", ""},
      {"CmM7", "minor major seventh", "C Eb G B", ""},
      {"G7/F", "dominant seventh", "G B D F", "F"},
  };
  for (const auto& c : cases) {
    const std::optional<ChordSymbol> symbol = ParseChordSymbol(c.symbol);
    ASSERT_TRUE(symbol) << c.symbol;
    EXPECT_EQ(symbol->quality->name, c.quality) << c.symbol;
    std::vector<SpelledNote> notes = ChordSymbolNotes(*symbol);
    // The expected set is built on the spot from the row's text, so that wrong pitches are
    // reported apart from wrong spellings.
    EXPECT_EQ(PitchClasses(notes), PitchClasses([&] {
                std::vector<SpelledNote> expected;
                std::string text = c.notes;
                for (std::size_t at = 0; at < text.size();) {
                  // For the last word find gives npos, which min cuts to the text's length. In "A
                  // E" the words end at 1 and 3, and the next start, 4, lies past the end and
                  // stops the loop.
                  const std::size_t end = std::min(text.find(' ', at), text.size());
                  expected.push_back(*ParseNoteName(text.substr(at, end - at)));
                  at = end + 1;
                }
                return expected;
              }()))
        << c.symbol;
    // Spelled in the order of the tones' numbers: 1 3 5 6 7 9 11 13.
    std::multiset<std::string> spelled, expected;
    // A multiset compares spellings and how often each occurs, not their order, so the row for
    // Cm(add9) can list D before G.
    for (const SpelledNote& note : notes) spelled.insert(SpelledNoteText(note));
    std::string text = c.notes;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      expected.insert(text.substr(at, end - at));
      at = end + 1;
    }
    EXPECT_EQ(spelled, expected) << c.symbol;
    EXPECT_EQ(symbol->bass ? SpelledNoteText(*symbol->bass) : "", c.bass) << c.symbol;
  }
}

// The root must be a capital A to G, a slash or bracket must be completed, an alteration may not
// be given twice, and a "no" must name a tone the chord has: C7(no3) is read, but Csus4(no3) has
// no third to leave out.
TEST(ChordQualities, WhatIsNoChordSymbolIsRefused) {
  for (const char* text :
       {"", "H7", "c", "C7x", "Cm7/", "Cmaj7(", "C(add)", "C7(no9)", "C7b5b5", "Csus4(no3)"})
    EXPECT_FALSE(ParseChordSymbol(text)) << text;
}

}  // namespace
