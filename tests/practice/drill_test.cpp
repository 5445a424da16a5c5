// Drill orders over the model's positions, written from the method books.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "commands/practice/drill/drill_sequence.h"
#include "music/model/tuning_notes.h"

namespace {

using Place = std::pair<int, int>;  // string (1 the lowest, as the model counts), fret

OpenStrings Standard() {
  std::string problem;
  return OpenStringsOf(*ParseTuningNotes("E2 A2 D3 G3 B3 E4", problem));
}

std::vector<Place> Places(const std::vector<DrillNote>& notes) {
  std::vector<Place> out;
  for (const DrillNote& note : notes) out.emplace_back(note.string, note.fret);
  return out;
}

// A minor pentatonic, the first box at the fifth fret, two notes a string:
// A C | D E | G A | C D | E G | A C from the low E string up.
std::vector<DrillNote> BoxOne() {
  const ItemInKey aMinorPentatonic{10, {0b010010101001}};  // 1 b3 4 5 b7 from A
  const PositionsFound found = FindPositions(aMinorPentatonic, Standard(), PositionSystem::kNotesPerString);
  EXPECT_EQ(found.positions.size(), 5u);
  return RisingNotes(found.positions.at(0), Standard());
}

TEST(DrillSequence, TheFirstPentatonicBoxRisesAsTheBooksGiveIt) {
  const std::vector<Place> box{{1, 5}, {1, 8}, {2, 5}, {2, 7}, {3, 5}, {3, 7},
                               {4, 5}, {4, 7}, {5, 5}, {5, 8}, {6, 5}, {6, 8}};
  EXPECT_EQ(Places(BoxOne()), box);
}

TEST(DrillSequence, EachOrderOverTheFirstBox) {
  const auto rising = BoxOne();
  // In thirds: A D, C E, D G, E A, G C, A D, C E, D G, E A, G C.
  const std::vector<Place> thirds{{1, 5}, {2, 5}, {1, 8}, {2, 7}, {2, 5}, {3, 5}, {2, 7},
                                  {3, 7}, {3, 5}, {4, 5}, {3, 7}, {4, 7}, {4, 5}, {5, 5},
                                  {4, 7}, {5, 8}, {5, 5}, {6, 5}, {5, 8}, {6, 8}};
  EXPECT_EQ(Places(InSequence(rising, DrillSequence::kThirds)), thirds);
  // Groups of three: A C D, C D E, D E G ... ten groups up to G A C.
  const auto threes = Places(InSequence(rising, DrillSequence::kGroupsOfThree));
  ASSERT_EQ(threes.size(), 30u);
  EXPECT_EQ(std::vector<Place>(threes.begin(), threes.begin() + 6),
            (std::vector<Place>{{1, 5}, {1, 8}, {2, 5}, {1, 8}, {2, 5}, {2, 7}}));
  EXPECT_EQ(std::vector<Place>(threes.end() - 3, threes.end()), (std::vector<Place>{{5, 8}, {6, 5}, {6, 8}}));
  EXPECT_EQ(InSequence(rising, DrillSequence::kGroupsOfFour).size(), 9u * 4u);
  // Up and down turns at the top C without playing it twice, ending on A.
  const auto upDown = Places(InSequence(rising, DrillSequence::kUpAndDown));
  ASSERT_EQ(upDown.size(), 23u);
  EXPECT_EQ(upDown[11], Place(6, 8));
  EXPECT_EQ(upDown[12], Place(6, 5));
  EXPECT_EQ(upDown.back(), Place(1, 5));
  EXPECT_EQ(Places(InSequence(rising, DrillSequence::kDown)).front(), Place(6, 8));
}

// A string a click over the first box: each click the box's notes on one
// string, two a string (A C | D E | G A | C D | E G | A C).
std::vector<std::vector<Place>> Clicks(const std::vector<DrillNote>& notes) {
  std::vector<std::vector<Place>> out;
  for (const DrillClick& click : StringClicks(notes)) {
    out.emplace_back();
    for (int i = click.first; i < click.first + click.count; ++i)
      out.back().emplace_back(notes[static_cast<std::size_t>(i)].string,
                              notes[static_cast<std::size_t>(i)].fret);
  }
  return out;
}

TEST(DrillSequence, AStringAClickOverTheFirstBox) {
  const auto rising = BoxOne();
  const std::vector<std::vector<Place>> up{{{1, 5}, {1, 8}}, {{2, 5}, {2, 7}}, {{3, 5}, {3, 7}},
                                           {{4, 5}, {4, 7}}, {{5, 5}, {5, 8}}, {{6, 5}, {6, 8}}};
  EXPECT_EQ(Clicks(StringByString(rising, DrillSequence::kUp)), up);
  // Down: the high E string first, each string falling: C A | G E | D C ...
  const std::vector<std::vector<Place>> down{{{6, 8}, {6, 5}}, {{5, 8}, {5, 5}}, {{4, 7}, {4, 5}},
                                             {{3, 7}, {3, 5}}, {{2, 7}, {2, 5}}, {{1, 8}, {1, 5}}};
  EXPECT_EQ(Clicks(StringByString(rising, DrillSequence::kDown)), down);
  // Up and down turns at the high E string: up its six strings, down five.
  auto upDown = up;
  upDown.insert(upDown.end(), down.begin() + 1, down.end());
  EXPECT_EQ(Clicks(StringByString(rising, DrillSequence::kUpAndDown)), upDown);
  // A note a click is a click each note.
  const auto single = NoteClicks(3);
  ASSERT_EQ(single.size(), 3u);
  EXPECT_EQ(single[2].first, 2);
  EXPECT_EQ(single[2].count, 1);
  for (const char* word : {"up", "down", "updown"})
    EXPECT_TRUE(GoesStringByString(*ParseDrillSequence(word)));
  for (const char* word : {"thirds", "groups3", "groups4"})
    EXPECT_FALSE(GoesStringByString(*ParseDrillSequence(word)));
  EXPECT_EQ(ParseDrillPerClick("string"), DrillPerClick::kString);
  EXPECT_FALSE(ParseDrillPerClick("chord"));
}

TEST(DrillSequence, EveryCOnEveryStringTheLowestStringFirst) {
  // C on E: 8; A: 3; D: 10; G: 5; B: 1; E: 8 (and the twelve frets hold one each).
  const std::vector<Place> cs{{1, 8}, {2, 3}, {3, 10}, {4, 5}, {5, 1}, {6, 8}};
  EXPECT_EQ(Places(EveryPlaceOf(0, Standard(), 12)), cs);
  // E has the open string and the twelfth fret on both E strings.
  EXPECT_EQ(EveryPlaceOf(4, Standard(), 12).size(), 2u + 1u + 1u + 1u + 1u + 2u);
}

TEST(DrillSequence, WordsAndPitches) {
  for (const char* word : {"up", "down", "updown", "thirds", "groups3", "groups4"})
    EXPECT_EQ(DrillSequenceName(*ParseDrillSequence(word)), word);
  EXPECT_FALSE(ParseDrillSequence("sideways"));
  EXPECT_DOUBLE_EQ(HertzOf(69), 440.0);
  EXPECT_NEAR(HertzOf(40), 82.407, 0.001);  // a guitar's low E
}

}  // namespace

#include "commands/practice/screen/drill_setup.h"

namespace {

TEST(PreparedDrill, TheWholeNeckIsEveryPositionInTurnAndAPositionIsItsBox) {
  DrillOptions options;
  options.item = "minor pentatonic";
  options.key = "A";
  options.library = FRETOLUX_LIBRARY_DIR;
  std::vector<std::string> notes;
  const PreparedDrill box = PrepareDrill(options, DrillEnvironment{}, notes);
  EXPECT_EQ(box.title, "A Minor pentatonic, position 1 of 5 (nps), up");
  EXPECT_EQ(box.record, "A Minor pentatonic nps 1 up");
  EXPECT_EQ(Places(box.notes), Places(BoxOne()));
  options.wholeNeck = true;
  const PreparedDrill neck = PrepareDrill(options, DrillEnvironment{}, notes);
  ASSERT_EQ(neck.notes.size(), 5u * 12u);
  const std::vector<Place> places = Places(neck.notes);
  EXPECT_EQ(std::vector<Place>(places.begin(), places.begin() + 12), Places(BoxOne()));
  // The second position starts on the C of the low E string's eighth fret.
  EXPECT_EQ(Place(neck.notes[12].string, neck.notes[12].fret), Place(1, 8));
  EXPECT_EQ(neck.record, "A Minor pentatonic nps neck up");
  options.wholeNeck = false;
  options.every = "C";
  EXPECT_EQ(Places(PrepareDrill(options, DrillEnvironment{}, notes).notes),
            (std::vector<Place>{{1, 8}, {2, 3}, {3, 10}, {4, 5}, {5, 1}, {6, 8}}));
}

TEST(PreparedDrill, AStringAClickKeepsEachPositionsStringsApart) {
  DrillOptions options;
  options.item = "major";
  options.key = "G";
  options.library = FRETOLUX_LIBRARY_DIR;
  options.perClick = "string";
  options.sequence = "updown";
  options.wholeNeck = true;
  std::vector<std::string> notes;
  // Three notes a string in each of the seven positions, up six strings and
  // down five: the last click of one position and the first of the next are
  // both on the low E string, and still two clicks.
  const PreparedDrill neck = PrepareDrill(options, DrillEnvironment{}, notes);
  EXPECT_EQ(neck.record, "G Major nps neck updown by string");
  ASSERT_EQ(neck.clicks.size(), 7u * 11u);
  for (const DrillClick& click : neck.clicks) EXPECT_EQ(click.count, 3);
  EXPECT_EQ(neck.clicks[11].first, 33);
  EXPECT_EQ(neck.notes[32].string, 1);
  EXPECT_EQ(neck.notes[33].string, 1);
  // Every E on every string: the open E strings and their twelfth frets are
  // two notes on one click.
  options.every = "E";
  const PreparedDrill es = PrepareDrill(options, DrillEnvironment{}, notes);
  EXPECT_EQ(es.title, "every E on every string, a string a click");
  ASSERT_EQ(es.clicks.size(), 6u);
  EXPECT_EQ(es.clicks[0].count, 2);
  EXPECT_EQ(es.clicks[1].count, 1);
  EXPECT_EQ(es.clicks[5].count, 2);
}

}  // namespace
