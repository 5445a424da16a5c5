/*
 * Pins the number conventions that the music model and the library records share: notes and
 * interval codes count from 1, pitch classes from 0. A KeySequence turns an interval code into a
 * note, and the name tables turn that note into text. The record tests fix the byte layouts, the
 * limits put on out-of-range fields, and which bytes count when two items are compared.
 */
#include "music/model/music_model.h"

#include <gtest/gtest.h>

#include "library/records/record_bytes.h"
#include "music/model/pitch_class.h"

namespace {

TEST(KeySequence, StartsOnTheKeyAndWrapsPastB) {
  const struct {
    NoteIndex key;
    std::array<NoteIndex, 12> expected;
  } cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {12, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {7, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    KeySequence sequence{};
    BuildKeySequence(c.key, sequence);
    EXPECT_EQ(sequence.slots, c.expected) << "key " << c.key;
  }
}

// The records number C..B 1..12, pitch classes 0..11: the two ends, and
// semitones past either end of the octave folding back onto a note.
TEST(NoteNumbering, MeetsPitchClassesAtBothEndsOfTheOctave) {
  const struct {
    NoteIndex note;
    PitchClass pitchClass;
  } cases[] = {{1, 0}, {2, 1}, {11, 10}, {12, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(PitchClassOfNote(c.note), c.pitchClass) << "note " << c.note;
    EXPECT_EQ(NoteOfPitchClass(c.pitchClass), c.note) << "class " << c.pitchClass;
  }
  // A plain remainder would leave -1 negative, so the fold has to bring it back up to class 11,
  // which is B, note 12.
  EXPECT_EQ(NoteOfPitchClass(-1), 12);
  EXPECT_EQ(NoteOfPitchClass(12), 1);
  EXPECT_EQ(NoteOfPitchClass(-12), 1);
}

TEST(KeySequence, MajorScaleInDWithSharpsAndFlats) {
  KeySequence d{};
  BuildKeySequence(3, d);
  // Code 1 is the key itself, so code 5 lies four semitones above D, note 7 or F#, and code 12
  // wraps from 14 to note 2, C#.
  const int codes[] = {1, 3, 5, 6, 8, 10, 12};
  std::string sharp, flat;
  for (int code : codes) {
    sharp += std::string(NoteNameText(SharpNames[d[code]])) + " ";
    flat += std::string(NoteNameText(FlatNames[d[code]])) + " ";
  }
  EXPECT_EQ(sharp, "D E F# G A B C# ");
  EXPECT_EQ(flat, "D E Gb G A B Db ");
}

TEST(NoteNames, EverySharpNameHasTheLengthOfItsFlatTwin) {
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(SharpNames[n].length, FlatNames[n].length) << n;
    if (SharpNames[n].length == 1) {
      EXPECT_EQ(SharpNames[n].characters[1], '\0');
    }
  }
}

// Byte 0 is the name's length, 1 to 20 its characters, 21 and 22 the count; interval slot k then
// starts at byte 21 + 2k, so slot 12 fills 45 and 46.
TEST(RecordBytes, ItemLayoutIsLittleEndianAt47Bytes) {
  ItemRecord item{};
  item.name = MakeName("Major");
  item.count = 7;
  const IntervalCode codes[] = {1, 3, 5, 6, 8, 10, 12};
  for (int k = 1; k <= 7; ++k) item.intervals[k] = codes[k - 1];
  // Slot 12 lies beyond the count of 7 but must still be written; -2 is 0xFFFE, so its two bytes
  // differ and show their order.
  item.intervals[12] = -2;
  const ItemBytes bytes = EncodeItem(item);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 6), "Major");
  EXPECT_EQ(bytes[21], 7);
  EXPECT_EQ(bytes[22], 0);
  EXPECT_EQ(bytes[23], 1);
  EXPECT_EQ(bytes[35], 12);  // slot 7
  EXPECT_EQ(bytes[45], 0xFE);
  EXPECT_EQ(bytes[46], 0xFF);
  EXPECT_EQ(EncodeItem(DecodeItem(bytes)), bytes);
}

TEST(RecordBytes, TuningLayoutAt33BytesRoundTripsEveryByte) {
  TuningBytes bytes{};
  // The multiplier is odd, so all 33 bytes differ and a misplaced one shows. Bytes 31 and 32 are
  // 134 and 171, which makes notes[6] negative.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  EXPECT_EQ(EncodeTuning(DecodeTuning(bytes)), bytes);
  const TuningRecord tuning = DecodeTuning(bytes);
  EXPECT_EQ(tuning.notes[1], static_cast<std::int16_t>(bytes[21] | (bytes[22] << 8)));
  EXPECT_EQ(tuning.notes[6], static_cast<std::int16_t>(bytes[31] | (bytes[32] << 8)));
}

TEST(RecordRanges, HostileFieldsAreMadeSafe) {
  ItemRecord item{};
  item.name.length = 255;
  EXPECT_EQ(NameText(item.name).size(), 20u);
  // A count is clamped to 0 to 12, while a note below is folded by octaves: 99 less 96 is 3, and
  // -5 plus 12 is 7.
  for (auto [count, usable] : {std::pair{-1, 0}, {0, 0}, {12, 12}, {40, 12}}) {
    item.count = static_cast<std::int16_t>(count);
    EXPECT_EQ(UsableCount(item), usable);
  }
  for (auto [note, usable] : {std::pair{0, 12}, {1, 1}, {12, 12}, {13, 1}, {99, 3}, {-5, 7}})
    EXPECT_EQ(UsableNote(note), usable) << note;
}

TEST(RecordRanges, RecordsDifferingOnlyInMeaninglessBytesAreTheSame) {
  ItemRecord a{};
  a.name = MakeName("Blues");
  a.count = 2;
  a.intervals[1] = 1;
  a.intervals[2] = 4;
  ItemRecord b = a;
  // Character 10 lies past the five letters of the name and slot 9 past the count of 2, so neither
  // may matter; slot 2 is in use and does.
  b.name.characters[10] = 'x';
  b.intervals[9] = 7;
  EXPECT_TRUE(SameItem(a, b));
  b.intervals[2] = 5;
  EXPECT_FALSE(SameItem(a, b));
}

}  // namespace
