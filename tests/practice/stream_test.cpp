// The one stream: mixing is the same however it is cut, the WAV file holds
// it as rendered, and the pump says what the listener hears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "commands/practice/sound/mixer.h"
#include "commands/practice/sound/stream_pump.h"
#include "commands/practice/sound/wav_file.h"

namespace {

Mixer Sounds() {
  Mixer mixer;
  mixer.AddNote(100, 220.0, 9600);
  mixer.AddClick(4800, ClickLevel::kStrong);
  mixer.AddNote(5000, 330.0, 4800);
  mixer.SetDrone(110.0);
  return mixer;
}

TEST(Mixer, TheStreamIsTheSameHoweverItIsCut) {
  Mixer whole = Sounds();
  std::vector<std::int16_t> once(12000);
  whole.Render(once);
  Mixer pieces = Sounds();
  std::vector<std::int16_t> cut(12000);
  for (std::size_t at = 0, size = 1; at < cut.size(); at += size, size = size * 3 % 997 + 1)
    pieces.Render({cut.data() + at, std::min(size, cut.size() - at)});
  EXPECT_EQ(once, cut);
  EXPECT_EQ(pieces.Position(), 12000);
}

TEST(Mixer, SoundsAddAndEndInSilence) {
  Mixer clickOnly;
  clickOnly.AddClick(10, ClickLevel::kNormal);
  std::vector<std::int16_t> click(2000);
  clickOnly.Render(click);
  Mixer both;
  both.AddClick(10, ClickLevel::kNormal);
  both.AddNote(10, 440.0, 1000);
  std::vector<std::int16_t> mixed(2000);
  both.Render(mixed);
  Mixer noteOnly;
  noteOnly.AddNote(10, 440.0, 1000);
  std::vector<std::int16_t> note(2000);
  noteOnly.Render(note);
  for (std::size_t i = 0; i < mixed.size(); ++i)
    EXPECT_NEAR(mixed[i], click[i] + note[i], 1) << "sample " << i;
  // Nothing before its start; the click's onset is its first sample, at
  // full height; the note fades to nothing at its end.
  EXPECT_EQ(click[9], 0);
  EXPECT_GT(click[10], 5000);
  EXPECT_EQ(note[1009], 0);
  EXPECT_EQ(std::count(note.begin() + 1010, note.end(), 0), 990);
}

TEST(WavFile, HoldsTheSamplesWithAHeaderThatSaysSo) {
  const auto path =
      std::filesystem::temp_directory_path() / ("practice_wav_" + std::to_string(getpid()) + ".wav");
  std::string problem;
  {
    WavWriter wav;
    ASSERT_TRUE(wav.Open(path.string(), problem)) << problem;
    const std::vector<std::int16_t> first{1, -2, 300};
    const std::vector<std::int16_t> second{-32767, 32767};
    ASSERT_TRUE(wav.Write(first, problem));
    ASSERT_TRUE(wav.Write(second, problem));
    ASSERT_TRUE(wav.Finish(problem)) << problem;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  ASSERT_EQ(bytes.size(), 44u + 10u);
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
        static_cast<unsigned char>(bytes[at + 2]) << 16 | static_cast<unsigned char>(bytes[at + 3]) << 24);
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(word(4), 36u + 10u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(word(24), 48000u);
  EXPECT_EQ(word(28), 96000u);  // bytes a second, mono 16-bit
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(word(40), 10u);
  EXPECT_EQ(bytes.substr(44), std::string("\x01\x00\xfe\xff\x2c\x01\x01\x80\xff\x7f", 10));
}

TEST(WavFile, AFileThatCannotBeMadeIsSaid) {
  WavWriter wav;
  std::string problem;
  EXPECT_FALSE(wav.Open("/nonexistent-folder/click.wav", problem));
  EXPECT_EQ(problem, "cannot write /nonexistent-folder/click.wav: No such file or directory");
}

// A device that holds what it is given for its `latency` and then plays it
// on the test's clock; `dry` makes it stop taking (a stalled machine).
struct FakeDevice : AudioOut {
  std::int64_t* micros;
  long capacity = 2400;
  bool reports = true;
  std::vector<std::int16_t> taken;
  SampleTime Played() const {
    return std::min<SampleTime>(*micros * 48 / 1000, static_cast<SampleTime>(taken.size()));
  }
  long Room() override {
    return capacity - static_cast<long>(static_cast<SampleTime>(taken.size()) - Played());
  }
  long Write(std::span<const std::int16_t> frames) override {
    const long count = std::min<long>(Room(), static_cast<long>(frames.size()));
    taken.insert(taken.end(), frames.begin(), frames.begin() + count);
    return count;
  }
  long Queued() override {
    return reports ? static_cast<long>(static_cast<SampleTime>(taken.size()) - Played()) : -1;
  }
};

TEST(StreamPump, KeepsALeadAndHearsWhatTheDevicePlays) {
  std::int64_t micros = 0;
  FakeDevice device;
  device.micros = &micros;
  Mixer mixer;
  StreamPump pump(mixer, &device, [&micros] { return micros; });
  for (micros = 0; micros <= 2000000; micros += 7000) {
    pump.Fill();
    EXPECT_EQ(pump.Heard(), micros * 48 / 1000) << "at " << micros << " us";
    EXPECT_LE(pump.Written() - pump.Heard(), StreamPump::kLead);
  }
  EXPECT_EQ(static_cast<SampleTime>(device.taken.size()), pump.Written());
}

TEST(StreamPump, AfterTheDeviceRanDryTheStreamGoesOnWhereItWas) {
  std::int64_t micros = 0;
  FakeDevice device;
  device.micros = &micros;
  Mixer mixer;
  mixer.AddClick(0, ClickLevel::kStrong);
  StreamPump pump(mixer, &device, [&micros] { return micros; });
  pump.Fill();
  const SampleTime before = pump.Written();
  micros = 500000;  // half a second with nobody feeding it
  // What was written played out; the listener is at its end, not beyond.
  EXPECT_EQ(pump.Heard(), before);
  pump.Fill();
  EXPECT_EQ(mixer.Position() - static_cast<SampleTime>(device.taken.size()), 0);
  EXPECT_EQ(pump.Written(), before + StreamPump::kLead);
}

// Woken only when it says the next Fill is due, the pump keeps the device
// from running dry: half the lead is left at each wake-up, or of a full
// device's buffer, what it holds less half the lead.
TEST(StreamPump, FilledOnlyWhenItSaysKeepsTheDeviceFed) {
  struct Case {
    long capacity;
    SampleTime firstWait;
  };
  // A device of 50 ms, one smaller than the lead (always full), one that
  // takes nothing (asked again after an eighth of the lead, not at once).
  for (const Case row : {Case{2400, StreamPump::kLead / 2}, Case{1600, 1600 - StreamPump::kLead / 2},
                         Case{0, StreamPump::kLead / 8}}) {
    std::int64_t micros = 0;
    FakeDevice device;
    device.micros = &micros;
    device.capacity = row.capacity;
    Mixer mixer;
    StreamPump pump(mixer, &device, [&micros] { return micros; });
    pump.Fill();
    EXPECT_EQ(pump.UntilNextFill(), row.firstWait) << "a device of " << row.capacity;
    if (row.capacity == 0) continue;
    while (micros < 2000000) {
      micros += MillisecondsToHear(pump.UntilNextFill()) * 1000;
      EXPECT_GE(device.Queued(), std::min<long>(row.capacity, StreamPump::kLead) - StreamPump::kLead / 2)
          << "a device of " << row.capacity << " at " << micros << " us";
      pump.Fill();
      EXPECT_EQ(pump.Heard(), micros * 48 / 1000);
    }
  }
}

TEST(StreamPump, WithoutADeviceTheWallClockKeepsTime) {
  std::int64_t micros = 0;
  Mixer mixer;
  StreamPump pump(mixer, nullptr, [&micros] { return micros; });
  micros = 250000;
  pump.Fill();
  EXPECT_EQ(pump.Heard(), 12000);
  EXPECT_EQ(mixer.Position(), 12000 + StreamPump::kLead);
}

}  // namespace
