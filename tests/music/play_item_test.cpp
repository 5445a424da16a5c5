/*
 * Plays items on a headless device and compares the tones it logged with hand-written runs. A key
 * becomes a sequence, and the player turns the item's codes into tones with it and the frequency
 * table. The device keeps both the log and the clock, so a test that plays several items starts
 * the console on a fresh device before each one.
 */
#include "music/console/play_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/console/console.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

struct Heard {
  int hertz;
  long startMs;
  long durationMs;
  friend bool operator==(const Heard&, const Heard&) = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& tone) {
  return out << tone.hertz << " Hz at " << tone.startMs << " for " << tone.durationMs;
}

// Tones that follow one another without a pause, each 200 ms, then the 100 ms
// closing tone.
std::vector<Heard> BackToBack(std::vector<int> noteHertz, int closingHertz) {
  std::vector<Heard> run;
  // Starts count from 0, so an expected run fits only a device whose clock has not moved; seven
  // notes put the closing tone at 1400 ms.
  long at = 0;
  for (int hertz : noteHertz) {
    run.push_back({hertz, at, 200});
    at += 200;
  }
  run.push_back({closingHertz, at, 100});
  return run;
}

struct PlayItemTest : ::testing::Test, HeadlessScreen {
  std::vector<Heard> Play(NoteIndex key, const ItemRecord& item) {
    KeySequence sequence{};
    BuildKeySequence(key, sequence);
    PlayItem(sequence, item, FrequencyTable);
    std::vector<Heard> heard;
    for (const HeadlessDevice::Tone& tone : device.Tones())
      heard.push_back({tone.hertz, tone.startMs, tone.durationMs});
    return heard;
  }
};

TEST_F(PlayItemTest, RunsRiseFromTheKeyAndCloseAnOctaveAboveTheFirstNote) {
  ItemRecord overCount = MakeItem("Over", {1, 3, 5, 6, 8, 10, 12});
  overCount.count = 40;  // held to 12 slots; slots 8..12 hold 0 and name no note
  // A note below the tone just played goes up an octave, but only once. For Zigzag in C, 262 after
  // 440 becomes 524, 494 after 524 becomes 988, and the last 262 stops at 524 although 988 came
  // before it. The closing tone is twice the first tone played, not the last.
  const struct {
    const char* what;
    NoteIndex key;
    ItemRecord item;
    std::vector<Heard> expected;
  } cases[] = {
      {"major in C", 1, MajorScale(), BackToBack({262, 294, 330, 349, 392, 440, 494}, 524)},
      {"major in A passes B", 10, MajorScale(), BackToBack({440, 494, 554, 588, 660, 740, 830}, 880)},
      {"one note", 1, MakeItem("E", {5}), BackToBack({330}, 660)},
      {"no code 1 starts on the lowest code", 1, MakeItem("Upper", {3, 5, 8}),
       BackToBack({294, 330, 392}, 588)},
      {"an equal frequency is not doubled", 1, MakeItem("Twice", {1, 1}), BackToBack({262, 262}, 524)},
      {"doubled at most once", 1, MakeItem("Zigzag", {10, 1, 12, 1}), BackToBack({440, 524, 988, 524}, 880)},
      {"codes outside 1..12 are passed over", 1, MakeItem("Gaps", {0, 13, 5, -5, 8}),
       BackToBack({330, 392}, 660)},
      {"count 40 plays the twelve slots", 1, overCount, BackToBack({262, 294, 330, 349, 392, 440, 494}, 524)},
  };
  for (const auto& c : cases) {
    StartConsole(device = HeadlessDevice{});
    EXPECT_EQ(Play(c.key, c.item), c.expected) << c.what;
  }
}

TEST_F(PlayItemTest, ItemWithoutAPlayableNoteIsSilent) {
  // The codes stay playable here, so the silence comes from the count below zero alone.
  ItemRecord negative = MajorScale();
  negative.count = -3;
  const ItemRecord items[] = {MakeItem("Empty", {}), MakeItem("Broken", {0, 13, 99}), negative};
  for (const ItemRecord& item : items) {
    StartConsole(device = HeadlessDevice{});
    EXPECT_TRUE(Play(1, item).empty()) << NameText(item.name);
    EXPECT_EQ(device.NowMs(), 0) << NameText(item.name);
  }
}

TEST_F(PlayItemTest, PlayingLeavesTheScreenAndTheKeysAlone) {
  WriteText("before");
  // A key waits during the whole run: playing must neither consume it nor be cut short by it.
  device.AddKeys("x");
  const ScreenShot before = TakeScreenShot();
  Play(1, MajorScale());
  EXPECT_EQ(TakeScreenShot(), before);
  EXPECT_EQ(device.KeysLeft(), 1u);
  EXPECT_EQ(device.NowMs(), 7 * 200 + 100);
}

}  // namespace
