/*
 * Runs ItemsHoldingNotes over a small hand-built library and checks which items come back, in what
 * order, under which key names and with which notes left over. Typed turns text into the given
 * notes, and Listed turns each result into one line, so a single comparison covers all of that. A
 * result refers to its item by kind and slot, so Listed must be given the library that was
 * searched.
 */
#include "music/model/fitting_items.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Items written as semitones above the root, from their textbook formulas.
ItemRecord Item(const char* name, const char* semitones) {
  ItemRecord item{};
  item.name = MakeName(name);
  std::istringstream in(semitones);
  // Slots fill from 1 and a code is the semitone plus one: "0 4 7" gives count 3 with codes 1, 5
  // and 8, and slot 0 stays zero.
  for (int s; in >> s;) item.intervals[++item.count] = static_cast<IntervalCode>(s + 1);
  return item;
}

// Both lists fill from slot 1, so each count is also the last slot in use.
struct SmallLibrary {
  ItemList arpeggios{};
  int arpeggioCount = 0;
  ItemList scales{};
  int scaleCount = 0;
  SmallLibrary() {
    arpeggios[++arpeggioCount] = Item("Major triad", "0 4 7");
    arpeggios[++arpeggioCount] = Item("Dominant 7th", "0 4 7 10");
    arpeggios[++arpeggioCount] = Item("Diminished 7th", "0 3 6 9");
    scales[++scaleCount] = Item("Major", "0 2 4 5 7 9 11");
    scales[++scaleCount] = Item("Dorian", "0 2 3 5 7 9 10");
    scales[++scaleCount] = Item("Mixolydian", "0 2 4 5 7 9 10");
    scales[++scaleCount] = Item("Minor pentatonic", "0 3 5 7 10");
  }
};

std::vector<GivenNote> Typed(const std::string& text) {
  std::istringstream in(text);
  std::vector<GivenNote> notes;
  for (std::string word; in >> word;) {
    // Every word must parse as a note name, since the result is dereferenced at once.
    const SpelledNote note = *ParseNoteName(word);
    notes.push_back({PitchOf(note), note});
  }
  return notes;
}

// An empty list gives empty text, so the line of an item with nothing left over ends in a colon
// and a space.
std::string Words(const std::vector<SpelledNote>& notes) {
  std::string text;
  for (const SpelledNote& note : notes) text += (text.empty() ? "" : " ") + SpelledNoteText(note);
  return text;
}

// "C Mixolydian: D F A", the key, the item and the notes not played.
std::vector<std::string> Listed(const std::vector<FittingItem>& items, const SmallLibrary& library) {
  std::vector<std::string> lines;
  for (const FittingItem& item : items) {
    const ItemList& list = item.kind == ItemKind::kArpeggio ? library.arpeggios : library.scales;
    lines.push_back(SpelledNoteText(item.key.name) + " " + std::string(NameText(list[item.slot].name)) +
                    ": " + Words(item.extra));
  }
  return lines;
}

// Above C the typed notes are 0 4 7 10, the whole Dominant 7th; Mixolydian adds 2, 5 and 9, which
// are D F A.
TEST(FittingItems, ASeventhChordFitsItsArpeggioThenTheModesThatHoldIt) {
  const SmallLibrary library;
  const std::vector<FittingItem> items = ItemsHoldingNotes(
      Typed("C E G Bb"), true, library.arpeggios, library.arpeggioCount, library.scales, library.scaleCount);
  // C major lacks the Bb; the major scale that holds C7 is F major.
  const std::vector<std::string> expected = {
      "C Dominant 7th: ",
      "C Mixolydian: D F A",
      "F Major: F A D",
      "G Dorian: A D F",
  };
  EXPECT_EQ(Listed(items, library), expected);
}

// Where no key was typed, of its two names the one that keeps the typed
// notes as typed: flats here. B has one name only.
TEST(FittingItems, KeysKeepTheSpellingTheUserTyped) {
  const SmallLibrary library;
  const std::vector<FittingItem> items = ItemsHoldingNotes(
      Typed("Gb Bb Db"), true, library.arpeggios, library.arpeggioCount, library.scales, library.scaleCount);
  // Fewer notes left over come first: none, one, two, then four. Among the rows with four, those
  // on Gb, the first typed note, lead.
  const std::vector<std::string> expected = {
      "Gb Major triad: ",     "Gb Dominant 7th: Fb",        "Eb Minor pentatonic: Eb Ab",
      "Gb Major: Ab Cb Eb F", "Gb Mixolydian: Ab Cb Eb Fb", "B Major: B D# E G#",
      "Db Major: Eb F Ab C",  "Ab Dorian: Ab Cb Eb F",      "Db Dorian: Eb Fb Ab Cb",
      "Eb Dorian: Eb F Ab C", "Ab Mixolydian: Ab C Eb F",   "Db Mixolydian: Eb F Ab Cb",
  };
  EXPECT_EQ(Listed(items, library), expected);
}

// A fret shape types nothing: the keys take their signatures' names.
TEST(FittingItems, UntypedKeysTakeTheirSignaturesNames) {
  const SmallLibrary library;
  std::vector<GivenNote> notes = Typed("F# A# C#");
  // The pitches stay and only the typed names go, so the sharps in the text cannot steer the
  // spelling.
  for (GivenNote& note : notes) note.typed.reset();
  const std::vector<FittingItem> items = ItemsHoldingNotes(
      notes, true, library.arpeggios, library.arpeggioCount, library.scales, library.scaleCount);
  // Ends the test if fewer come back, since the next check indexes three items.
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(
      Listed({items[0], items[1], items[2]}, library),
      (std::vector<std::string>{"F# Major triad: ", "F# Dominant 7th: E", "Eb Minor pentatonic: Eb Ab"}));
}

// Steps of three semitones give the same four notes from each of them, and no scale in the library
// holds all four. An Eb key would need Bbb and Dbb, while D# gives D# F# A C.
TEST(FittingItems, ASymmetricArpeggioFitsOnEachOfItsNotes) {
  const SmallLibrary library;
  const std::vector<FittingItem> items =
      ItemsHoldingNotes(Typed("C Eb Gb A"), false, library.arpeggios, library.arpeggioCount, library.scales,
                        library.scaleCount);
  const std::vector<std::string> expected = {
      "C Diminished 7th: ", "D# Diminished 7th: ", "F# Diminished 7th: ", "A Diminished 7th: "};
  EXPECT_EQ(Listed(items, library), expected);
  EXPECT_EQ(Words(std::vector<SpelledNote>{items[1].spelling.notes[0].name, items[1].spelling.notes[3].name}),
            "D# C");
}

}  // namespace
