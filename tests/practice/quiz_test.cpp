// The neck quiz's checker and the spaced queue.
#include <gtest/gtest.h>

#include <map>

#include "commands/practice/quiz/neck_quiz.h"
#include "commands/practice/quiz/spaced_queue.h"
#include "music/model/tuning_notes.h"

namespace {

OpenStrings Standard() {
  std::string problem;
  return OpenStringsOf(*ParseTuningNotes("E2 A2 D3 G3 B3 E4", problem));
}

TEST(NeckQuiz, NamesBothSpellingsOfAPitchAreRight) {
  struct Row {
    const char* typed;
    int pitchClass;
    bool right;
  };
  const std::vector<Row> rows{{"C", 0, true},    {"c", 0, true},  {"C#", 1, true}, {"Db", 1, true},
                              {"B#", 0, true},   {"Fb", 4, true}, {"D", 1, false}, {"H", 11, false},
                              {"C##", 2, false}, {"", 0, false},  {"B", 11, true}, {"Cb", 11, true}};
  for (const Row& row : rows) EXPECT_EQ(NameIsRight(row.typed, row.pitchClass), row.right) << row.typed;
}

TEST(NeckQuiz, PlacesFollowStringsFretsAndKey) {
  QuizRange range;
  range.strings = *ParseStringSet("1,6", 6);
  range.firstFret = 0;
  range.lastFret = 3;
  const auto places = QuizPlaces(range, Standard());
  // String 1 is the high E: E F F# G; string 6 the low E, the same notes.
  ASSERT_EQ(places.size(), 8u);
  EXPECT_EQ(places[0].string, 1);
  EXPECT_EQ(places[2].pitchClass, 6);  // F#
  EXPECT_EQ(places[4].string, 6);
  range.key = 0;  // C major has no F#
  EXPECT_EQ(QuizPlaces(range, Standard()).size(), 6u);
  // Every C in frets 0 to 12 of the whole neck: one a string.
  EXPECT_EQ(PlacesOf(0, QuizRange{}, Standard()).size(), 6u);
  // On string 2 (B), fret 1 is C.
  QuizRange second;
  second.strings = *ParseStringSet("2", 6);
  second.firstFret = second.lastFret = 1;
  EXPECT_EQ(QuizPlaces(second, Standard()).at(0).pitchClass, 0);
}

TEST(NeckQuiz, StringAndFretTextIsChecked) {
  EXPECT_EQ(ParseStringSet("1-3", 6), 0b111);
  EXPECT_EQ(ParseStringSet("2,5-6", 6), 0b110010);
  for (const char* bad : {"", "0", "7", "3-1", "1,,2", "a", "1-"})
    EXPECT_FALSE(ParseStringSet(bad, 6)) << bad;
  EXPECT_EQ(ParseFretRange("5-8"), std::make_pair(5, 8));
  EXPECT_EQ(ParseFretRange("12"), std::make_pair(12, 12));
  for (const char* bad : {"", "8-5", "0-25", "-1", "x"}) EXPECT_FALSE(ParseFretRange(bad)) << bad;
}

TEST(SpacedQueue, AMistakeComesBackAfterAFewThenFurtherApart) {
  SpacedQueue queue(50, 7);
  const int missed = queue.Next();
  queue.Answer(missed, false);
  // Three others, then the missed one.
  std::vector<int> between;
  for (int i = 0; i < SpacedQueue::FIRST_GAP; ++i) {
    const int q = queue.Next();
    EXPECT_NE(q, missed);
    between.push_back(q);
    queue.Answer(q, true);
  }
  EXPECT_EQ(queue.Next(), missed);
  queue.Answer(missed, true);
  // Right once: six between; then twelve, then twenty-four, then learned.
  for (int gap : {6, 12, 24}) {
    int asked = 0;
    int q = queue.Next();
    while (q != missed) {
      queue.Answer(q, true);
      ++asked;
      q = queue.Next();
      ASSERT_LE(asked, 100);
    }
    EXPECT_EQ(asked, gap);
    queue.Answer(missed, true);
  }
  EXPECT_EQ(queue.InReview(), 0);
}

TEST(SpacedQueue, FreshQuestionsComeOnceEachBeforeAnyAgain) {
  SpacedQueue queue(12, 3);
  std::map<int, int> seen;
  for (int i = 0; i < 12; ++i) {
    const int q = queue.Next();
    ++seen[q];
    queue.Answer(q, true);
  }
  EXPECT_EQ(seen.size(), 12u);
  // The same seed, the same order.
  SpacedQueue a(30, 9), b(30, 9);
  for (int i = 0; i < 30; ++i) {
    const int q = a.Next();
    EXPECT_EQ(b.Next(), q);
    a.Answer(q, i % 4 != 0);
    b.Answer(q, i % 4 != 0);
  }
}

}  // namespace
