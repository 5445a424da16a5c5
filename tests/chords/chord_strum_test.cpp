// --play: the first voicing strummed from the lowest sounding string up, a
// string every 30 ms, each ringing on, handed to the sound out once.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "commands/chords/chords_command.h"

namespace {

// The frequency of the samples in [from, to) read off their rising zero
// crossings, as a tuner's ear would.
double CrossingHertz(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to, int rate) {
  std::vector<std::size_t> rising;
  for (std::size_t i = from + 1; i < to; ++i)
    if (samples[i - 1] < 0 && samples[i] >= 0) rising.push_back(i);
  if (rising.size() < 2) return 0;
  return static_cast<double>(rate) * static_cast<double>(rising.size() - 1) /
         static_cast<double>(rising.back() - rising.front());
}

TEST(ChordStrum, PlayStrumsTheOpenCLowStringFirstAndOnlyWhenAsked) {
  std::vector<std::vector<std::int16_t>> played;
  int playedRate = 0;
  const SoundOut recorder = [&](const std::vector<std::int16_t>& samples, int rate) {
    played.push_back(samples);
    playedRate = rate;
  };
  const std::string library = FRETOLUX_LIBRARY_DIR;
  std::vector<const char*> argv{"fretolux-chords", "-L", library.c_str(), "C", "--play"};
  std::ostringstream out, err;
  ASSERT_EQ(RunChords(static_cast<int>(argv.size()), argv.data(), {}, out, err, recorder), 0) << err.str();
  ASSERT_EQ(played.size(), 1u);
  ASSERT_EQ(playedRate, 48000);
  // x32010: five strings, C3 E3 G3 C4 E4, 30 ms apart, then two seconds.
  const std::vector<std::int16_t>& strum = played[0];
  EXPECT_EQ(strum.size(), 5u * 1440u + 96000u);
  // Before the second string, the C on the A string alone (130.8 Hz).
  EXPECT_NEAR(CrossingHertz(strum, 0, 1440, 48000), 130.8, 3.0);
  // Nothing sounds before the first pluck's edge, and the sum stays inside
  // full scale.
  EXPECT_EQ(strum[0], 0);
  for (const std::int16_t s : strum) ASSERT_LT(std::abs(static_cast<int>(s)), 32767);

  played.clear();
  argv.pop_back();
  ASSERT_EQ(RunChords(static_cast<int>(argv.size()), argv.data(), {}, out, err, recorder), 0);
  EXPECT_TRUE(played.empty());
}

}  // namespace
