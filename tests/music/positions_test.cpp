#include "music/model/positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

PitchSet Item(NoteIndex key, std::initializer_list<int> semitones) {
  PitchSet set{key, 0};
  for (int s : semitones) set.semitones = static_cast<std::uint16_t>(set.semitones | (1u << s));
  return set;
}

const std::initializer_list<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
const std::initializer_list<int> kMinorPentatonic = {0, 3, 5, 7, 10};
const std::initializer_list<int> kMajorTriad = {0, 4, 7};

// A position as a player writes it: the frets on each string, lowest string
// first.
using StringFrets = std::vector<std::vector<int>>;

StringFrets FretsOf(const FretPosition& position, int stringCount) {
  StringFrets frets(static_cast<std::size_t>(stringCount));
  for (const PositionPlace& p : position.places)
    frets[static_cast<std::size_t>(p.string - 1)].push_back(p.fret);
  return frets;
}

std::vector<FretPosition> Found(const PitchSet& item, const OpenStrings& strings, PositionSystem system) {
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

// CAGED, by the convention written in fretolux-print(1): each major shape's
// window is the open chord's frets with one fret below (the G shape two);
// C major: C shape 0-3, A 2-5, G 4-8, E 7-10, D 9-13.
TEST(Caged, TheFiveShapesOfCMajor) {
  const std::vector<FretPosition> scale = Found(Item(kC, kMajorScale), kStandard, PositionSystem::kCaged);
  ExpectPatterns(
      scale,
      {
          {0, 3, false, {{0, 1, 3}, {0, 2, 3}, {0, 2, 3}, {0, 2}, {0, 1, 3}, {0, 1, 3}}},
          {2, 5, false, {{3, 5}, {2, 3, 5}, {2, 3, 5}, {2, 4, 5}, {3, 5}, {3, 5}}},
          {4, 8, false, {{5, 7, 8}, {5, 7, 8}, {5, 7}, {4, 5, 7}, {5, 6, 8}, {5, 7, 8}}},
          {7, 10, false, {{7, 8, 10}, {7, 8, 10}, {7, 9, 10}, {7, 9, 10}, {8, 10}, {7, 8, 10}}},
          {9, 13, false, {{10, 12, 13}, {10, 12}, {9, 10, 12}, {9, 10, 12}, {10, 12, 13}, {10, 12, 13}}},
      });
  std::string shapes;
  for (const FretPosition& p : scale) shapes += p.shape;
  EXPECT_EQ(shapes, "CAGED");
}

// The C chord in each shape: x32010, x35553, 8755(5)8, 8(10)(10)988, xx(10)(12)(13)(12),
// with the other chord notes the window holds.
TEST(Caged, TheFiveShapesOfTheCMajorTriad) {
  ExpectPatterns(Found(Item(kC, kMajorTriad), kStandard, PositionSystem::kCaged),
                 {
                     {0, 3, false, {{0, 3}, {3}, {2}, {0}, {1}, {0, 3}}},
                     {2, 5, false, {{3}, {3}, {2, 5}, {5}, {5}, {3}}},
                     {4, 8, false, {{8}, {7}, {5}, {5}, {5, 8}, {8}}},
                     {7, 10, false, {{8}, {7, 10}, {10}, {9}, {8}, {8}}},
                     {9, 13, false, {{12}, {10}, {10}, {9, 12}, {13}, {12}}},
                 });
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

// E major at the nut: the open E chord's shape has no fret below it.
TEST(Caged, AShapeBelowTheNutIsCutThere) {
  const FretPosition first = Found(Item(kE, kMajorScale), kStandard, PositionSystem::kCaged)[0];
  EXPECT_EQ(first.shape, 'E');
  EXPECT_EQ(first.first, 0);
  EXPECT_EQ(first.last, 2);
}

TEST(Caged, IsRefusedOutsideStandardTuningAndWithoutATriad) {
  const OpenStrings dadgad{6, {38, 45, 50, 55, 57, 62}};
  const OpenStrings dropD{6, {38, 45, 50, 55, 59, 64}};
  const OpenStrings halfStepDown{6, {39, 44, 49, 54, 58, 63}};
  const struct {
    PitchSet item;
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
    if (c.refused) {
      EXPECT_NE(found.refusal.find("nps"), std::string::npos);
      EXPECT_NE(found.refusal.find("window"), std::string::npos);
      EXPECT_EQ(found.refusal.find('\n'), std::string::npos);
    }
  }
}

// A window starts on each item note of the lowest string and holds the four
// frets from there: A minor pentatonic's first is the first box.
TEST(Window, TheFirstWindowOfAMinorPentatonicIsTheFirstBox) {
  ExpectPatterns(Found(Item(kA, kMinorPentatonic), kStandard, PositionSystem::kWindow),
                 {{5, 8, false, {{5, 8}, {5, 7}, {5, 7}, {5, 7}, {5, 8}, {5, 8}}}});
  ExpectPatterns(Found(Item(kC, kMajorScale), kStandard, PositionSystem::kWindow),
                 {{8, 11, false, {{8, 10}, {8, 10}, {9, 10}, {9, 10}, {8, 10}, {8, 10}}}});
}

// Open D: D A D F# A D. Four frets from the root miss the major seventh
// (C#, on the A string's fret four), so the window takes a fifth fret.
TEST(Window, WidensUntilItHoldsEveryNote) {
  const OpenStrings openD{6, {38, 45, 50, 54, 57, 62}};
  const FretPosition first = Found(Item(kD, kMajorScale), openD, PositionSystem::kWindow)[0];
  EXPECT_EQ(first.first, 0);
  EXPECT_EQ(first.last, 4);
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

// ---- Invariants over the shipped library, every key and every tuning ----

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

struct Case {
  std::string what;
  PitchSet item;
  OpenStrings strings;
};

std::vector<Case> EveryLibraryCase() {
  std::vector<ItemRecord> items = ReadRecords<ItemRecord, ITEM_RECORD_BYTES>("scalefil", DecodeItem);
  const std::vector<ItemRecord> arpeggios =
      ReadRecords<ItemRecord, ITEM_RECORD_BYTES>("arpegfil", DecodeItem);
  items.insert(items.end(), arpeggios.begin(), arpeggios.end());
  const std::vector<TuningRecord> tunings =
      ReadRecords<TuningRecord, TUNING_RECORD_BYTES>("tuningfi", DecodeTuning);
  EXPECT_FALSE(items.empty());
  EXPECT_FALSE(tunings.empty());
  std::vector<Case> cases;
  for (const TuningRecord& tuning : tunings)
    for (const ItemRecord& item : items)
      for (NoteIndex key = 1; key <= 12; ++key)
        cases.push_back({std::string(NameText(item.name)) + " in key " + std::to_string(key) + ", " +
                             std::string(NameText(tuning.name)),
                         PitchSetOf(item, key), OpenStringsOf(tuning)});
  return cases;
}

int Open(const Case& c, int string) { return c.strings.pitches[static_cast<std::size_t>(string - 1)]; }

int Semitones(const Case& c, int string, int fret) {
  return ((c.strings.pitches[static_cast<std::size_t>(string - 1)] + fret - (c.item.key - 1)) % 12 + 12) % 12;
}

bool InItem(const PitchSet& item, int semitones) { return (item.semitones >> semitones) & 1; }

int NoteCount(const PitchSet& item) {
  int n = 0;
  for (int s = 0; s < 12; ++s) n += InItem(item, s);
  return n;
}

// The widest a window becomes in any shipped tuning: Open D's missing
// seventh and the sparse arpeggios, whose next window starts a fifth up.
constexpr int kWidestWindow = 7;

void CheckPosition(const Case& c, PositionSystem system, const FretPosition& position) {
  std::uint16_t held = 0;
  int low = LAST_FRET, high = 0;
  for (const PositionPlace& p : position.places) {
    ASSERT_GE(p.string, 1);
    ASSERT_LE(p.string, c.strings.count);
    ASSERT_GE(p.fret, 0);
    ASSERT_LE(p.fret, LAST_FRET);
    ASSERT_TRUE(InItem(c.item, Semitones(c, p.string, p.fret))) << p.string << "/" << p.fret;
    EXPECT_EQ(p.semitones, Semitones(c, p.string, p.fret));
    int degree = 0;
    for (int s = 0; s <= p.semitones; ++s) degree += InItem(c.item, s);
    EXPECT_EQ(p.degree, degree);
    held = static_cast<std::uint16_t>(held | (1u << p.semitones));
    low = std::min(low, p.fret);
    high = std::max(high, p.fret);
  }
  EXPECT_EQ(held, c.item.semitones) << "position " << position.number << " misses a note";
  EXPECT_LE(position.first, low);
  EXPECT_GE(position.last, high);
  EXPECT_EQ(position.stretch, position.last - position.first > COMFORTABLE_STRETCH);
  switch (system) {
    case PositionSystem::kNotesPerString: {
      EXPECT_EQ(position.first, low);
      EXPECT_EQ(position.last, high);
      // Every string played, the highest-sounding one k times, each note the
      // next item note up from the one before, string after string by pitch.
      const int k = NotesPerString(NoteCount(c.item));
      std::vector<int> byPitch;  // strings, lowest-sounding first
      for (int string = 1; string <= c.strings.count; ++string) byPitch.push_back(string);
      std::stable_sort(byPitch.begin(), byPitch.end(),
                       [&c](int x, int y) { return Open(c, x) < Open(c, y); });
      const auto rank = [&byPitch](int string) {
        return static_cast<int>(std::find(byPitch.begin(), byPitch.end(), string) - byPitch.begin());
      };
      std::vector<int> onString(static_cast<std::size_t>(c.strings.count), 0);
      for (const PositionPlace& p : position.places) ++onString[static_cast<std::size_t>(p.string - 1)];
      for (int n : onString) EXPECT_GE(n, 1);
      EXPECT_EQ(onString[static_cast<std::size_t>(byPitch.back() - 1)], k);
      std::vector<PositionPlace> rising = position.places;
      std::sort(rising.begin(), rising.end(), [&c](const PositionPlace& x, const PositionPlace& y) {
        return Open(c, x.string) + x.fret < Open(c, y.string) + y.fret;
      });
      for (std::size_t i = 1; i < rising.size(); ++i) {
        const PositionPlace& a = rising[i - 1];
        const PositionPlace& b = rising[i];
        EXPECT_GE(rank(b.string) - rank(a.string), 0);
        EXPECT_LE(rank(b.string) - rank(a.string), 1);
        const int from = Open(c, a.string) + a.fret;
        const int to = Open(c, b.string) + b.fret;
        ASSERT_GT(to, from);
        for (int between = from + 1; between < to; ++between)
          EXPECT_FALSE(InItem(c.item, ((between - (c.item.key - 1)) % 12 + 12) % 12));
      }
      break;
    }
    case PositionSystem::kCaged:
      EXPECT_LE(position.last - position.first, 4);
      EXPECT_NE(std::string("CAGED").find(position.shape), std::string::npos);
      break;
    case PositionSystem::kWindow: EXPECT_LE(position.last - position.first, kWidestWindow - 1); break;
  }
  // Every item note inside a window is in it.
  if (system != PositionSystem::kNotesPerString) {
    std::size_t inside = 0;
    for (int string = 1; string <= c.strings.count; ++string)
      for (int fret = position.first; fret <= position.last; ++fret)
        inside += InItem(c.item, Semitones(c, string, fret));
    EXPECT_EQ(position.places.size(), inside);
  }
}

bool IsStandard(const OpenStrings& strings) {
  const int steps[] = {5, 5, 5, 4, 5};
  if (strings.count != 6) return false;
  for (int s = 0; s < 5; ++s)
    if (strings.pitches[static_cast<std::size_t>(s + 1)] - strings.pitches[static_cast<std::size_t>(s)] !=
        steps[s])
      return false;
  return true;
}

void CheckEverySystem(const std::vector<Case>& cases);

TEST(PositionInvariants, HoldForEveryLibraryItemKeyAndTuning) { CheckEverySystem(EveryLibraryCase()); }

// The instruments' own tunings: four to eight strings, the re-entrant
// ukulele and banjo among them.
TEST(PositionInvariants, HoldOnEveryInstrument) {
  std::vector<Case> cases;
  for (const Case& c : EveryLibraryCase()) {
    if (std::string(c.what).find(", Standard") == std::string::npos) continue;
    for (const Instrument& instrument : Instruments()) {
      std::string problem;
      const std::optional<WrittenTuning> tuning = ParseTuningNotes(instrument.tuning, problem);
      ASSERT_TRUE(tuning) << problem;
      cases.push_back({c.what + " on " + std::string(instrument.name), c.item, OpenStringsOf(*tuning)});
    }
  }
  CheckEverySystem(cases);
}

void CheckEverySystem(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const PositionSystem system :
         {PositionSystem::kNotesPerString, PositionSystem::kCaged, PositionSystem::kWindow}) {
      SCOPED_TRACE(c.what + ", " + std::string(PositionSystemName(system)));
      const PositionsFound found = FindPositions(c.item, c.strings, system);
      const bool triad = InItem(c.item, 0) && InItem(c.item, 7) && (InItem(c.item, 3) || InItem(c.item, 4));
      const bool refused = system == PositionSystem::kCaged && !(IsStandard(c.strings) && triad);
      ASSERT_EQ(!found.refusal.empty(), refused) << found.refusal;
      if (refused) {
        EXPECT_TRUE(found.positions.empty());
        continue;
      }
      const int count = NoteCount(c.item);
      ASSERT_EQ(found.positions.size(),
                static_cast<std::size_t>(system == PositionSystem::kCaged ? 5 : count));
      std::set<std::pair<int, int>> covered;  // (string, fret), with each position's octaves
      for (std::size_t n = 0; n < found.positions.size(); ++n) {
        const FretPosition& position = found.positions[n];
        EXPECT_EQ(position.number, static_cast<int>(n) + 1);
        EXPECT_EQ(position.of, static_cast<int>(found.positions.size()));
        EXPECT_EQ(position.system, system);
        CheckPosition(c, system, position);
        for (const PositionPlace& p : position.places)
          for (int octave = -2; octave <= 2; ++octave) covered.insert({p.string, p.fret + 12 * octave});
      }
      // Every item note of the neck lies in a position or an octave of one;
      // where k notes a string fits nowhere on the neck and the hand rule
      // shapes the positions, every fret that holds an item note does.
      const int k = NotesPerString(count);
      const bool strict =
          system != PositionSystem::kNotesPerString ||
          std::all_of(found.positions.begin(), found.positions.end(), [&](const FretPosition& position) {
            return position.places.size() == static_cast<std::size_t>(k * c.strings.count);
          });
      std::set<int> frets;
      for (const FretPosition& position : found.positions)
        for (int fret = position.first; fret <= position.last; ++fret)
          for (int octave = -2; octave <= 2; ++octave) frets.insert(fret + 12 * octave);
      for (int fret = 0; fret <= LAST_FRET; ++fret)
        for (int string = 1; string <= c.strings.count; ++string)
          if (InItem(c.item, Semitones(c, string, fret))) {
            EXPECT_TRUE(strict ? covered.count({string, fret}) : frets.count(fret))
                << "string " << string << " fret " << fret << " in no position";
          }
      // Position 1 holds the root at its lowest place: on the lowest string
      // for the systems that start there (an octave up where the pattern
      // would reach off the neck), the lowest-sounding root for CAGED.
      const FretPosition& first = found.positions.front();
      int lowestString = 1;
      for (int string = 2; string <= c.strings.count; ++string)
        if (Open(c, string) < Open(c, lowestString)) lowestString = string;
      const int rootFret = ((c.item.key - 1 - Open(c, lowestString)) % 12 + 12) % 12;
      if (system == PositionSystem::kCaged) {
        int lowestRoot = 1000;
        for (int string = 1; string <= c.strings.count; ++string)
          for (int fret = 0; fret <= LAST_FRET; ++fret)
            if (Semitones(c, string, fret) == 0)
              lowestRoot =
                  std::min(lowestRoot, c.strings.pitches[static_cast<std::size_t>(string - 1)] + fret);
        bool holds = false;
        for (const PositionPlace& p : first.places)
          holds = holds || c.strings.pitches[static_cast<std::size_t>(p.string - 1)] + p.fret == lowestRoot;
        EXPECT_TRUE(holds);
      } else if (InItem(c.item, 0)) {
        const PositionPlace lowest = *std::min_element(
            first.places.begin(), first.places.end(), [&c](const PositionPlace& x, const PositionPlace& y) {
              return Open(c, x.string) + x.fret < Open(c, y.string) + y.fret;
            });
        EXPECT_EQ(lowest.string, lowestString);
        EXPECT_EQ((lowest.fret - rootFret) % 12, 0) << lowest.fret;
        EXPECT_EQ(lowest.degree, 1);
      }
    }
  }
}

}  // namespace
