#include "music/model/positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library/records/record_bytes.h"
#include "music/model/instruments.h"

namespace {

// Guitar, lowest string first: E2 A2 D3 G3 B3 E4.
const OpenStrings kStandard{6, {40, 45, 50, 55, 59, 64}};

constexpr NoteIndex kC = 1, kD = 3, kE = 5, kF = 6, kG = 8, kA = 10;

ItemInKey Item(NoteIndex key, std::initializer_list<int> semitones) {
  ItemInKey set{key, {}};
  for (int s : semitones) set.notes.Add(s);
  return set;
}

const std::initializer_list<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
const std::initializer_list<int> kMinorPentatonic = {0, 3, 5, 7, 10};

// A position as a player writes it: the frets on each string, lowest string
// first.
using StringFrets = std::vector<std::vector<int>>;

StringFrets FretsOf(const FretPosition& position, int stringCount) {
  StringFrets frets(static_cast<std::size_t>(stringCount));
  for (const PositionPlace& p : position.places)
    frets[static_cast<std::size_t>(p.string - 1)].push_back(p.fret);
  return frets;
}

std::vector<FretPosition> Found(const ItemInKey& item, const OpenStrings& strings, PositionSystem system) {
  const PositionsFound found = FindPositions(item, strings, system);
  EXPECT_EQ(found.refusal, "");
  return found.positions;
}

struct Pattern {
  int first;
  int last;
  bool stretch;
  StringFrets frets;
};

void ExpectPatterns(const std::vector<FretPosition>& positions, const std::vector<Pattern>& book,
                    int stringCount = 6) {
  ASSERT_GE(positions.size(), book.size());
  for (std::size_t n = 0; n < book.size(); ++n) {
    SCOPED_TRACE("position " + std::to_string(n + 1));
    EXPECT_EQ(positions[n].number, static_cast<int>(n) + 1);
    EXPECT_EQ(positions[n].of, static_cast<int>(positions.size()));
    EXPECT_EQ(positions[n].first, book[n].first);
    EXPECT_EQ(positions[n].last, book[n].last);
    EXPECT_EQ(positions[n].stretch, book[n].stretch);
    EXPECT_EQ(FretsOf(positions[n], stringCount), book[n].frets);
  }
}

// The five minor pentatonic boxes, from the root on the low E string up.
TEST(NotesPerString, TheFivePentatonicBoxesOfAMinorRiseFromFretFiveToSeventeen) {
  ExpectPatterns(Found(Item(kA, kMinorPentatonic), kStandard, PositionSystem::kNotesPerString),
                 {
                     {5, 8, false, {{5, 8}, {5, 7}, {5, 7}, {5, 7}, {5, 8}, {5, 8}}},
                     {7, 10, false, {{8, 10}, {7, 10}, {7, 10}, {7, 9}, {8, 10}, {8, 10}}},
                     {9, 13, false, {{10, 12}, {10, 12}, {10, 12}, {9, 12}, {10, 13}, {10, 12}}},
                     {12, 15, false, {{12, 15}, {12, 15}, {12, 14}, {12, 14}, {13, 15}, {12, 15}}},
                     {14, 17, false, {{15, 17}, {15, 17}, {14, 17}, {14, 17}, {15, 17}, {15, 17}}},
                 });
}

// The seven three-notes-per-string patterns of G major, each from a degree
// on the low E string; the one on the fourth degree is the known stretch.
TEST(NotesPerString, TheSevenThreeNotePatternsOfGMajor) {
  ExpectPatterns(
      Found(Item(kG, kMajorScale), kStandard, PositionSystem::kNotesPerString),
      {
          {3, 8, false, {{3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {4, 5, 7}, {5, 7, 8}, {5, 7, 8}}},
          {5, 10, false, {{5, 7, 8}, {5, 7, 9}, {5, 7, 9}, {5, 7, 9}, {7, 8, 10}, {7, 8, 10}}},
          {7, 12, false, {{7, 8, 10}, {7, 9, 10}, {7, 9, 10}, {7, 9, 11}, {8, 10, 12}, {8, 10, 12}}},
          {8, 14, true, {{8, 10, 12}, {9, 10, 12}, {9, 10, 12}, {9, 11, 12}, {10, 12, 13}, {10, 12, 14}}},
          {10,
           15,
           false,
           {{10, 12, 14}, {10, 12, 14}, {10, 12, 14}, {11, 12, 14}, {12, 13, 15}, {12, 14, 15}}},
          {12,
           17,
           false,
           {{12, 14, 15}, {12, 14, 15}, {12, 14, 16}, {12, 14, 16}, {13, 15, 17}, {14, 15, 17}}},
          {14,
           19,
           false,
           {{14, 15, 17}, {14, 15, 17}, {14, 16, 17}, {14, 16, 17}, {15, 17, 19}, {15, 17, 19}}},
      });
}

TEST(NotesPerString, EachPlaceCarriesItsDegree) {
  const FretPosition first = Found(Item(kG, kMajorScale), kStandard, PositionSystem::kNotesPerString)[0];
  // G A B on the low E string, C D E on the A string, ...
  const std::vector<int> book = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4};
  std::vector<int> degrees;
  for (const PositionPlace& p : first.places) degrees.push_back(p.degree);
  EXPECT_EQ(degrees, book);
}

// Other instruments: the four-string bass (E1 A1 D2 G2) plays the guitar's
// lower four strings' box; the seven-string guitar (B1 low) starts the box
// on its low B.
TEST(NotesPerString, WorksForFourToEightStrings) {
  const OpenStrings bass{4, {28, 33, 38, 43}};
  ExpectPatterns(Found(Item(kA, kMinorPentatonic), bass, PositionSystem::kNotesPerString),
                 {{5, 8, false, {{5, 8}, {5, 7}, {5, 7}, {5, 7}}}}, 4);
  const OpenStrings sevenString{7, {35, 40, 45, 50, 55, 59, 64}};
  ExpectPatterns(Found(Item(kA, kMinorPentatonic), sevenString, PositionSystem::kNotesPerString),
                 {{9, 13, false, {{10, 13}, {10, 12}, {10, 12}, {10, 12}, {9, 12}, {10, 13}, {10, 12}}}}, 7);
  const OpenStrings eightString{8, {30, 35, 40, 45, 50, 55, 59, 64}};
  EXPECT_EQ(
      Found(Item(kA, kMinorPentatonic), eightString, PositionSystem::kNotesPerString)[0].places.front().fret,
      3);  // A on the low F# string
}

// ---- CAGED, as the method books draw the scale shapes ----

// A fret list of the books' diagrams: a negative number is a stretch note,
// the fret reached for beyond the shape (-6: fret 6, a stretch).
using BookFrets = std::vector<std::vector<int>>;

struct BookShape {
  char shape;
  int first;
  int last;
  BookFrets frets;  // lowest string first
};

void ExpectShapes(const std::vector<FretPosition>& positions, const std::vector<BookShape>& book) {
  ASSERT_EQ(positions.size(), book.size());
  for (std::size_t n = 0; n < book.size(); ++n) {
    SCOPED_TRACE(std::string("position ") + std::to_string(n + 1) + ", " + book[n].shape + " shape");
    EXPECT_EQ(positions[n].shape, book[n].shape);
    EXPECT_EQ(positions[n].first, book[n].first);
    EXPECT_EQ(positions[n].last, book[n].last);
    BookFrets frets(book[n].frets.size());
    bool stretch = false;
    for (const PositionPlace& p : positions[n].places) {
      frets[static_cast<std::size_t>(p.string - 1)].push_back(p.stretch ? -p.fret : p.fret);
      stretch = stretch || p.stretch;
    }
    EXPECT_EQ(frets, book[n].frets);
    EXPECT_EQ(positions[n].stretch, stretch || book[n].last - book[n].first > COMFORTABLE_STRETCH);
  }
}

// C major: the open C shape, the A shape with the F on the B string's sixth
// fret reached for by the little finger, the G shape over five frets, the E
// shape at the eighth fret root, the D shape from the tenth fret of the D
// string.
TEST(Caged, TheFiveMajorScaleShapesOfCWithTheirStretches) {
  ExpectShapes(
      Found(Item(kC, kMajorScale), kStandard, PositionSystem::kCaged),
      {
          {'C', 0, 3, {{0, 1, 3}, {0, 2, 3}, {0, 2, 3}, {0, 2}, {0, 1, 3}, {0, 1, 3}}},
          {'A', 2, 6, {{3, 5}, {2, 3, 5}, {2, 3, 5}, {2, 4, 5}, {3, 5, -6}, {3, 5}}},
          {'G', 4, 8, {{5, 7, 8}, {5, 7, 8}, {5, 7}, {4, 5, 7}, {5, 6, 8}, {5, 7, 8}}},
          {'E', 7, 10, {{7, 8, 10}, {7, 8, 10}, {7, 9, 10}, {7, 9, 10}, {8, 10}, {7, 8, 10}}},
          {'D', 9, 13, {{10, 12, 13}, {10, 12}, {9, 10, 12}, {9, 10, 12}, {10, 12, 13}, {10, 12, 13}}},
      });
}

// A natural minor: the open Am shape, the Gm shape (the B string's sixth
// fret a stretch), the Em shape from the fifth fret root with the B on the
// G string's fourth fret reached back for, the Dm shape, the Cm shape from
// the twelfth fret of the A string.
TEST(Caged, TheFiveNaturalMinorShapesOfAWithTheirStretches) {
  ExpectShapes(
      Found(Item(kA, {0, 2, 3, 5, 7, 8, 10}), kStandard, PositionSystem::kCaged),
      {
          {'A', 0, 3, {{0, 1, 3}, {0, 2, 3}, {0, 2, 3}, {0, 2}, {0, 1, 3}, {0, 1, 3}}},
          {'G', 2, 6, {{3, 5}, {2, 3, 5}, {2, 3, 5}, {2, 4, 5}, {3, 5, -6}, {3, 5}}},
          {'E', 4, 8, {{5, 7, 8}, {5, 7, 8}, {5, 7}, {-4, 5, 7}, {5, 6, 8}, {5, 7, 8}}},
          {'D', 7, 10, {{7, 8, 10}, {7, 8, 10}, {7, 9, 10}, {7, 9, 10}, {8, 10}, {7, 8, 10}}},
          {'C', 9, 13, {{10, 12, 13}, {10, 12}, {9, 10, 12}, {9, 10, 12}, {10, 12, 13}, {10, 12, 13}}},
      });
}

// The open-position major scales of the books: open strings and frets 1-4,
// each note once (the open B string, not the G string's fourth fret).
TEST(Caged, TheOpenPositionMajorScalesOfEAGCAndD) {
  const struct {
    NoteIndex key;
    char shape;
    int last;
    BookFrets frets;
  } book[] = {
      {kE, 'E', 4, {{0, 2, 4}, {0, 2, 4}, {1, 2, 4}, {1, 2}, {0, 2, 4}, {0, 2, 4}}},
      {kA, 'A', 4, {{0, 2, 4}, {0, 2, 4}, {0, 2, 4}, {1, 2}, {0, 2, 3}, {0, 2, 4}}},
      {kG, 'G', 4, {{0, 2, 3}, {0, 2, 3}, {0, 2, 4}, {0, 2}, {0, 1, 3}, {0, 2, 3}}},
      {kC, 'C', 3, {{0, 1, 3}, {0, 2, 3}, {0, 2, 3}, {0, 2}, {0, 1, 3}, {0, 1, 3}}},
      {kD, 'D', 4, {{0, 2, 3}, {0, 2, 4}, {0, 2, 4}, {0, 2}, {0, 2, 3}, {0, 2, 3}}},
  };
  for (const auto& open : book) {
    SCOPED_TRACE("key " + std::to_string(open.key));
    const std::vector<FretPosition> positions =
        Found(Item(open.key, kMajorScale), kStandard, PositionSystem::kCaged);
    ASSERT_FALSE(positions.empty());
    ExpectShapes({positions.front()}, {{open.shape, 0, open.last, open.frets}});
  }
}

// F# major's G shape would sit two frets below the nut: it is played an
// octave up, not cut to frets 0-2.
TEST(Caged, AShapeFarBelowTheNutGoesAnOctaveUp) {
  const std::vector<FretPosition> positions =
      Found(Item(kF + 1, kMajorScale), kStandard, PositionSystem::kCaged);
  std::string shapes;
  for (const FretPosition& p : positions) shapes += p.shape;
  EXPECT_EQ(shapes, "EDCAG");
  EXPECT_EQ(positions.back().first, 10);
  EXPECT_EQ(positions.back().last, 14);
}

// A minor: the minor shapes are the pentatonic boxes, the Am shape at the
// nut first.
TEST(Caged, TheMinorShapesOfAMinorPentatonicAreItsBoxes) {
  const std::vector<FretPosition> boxes =
      Found(Item(kA, kMinorPentatonic), kStandard, PositionSystem::kCaged);
  ExpectPatterns(boxes, {
                            {0, 3, false, {{0, 3}, {0, 3}, {0, 2}, {0, 2}, {1, 3}, {0, 3}}},
                            {2, 5, false, {{3, 5}, {3, 5}, {2, 5}, {2, 5}, {3, 5}, {3, 5}}},
                            {5, 8, false, {{5, 8}, {5, 7}, {5, 7}, {5, 7}, {5, 8}, {5, 8}}},
                            {7, 10, false, {{8, 10}, {7, 10}, {7, 10}, {7, 9}, {8, 10}, {8, 10}}},
                            {9, 13, false, {{10, 12}, {10, 12}, {10, 12}, {9, 12}, {10, 13}, {10, 12}}},
                        });
  std::string shapes;
  for (const FretPosition& p : boxes) shapes += p.shape;
  EXPECT_EQ(shapes, "AGEDC");
}

TEST(Caged, IsRefusedOutsideStandardTuningAndWithoutATriad) {
  const OpenStrings dadgad{6, {38, 45, 50, 55, 57, 62}};
  const OpenStrings dropD{6, {38, 45, 50, 55, 59, 64}};
  const OpenStrings halfStepDown{6, {39, 44, 49, 54, 58, 63}};
  const struct {
    ItemInKey item;
    OpenStrings strings;
    bool refused;
  } cases[] = {
      {Item(kD, kMajorScale), dadgad, true},
      {Item(kD, kMajorScale), dropD, true},
      {Item(kC, {0, 2, 4, 6, 8, 10}), kStandard, true},   // whole tone: no fifth
      {Item(kC, {0, 5, 7}), kStandard, true},             // sus4: no third
      {Item(kC, {0, 7}), kStandard, true},                // power chord
      {Item(kC, {0, 3, 6}), kStandard, true},             // diminished
      {Item(kF, kMajorScale), halfStepDown, false},       // the same shapes a fret down
      {Item(kC, {0, 3, 5, 6, 7, 10}), kStandard, false},  // blues: the minor triad
  };
  for (const auto& c : cases) {
    const PositionsFound found = FindPositions(c.item, c.strings, PositionSystem::kCaged);
    EXPECT_EQ(!found.refusal.empty(), c.refused) << found.refusal;
    EXPECT_EQ(found.positions.empty(), c.refused);
    // The command that asked says what to do instead, in its own words.
    if (c.refused) {
      EXPECT_EQ(found.refusal.rfind("caged needs ", 0), 0u) << found.refusal;
      EXPECT_LE(found.refusal.size(), 40u) << found.refusal;
      EXPECT_EQ(found.refusal.find("nps"), std::string::npos) << found.refusal;
    }
  }
}

// ---- nps by the item's size ----

// The A minor blues boxes: the five minor pentatonic boxes with the flat
// five where it falls (box 1: the A string's sixth fret and the G string's
// eighth); the major blues likewise from the major pentatonic.
TEST(NotesPerString, TheBluesBoxesAreThePentatonicBoxesWithTheFlatFive) {
  ExpectPatterns(Found(Item(kA, {0, 3, 5, 6, 7, 10}), kStandard, PositionSystem::kNotesPerString),
                 {
                     {5, 8, false, {{5, 8}, {5, 6, 7}, {5, 7}, {5, 7, 8}, {5, 8}, {5, 8}}},
                     {7, 11, false, {{8, 10, 11}, {7, 10}, {7, 10}, {7, 8, 9}, {8, 10}, {8, 10}}},
                     {9, 13, false, {{10, 11, 12}, {10, 12}, {10, 12, 13}, {9, 12}, {10, 13}, {10, 11, 12}}},
                     {12, 16, false, {{12, 15}, {12, 15}, {12, 13, 14}, {12, 14}, {13, 15, 16}, {12, 15}}},
                     {14, 18, false, {{15, 17}, {15, 17, 18}, {14, 17}, {14, 17}, {15, 16, 17}, {15, 17}}},
                 });
  // A major blues, box 1: the major pentatonic box from the fifth fret with
  // the flat three, C, on the low E string's eighth fret and the G string's
  // fifth.
  ExpectPatterns(Found(Item(kA, {0, 2, 3, 4, 7, 9}), kStandard, PositionSystem::kNotesPerString),
                 {{4, 8, false, {{5, 7, 8}, {4, 7}, {4, 7}, {4, 5, 6}, {5, 7}, {5, 7}}}});
}

// Seventh-chord arpeggios, one or two notes a string in the caged boxes:
// the root-on-the-sixth-string shape (E) and the root-on-the-fifth (A) of
// Cmaj7, C7 and Cm7, every chord tone of the box's frets (those below the
// root too, as in the scale shapes above); the b7 a stretch where the box
// would skip it.
TEST(NotesPerString, SeventhChordArpeggiosInTheirTwoBookShapes) {
  const struct {
    const char* chord;
    std::initializer_list<int> semitones;
    BookShape eShape;
    BookShape aShape;
  } book[] = {
      {"Cmaj7",
       {0, 4, 7, 11},
       {'E', 7, 10, {{7, 8}, {7, 10}, {9, 10}, {9}, {8}, {7, 8}}},
       {'A', 2, 5, {{3}, {2, 3}, {2, 5}, {4, 5}, {5}, {3}}}},
      {"C7",
       {0, 4, 7, 10},
       {'E', 7, 11, {{8}, {7, 10}, {8, 10}, {9}, {8, -11}, {8}}},
       {'A', 2, 6, {{3, -6}, {3}, {2, 5}, {3, 5}, {5}, {3}}}},
      {"Cm7",
       {0, 3, 7, 10},
       {'E', 8, 11, {{8, 11}, {10}, {8, 10}, {8}, {8, 11}, {8, 11}}},
       {'A', 3, 6, {{3, 6}, {3, 6}, {5}, {3, 5}, {4}, {3, 6}}}},
  };
  for (const auto& chord : book) {
    SCOPED_TRACE(chord.chord);
    const std::vector<FretPosition> positions =
        Found(Item(kC, chord.semitones), kStandard, PositionSystem::kNotesPerString);
    const auto shape = [&positions](char name) {
      const auto found = std::find_if(positions.begin(), positions.end(),
                                      [name](const FretPosition& p) { return p.shape == name; });
      return found == positions.end() ? FretPosition{} : *found;
    };
    ExpectShapes({shape('E')}, {chord.eShape});
    ExpectShapes({shape('A')}, {chord.aShape});
    for (const FretPosition& p : positions) EXPECT_LE(p.notesPerString, 2);
  }
}

// Cm7b5 has no fifth, so no caged box: its shape with the root on the sixth
// string is a hand position from the root, the fifth string's flat five.
TEST(NotesPerString, AHalfDiminishedArpeggioFromItsRootOnTheSixthString) {
  ExpectPatterns(Found(Item(kC, {0, 3, 6, 10}), kStandard, PositionSystem::kNotesPerString),
                 {{8, 11, false, {{8, 11}, {9}, {8, 10}, {8, 11}, {11}, {8, 11}}}});
}

// The mandolin (G3 D4 A4 E5) in its one-finger-a-fret positions: G major
// from the open G string, four notes a string to the fifth fret; A major in
// the closed position from the second fret to the seventh.
TEST(NotesPerString, TheMandolinsPositions) {
  const OpenStrings mandolin{4, {55, 62, 69, 76}};
  ExpectPatterns(Found(Item(kG, kMajorScale), mandolin, PositionSystem::kNotesPerString),
                 {{0, 5, false, {{0, 2, 4, 5}, {0, 2, 4, 5}, {0, 2, 3, 5}, {0, 2, 3, 5}}}}, 4);
  ExpectPatterns(Found(Item(kA, kMajorScale), mandolin, PositionSystem::kNotesPerString),
                 {{2, 7, false, {{2, 4, 6, 7}, {2, 4, 6, 7}, {2, 4, 5, 7}, {2, 4, 5, 7}}}}, 4);
}

// ---- Windows ----

// A window starts on each item note of the lowest string and holds the four
// frets from there: A minor pentatonic's first is the first box.
TEST(Window, TheFirstWindowOfAMinorPentatonicIsTheFirstBox) {
  ExpectPatterns(Found(Item(kA, kMinorPentatonic), kStandard, PositionSystem::kWindow),
                 {{5, 8, false, {{5, 8}, {5, 7}, {5, 7}, {5, 7}, {5, 8}, {5, 8}}}});
  // C major from the eighth fret: four frets would skip E3, A3, D4 and B4,
  // each a fret above them on the string below.
  ExpectPatterns(
      Found(Item(kC, kMajorScale), kStandard, PositionSystem::kWindow),
      {{8, 12, false, {{8, 10, 12}, {8, 10, 12}, {9, 10, 12}, {9, 10, 12}, {8, 10, 12}, {8, 10, 12}}}});
}

// G major from the low E string's third fret: frets 3-6 skip B2 (the low
// E string's seventh fret), so the window takes a fifth fret.
TEST(Window, WidensUntilTheScaleRunsThrough) {
  ExpectPatterns(Found(Item(kG, kMajorScale), kStandard, PositionSystem::kWindow),
                 {{3, 7, false, {{3, 5, 7}, {3, 5, 7}, {4, 5, 7}, {4, 5, 7}, {3, 5, 7}, {3, 5, 7}}}});
  // Open D: D A D F# A D. The low D string's frets 0-4 end on F#2 and the A
  // string starts on A2: the G between is the low string's fifth fret.
  const OpenStrings openD{6, {38, 45, 50, 54, 57, 62}};
  const FretPosition first = Found(Item(kD, kMajorScale), openD, PositionSystem::kWindow)[0];
  EXPECT_EQ(first.first, 0);
  EXPECT_EQ(first.last, 5);
  EXPECT_EQ(FretsOf(first, 6)[0], (std::vector<int>{0, 2, 4, 5}));
}

// Open C6 (C A C G C E) leaves nine frets between its two lowest strings:
// no window of seven frets runs C major through, and none is offered.
TEST(Window, IsNotOfferedWhereNoHandPositionRunsThrough) {
  const OpenStrings openC6{6, {36, 45, 48, 55, 60, 64}};
  const PositionsFound found = FindPositions(Item(kC + 1, kMajorScale), openC6, PositionSystem::kWindow);
  for (const FretPosition& p : found.positions) EXPECT_LE(p.last - p.first, WIDEST_WINDOW);
  EXPECT_LT(found.positions.size(), 7u);
}

TEST(OpenStrings, LibraryTuningsStackFromTheLowEOctave) {
  const struct {
    std::array<NoteIndex, 6> topRowFirst;
    std::array<int, 6> pitches;
  } cases[] = {
      {{5, 12, 8, 3, 10, 5}, {40, 45, 50, 55, 59, 64}},  // standard
      {{3, 10, 8, 3, 10, 3}, {38, 45, 50, 55, 57, 62}},  // DADGAD
      {{3, 10, 7, 3, 10, 3}, {38, 45, 50, 54, 57, 62}},  // open D
      {{8, 5, 10, 3, 8, 1}, {36, 43, 50, 57, 64, 67}},   // C G D A E G
      {{9, 5, 1, 9, 5, 1}, {36, 40, 44, 48, 52, 56}},    // major thirds
  };
  for (const auto& c : cases) {
    TuningRecord tuning{};
    for (int s = 1; s <= 6; ++s) tuning.notes[s] = c.topRowFirst[static_cast<std::size_t>(s - 1)];
    const OpenStrings strings = OpenStringsOf(tuning);
    EXPECT_EQ(strings.count, 6);
    EXPECT_EQ(std::vector<int>(strings.pitches.begin(), strings.pitches.begin() + 6),
              std::vector<int>(c.pitches.begin(), c.pitches.end()));
  }
}

TEST(OpenStrings, WrittenTuningsKeepTheirOctaves) {
  const struct {
    const char* notes;
    std::vector<int> pitches;
  } cases[] = {
      {"E1 A1 D2 G2", {28, 33, 38, 43}},
      {"G4 C4 E4 A4", {67, 60, 64, 69}},  // re-entrant ukulele
      {"B#2 E3", {48, 52}},               // B sharp sounds as C
      {"D A D G A D", {38, 45, 50, 55, 57, 62}},
      {"F#1 B1 E2 A2 D3 G3 B3 E4", {30, 35, 40, 45, 50, 55, 59, 64}},
  };
  for (const auto& c : cases) {
    std::string problem;
    const std::optional<WrittenTuning> written = ParseTuningNotes(c.notes, problem);
    if (c.pitches.size() < 4) {
      WrittenTuning two;
      two.count = 2;
      two.strings[0] = {{'B', 1}, 2};
      two.strings[1] = {{'E', 0}, 3};
      const OpenStrings strings = OpenStringsOf(two);
      EXPECT_EQ(std::vector<int>(strings.pitches.begin(), strings.pitches.begin() + 2), c.pitches);
      continue;
    }
    ASSERT_TRUE(written) << c.notes << ": " << problem;
    const OpenStrings strings = OpenStringsOf(*written);
    EXPECT_EQ(std::vector<int>(strings.pitches.begin(), strings.pitches.begin() + strings.count), c.pitches)
        << c.notes;
  }
}

TEST(NotesPerString, TwoThreeOrFourByTheItemsSize) {
  const std::pair<int, int> book[] = {{1, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3},
                                      {7, 3}, {8, 3}, {9, 4}, {12, 4}};
  for (const auto& [notes, perString] : book) EXPECT_EQ(NotesPerString(notes), perString) << notes;
}

TEST(PositionSystems, HaveTheirCommandLineNames) {
  for (const PositionSystem system :
       {PositionSystem::kNotesPerString, PositionSystem::kCaged, PositionSystem::kWindow})
    EXPECT_EQ(ParsePositionSystem(PositionSystemName(system)), system);
  EXPECT_EQ(PositionSystemName(PositionSystem::kNotesPerString), "nps");
  EXPECT_EQ(ParsePositionSystem("boxes"), std::nullopt);
}

// ---- Properties over the shipped library, every key, tuning and instrument ----

template <typename Record, std::size_t Bytes>
std::vector<Record> ReadRecords(const std::string& file,
                                Record (*decode)(const std::array<std::uint8_t, Bytes>&)) {
  std::ifstream in(std::string(FRETOLUX_LIBRARY_DIR) + "/" + file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Record> records;
  for (std::size_t at = 0; at + Bytes <= bytes.size(); at += Bytes) {
    std::array<std::uint8_t, Bytes> one{};
    for (std::size_t i = 0; i < Bytes; ++i) one[i] = static_cast<std::uint8_t>(bytes[at + i]);
    records.push_back(decode(one));
  }
  return records;
}

// The tunings a test plays on: the library's (six strings, no octaves) and
// every instrument's, as written with octaves (and the banjo's short string).
struct Strings {
  std::string name;
  OpenStrings strings;
  bool guitar = false;  // the guitar's standard tuning
};

struct Case {
  std::string what;
  ItemInKey item;
  const Strings* strings;
};

struct Sweep {
  std::vector<Strings> tunings;
  std::vector<std::pair<std::string, ItemRecord>> items;
};

const Sweep& TheLibrary() {
  static const Sweep sweep = [] {
    Sweep s;
    for (const char* file : {"scalefil", "arpegfil"})
      for (const ItemRecord& item : ReadRecords<ItemRecord, ITEM_RECORD_BYTES>(file, DecodeItem))
        s.items.push_back({std::string(NameText(item.name)), item});
    for (const TuningRecord& tuning :
         ReadRecords<TuningRecord, TUNING_RECORD_BYTES>("tuningfi", DecodeTuning))
      s.tunings.push_back({std::string(NameText(tuning.name)), OpenStringsOf(tuning), false});
    for (const Instrument& instrument : Instruments())
      s.tunings.push_back({std::string(instrument.name), OpenStringsOf(InstrumentStrings(instrument)),
                           instrument.name == "guitar"});
    return s;
  }();
  return sweep;
}

// The optimised build walks every case; under the sanitizers, which run it
// fifty times slower, a sample drawn from a seed the failure message names
// (FRETOLUX_SWEEP_SEED chooses another).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::vector<Case> Cases() {
  const Sweep& sweep = TheLibrary();
  EXPECT_GT(sweep.items.size(), 100u);
  EXPECT_GT(sweep.tunings.size(), 30u);
  const char* seedText = std::getenv("FRETOLUX_SWEEP_SEED");
  const unsigned seed =
      seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20270102u;
  std::mt19937 pick(seed);
  std::vector<Case> cases;
  for (const Strings& tuning : sweep.tunings)
    for (const auto& [name, item] : sweep.items)
      for (NoteIndex key = 1; key <= 12; ++key) {
        if (kSanitized && pick() % 40 != 0) continue;
        cases.push_back({name + " in key " + std::to_string(key) + ", " + tuning.name +
                             (kSanitized ? ", seed " + std::to_string(seed) : ""),
                         ItemInKeyOf(item, key), &tuning});
      }
  return cases;
}

// From outside the engine: a place sounds the pitch its string is tuned to
// plus its fret, and the item holds the pitch classes of its semitones
// above the key.
int PitchOf(const OpenStrings& strings, const PositionPlace& p) {
  return strings.pitches[static_cast<std::size_t>(p.string - 1)] + p.fret;
}
bool ItemHolds(const ItemInKey& item, int pitch) {
  for (int s = 0; s < 12; ++s)
    if (((item.notes.bits >> s) & 1) && (pitch - (item.key - 1 + s)) % 12 == 0) return true;
  return false;
}

void CheckPosition(const Case& c, PositionSystem system, const FretPosition& position) {
  const OpenStrings& strings = c.strings->strings;
  ASSERT_FALSE(position.places.empty());
  std::set<int> pitches;
  std::set<int> classes;
  std::set<std::pair<int, int>> places;
  for (const PositionPlace& p : position.places) {
    ASSERT_GE(p.string, 1);
    ASSERT_LE(p.string, strings.count);
    EXPECT_GE(p.fret, strings.nuts[static_cast<std::size_t>(p.string - 1)]) << "string " << p.string;
    EXPECT_LE(p.fret, HIGHEST_FRET);
    EXPECT_GE(p.fret, position.first);
    EXPECT_LE(p.fret, position.last);
    EXPECT_TRUE(places.insert({p.string, p.fret}).second) << "twice: " << p.string << "/" << p.fret;
    const int pitch = PitchOf(strings, p);
    ASSERT_TRUE(ItemHolds(c.item, pitch)) << "string " << p.string << " fret " << p.fret;
    EXPECT_TRUE(ItemHolds(ItemInKey{c.item.key, {static_cast<std::uint16_t>(1u << p.semitones)}}, pitch));
    pitches.insert(pitch);
    classes.insert(pitch % 12);
  }
  // No gap: every item pitch from the lowest note to the highest is played.
  for (int pitch = *pitches.begin(); pitch <= *pitches.rbegin(); ++pitch)
    if (ItemHolds(c.item, pitch)) {
      ASSERT_TRUE(pitches.count(pitch)) << "skips pitch " << pitch;
    }
  int noteCount = 0;
  for (int s = 0; s < 12; ++s) noteCount += (c.item.notes.bits >> s) & 1;
  EXPECT_EQ(static_cast<int>(classes.size()), noteCount) << "misses a note of the item";
  const int span = position.last - position.first;
  if (span > COMFORTABLE_STRETCH) {
    EXPECT_TRUE(position.stretch);
  }
  switch (system) {
    case PositionSystem::kCaged:
      EXPECT_LE(span, WIDEST_CAGED);
      EXPECT_NE(std::string("CAGED").find(position.shape), std::string::npos);
      break;
    case PositionSystem::kWindow: EXPECT_LE(span, WIDEST_WINDOW); break;
    case PositionSystem::kNotesPerString:
      // The hand positions (four notes, six on the guitar, every item in
      // the hand-window tunings) stay within a window's frets.
      if (noteCount == 4 || (noteCount == 6 && c.strings->guitar) || c.strings->name == "mandolin" ||
          c.strings->name == "ukulele") {
        EXPECT_LE(span, WIDEST_WINDOW);
      }
      break;
  }
}

void CheckEverySystem(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const PositionSystem system :
         {PositionSystem::kNotesPerString, PositionSystem::kCaged, PositionSystem::kWindow}) {
      SCOPED_TRACE(c.what + ", " + std::string(PositionSystemName(system)));
      const PositionsFound found = FindPositions(c.item, c.strings->strings, system);
      ASSERT_EQ(found.positions.empty(), !found.refusal.empty()) << found.refusal;
      for (std::size_t n = 0; n < found.positions.size(); ++n) {
        const FretPosition& position = found.positions[n];
        EXPECT_EQ(position.number, static_cast<int>(n) + 1);
        EXPECT_EQ(position.of, static_cast<int>(found.positions.size()));
        EXPECT_EQ(position.system, system);
        CheckPosition(c, system, position);
        if (::testing::Test::HasFailure()) return;
      }
      // On the guitar every item is offered in nps and window, and caged
      // takes every item with a major or minor third over a fifth, once in
      // each shape.
      if (!c.strings->guitar) continue;
      if (system != PositionSystem::kCaged) {
        ASSERT_FALSE(found.positions.empty()) << found.refusal;
      }
      // Position 1 holds the root at its lowest place on the neck, or an
      // octave up where the pattern would reach below the nut (the items
      // without a root start from their first note).
      if (!found.positions.empty() && (c.item.notes.bits & 1)) {
        const OpenStrings& strings = c.strings->strings;
        int lowestRoot = 1000;
        for (int string = 1; string <= strings.count; ++string)
          for (int fret = 0; fret <= 12; ++fret)
            if (ItemHolds(ItemInKey{c.item.key, {1}},
                          strings.pitches[static_cast<std::size_t>(string - 1)] + fret))
              lowestRoot = std::min(lowestRoot, strings.pitches[static_cast<std::size_t>(string - 1)] + fret);
        bool holds = false;
        for (const PositionPlace& p : found.positions.front().places)
          holds = holds || PitchOf(strings, p) == lowestRoot || PitchOf(strings, p) == lowestRoot + 12;
        EXPECT_TRUE(holds) << "position 1 lacks the lowest root";
      }
      const bool triad = (c.item.notes.bits & 1) && ((c.item.notes.bits >> 7) & 1) &&
                         (((c.item.notes.bits >> 3) & 1) || ((c.item.notes.bits >> 4) & 1));
      if (system == PositionSystem::kCaged) {
        ASSERT_EQ(found.positions.size(), triad ? 5u : 0u) << found.refusal;
        std::string shapes;
        for (const FretPosition& p : found.positions) shapes += p.shape;
        std::sort(shapes.begin(), shapes.end());
        if (triad) {
          EXPECT_EQ(shapes, "ACDEG");
        }
      }
    }
  }
}

TEST(PositionProperties, HoldForEveryItemKeyTuningAndInstrument) { CheckEverySystem(Cases()); }

// ---- The banjo's short fifth string ----

// Open G (g D G B D): the fifth string's own nut is at the fifth fret, where
// it sounds G4; each fret up from there one semitone more, its frets
// numbered as the neck's. Below the fifth fret it has no notes.
TEST(Banjo, TheFifthStringSoundsFromItsOwnNutAtTheFifthFret) {
  const OpenStrings banjo = OpenStringsOf(InstrumentStrings(*FindInstrument("banjo")));
  ASSERT_EQ(banjo.count, 5);
  EXPECT_EQ(banjo.nuts[0], 5);
  for (int fret = 5; fret <= HIGHEST_FRET; ++fret)
    EXPECT_EQ(banjo.pitches[0] + fret, 67 + fret - 5) << "fret " << fret;  // G4 is 67
  // At neck fret 7 the short string sounds A4, not the D of a full string.
  EXPECT_EQ(banjo.pitches[0] + 7, 69);
  for (int s = 1; s < 5; ++s) EXPECT_EQ(banjo.nuts[static_cast<std::size_t>(s)], 0);
  // No position plays the short string below its nut.
  for (const PositionSystem system : {PositionSystem::kNotesPerString, PositionSystem::kWindow})
    for (NoteIndex key = 1; key <= 12; ++key)
      for (const FretPosition& p : FindPositions(Item(key, kMajorScale), banjo, system).positions)
        for (const PositionPlace& place : p.places)
          if (place.string == 1) {
            EXPECT_GE(place.fret, 5);
          }
}

}  // namespace
