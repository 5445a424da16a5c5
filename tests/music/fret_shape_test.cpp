/*
 * Checks how a fret shape is read from text and which notes it sounds on a tuning. ParseFretShape
 * gives either a shape or a reason in the problem string; Sounding parses a tuning and a shape and
 * passes both to SoundingNotes.
 */
#include "music/model/fret_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Frets(const FretShape& shape) {
  // Only the first count entries belong to the shape; a string not played reads as -1.
  return std::vector<int>(shape.frets.begin(), shape.frets.begin() + shape.count);
}

// Without separators each character is one string, so frets above 9 need the parted form, with
// dashes, blanks or commas.
TEST(FretShape, CompactAndPartedShapesReadTheirFretsLowestStringFirst) {
  const struct {
    const char* text;
    std::vector<int> frets;
  } cases[] = {
      {"x32010", {-1, 3, 2, 0, 1, 0}},
      {"022100", {0, 2, 2, 1, 0, 0}},
      {"x-10-12-12-12-10", {-1, 10, 12, 12, 12, 10}},
      {"X 3 2 0 1 0", {-1, 3, 2, 0, 1, 0}},
      {"3,2,0,0,0,24", {3, 2, 0, 0, 0, 24}},
      {"0230", {0, 2, 3, 0}},
  };
  for (const auto& c : cases) {
    std::string problem;
    const std::optional<FretShape> shape = ParseFretShape(c.text, problem);
    ASSERT_TRUE(shape) << c.text << ": " << problem;
    EXPECT_EQ(Frets(*shape), c.frets) << c.text;
  }
}

TEST(FretShape, ANoteNoFretCanBeIsRefusedWithItsReason) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"x-3-25-0-1-0", "fret 25 is above 24"},
      {"x 3 100", "fret 100 is above 24"},
      {"x3201a", "\"a\" is no fret: use 0 to 24 or x, and part the frets with '-' where one is above 9"},
      {"x-3-o", "\"o\" is no fret: use 0 to 24 or x"},
      {"", "no frets: write one a string from the lowest, x for a string not played, such as x32010"},
      {"000000000", "9 strings: a shape has at most 8"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseFretShape(c.text, problem)) << c.text;
    // The exact wording matters: the advice to part the frets appears for the compact "x3201a" but
    // not for "x-3-o", which is already parted.
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

std::vector<NoteIndex> Sounding(const char* shape, const char* tuning) {
  std::string problem;
  const std::optional<WrittenTuning> strings = ParseTuningNotes(tuning, problem);
  EXPECT_TRUE(strings) << tuning << ": " << problem;
  const std::optional<FretShape> frets = ParseFretShape(shape, problem);
  EXPECT_TRUE(frets) << shape << ": " << problem;
  // The EXPECT checks above do not stop the function, so both results are tested again before they
  // are dereferenced.
  return strings && frets ? SoundingNotes(*frets, *strings) : std::vector<NoteIndex>{};
}

// C = 1 ... B = 12; the lowest sounding note first, each pitch class once.
TEST(FretShape, TheNotesSoundFromTheLowestUp) {
  // The strings sound C E G C E; the repeats drop out.
  EXPECT_EQ(Sounding("x32010", "E A D G B E"), (std::vector<NoteIndex>{1, 5, 8}));
  // A high open string under a fretted low one: the fret decides the order.
  EXPECT_EQ(Sounding("x-x-x-x-x-0", "E A D G B E"), (std::vector<NoteIndex>{5}));
  EXPECT_EQ(Sounding("7x0xxx", "E A D G B E"), (std::vector<NoteIndex>{12, 3}));
  // Fret 14 on the D string is an E above the open B, so B comes first although its string is
  // higher.
  EXPECT_EQ(Sounding("x-x-14-x-0-x", "E A D G B E"), (std::vector<NoteIndex>{12, 5}));
  // Octaves written in the tuning are the heights: the G4 sounds over the C4.
  EXPECT_EQ(Sounding("0000", "G4 C4 E4 A4"), (std::vector<NoteIndex>{1, 5, 8, 10}));
  // Without octaves each string counts as higher than the one before, so G leads.
  EXPECT_EQ(Sounding("0000", "G C E A"), (std::vector<NoteIndex>{8, 1, 5, 10}));
}

}  // namespace
