// A string a click in time: where the track places each note of a click on
// the sample clock, and what the drill screen marks while it sounds.
#include "commands/practice/screen/drill_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "commands/practice/screen/drill_track.h"
#include "commands/practice/screen/practice_request.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

// A pass of three clicks: a string of three notes (triplets), one of two
// (eighths), then a note alone.
PreparedDrill ThreeTwoOne() {
  PreparedDrill drill;
  for (int pitch : {45, 48, 50, 52, 55, 57}) drill.notes.push_back({1, pitch - 40, pitch, 0});
  drill.clicks = {{0, 3}, {3, 2}, {5, 1}};
  return drill;
}

// The first sounding sample after at least 5 ms of silence.
std::vector<SampleTime> Onsets(const std::vector<std::int16_t>& stream) {
  std::vector<SampleTime> onsets;
  SampleTime silent = 240;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == 0) {
      ++silent;
      continue;
    }
    if (silent >= 240) onsets.push_back(static_cast<SampleTime>(i));
    silent = 0;
  }
  return onsets;
}

TEST(DrillTrack, EachNoteOfAClickSoundsAtItsPartOfTheBeatWithinASample) {
  // 137 bpm: a beat is 21021.9 samples, its triplets 7007.3, its eighths
  // 10510.9; neither falls on whole samples, so a drift would show.
  const PreparedDrill drill = ThreeTwoOne();
  DrillTrack track(drill, 137, 0);
  Mixer mixer;
  const SampleTime total = 40LL * SAMPLE_RATE;
  std::vector<std::int16_t> stream(static_cast<std::size_t>(total));
  for (SampleTime done = 0, block = 0; done < total; ++block) {
    const SampleTime size = std::min<SampleTime>(total - done, 300 + (block * 7919) % 2100);
    track.ScheduleUntil(done + size, mixer);
    mixer.Render({stream.data() + done, static_cast<std::size_t>(size)});
    done += size;
  }
  // The ideal places: four clicks to count in, then beat 4 + 3k + c of pass
  // k holds click c's notes at its thirds, halves or whole.
  std::vector<double> ideal;
  const double beat = 60.0 * SAMPLE_RATE / 137.0;
  for (int pulse = 0; pulse * beat < static_cast<double>(total); ++pulse) {
    const int parts = pulse < 4 ? 1 : 3 - (pulse - 4) % 3;
    for (int part = 0; part < parts; ++part)
      ideal.push_back((pulse + static_cast<double>(part) / parts) * beat);
  }
  while (!ideal.empty() && ideal.back() >= static_cast<double>(total - 240)) ideal.pop_back();
  // Each sound starts on its place rounded: a pluck's first sample is
  // silent, so a note without a click is first heard one sample on.
  const std::vector<SampleTime> heard = Onsets(stream);
  ASSERT_EQ(heard.size(), ideal.size());
  for (std::size_t i = 0; i < ideal.size(); ++i) {
    const SampleTime late = heard[i] - std::llround(ideal[i]);
    EXPECT_TRUE(late == 0 || late == 1) << "onset " << i << " " << late << " samples late";
  }
  // The places the listening judges by are the ideal places rounded: note n
  // of the drill, counted from the count-in on, is the onset after the four
  // clicks and n notes.
  for (std::int64_t note = 0; note + 4 < static_cast<std::int64_t>(ideal.size()); ++note)
    EXPECT_LE(
        std::fabs(static_cast<double>(track.NoteOnset(note)) - ideal[static_cast<std::size_t>(4 + note)]),
        0.5)
        << "note " << note;
  EXPECT_EQ(track.NoteAt(7).pitch, 48);
}

// The screen sleeps until what it marks next changes: the next click, or
// the next note of the click heard.
TEST(DrillTrack, TheNextChangeIsTheNextClickOrNoteHeard) {
  // 137 bpm (21021.9 samples a beat): the count-in's clicks, then the
  // triplets from 84087.6, the eighths from 105109.5, the note alone from
  // 126131.4, the next pass from 147153.3.
  const PreparedDrill drill = ThreeTwoOne();
  const DrillTrack track(drill, 137, 0);
  struct Case {
    const char* what;
    SampleTime heard, next;
  };
  for (const Case& row : {Case{"the count-in", 0, 21022}, Case{"its last sample", 84087, 84088},
                          Case{"the first triplet", 84088, 91095}, Case{"the second", 91095, 98102},
                          Case{"the third", 98102, 105109}, Case{"the first eighth", 105109, 115620},
                          Case{"the note alone", 126131, 147153}})
    EXPECT_EQ(track.NextChangeAfter(row.heard), row.next) << row.what;
  for (SampleTime heard = 0; heard < 48000 * 8; heard += 499) {
    const SampleTime next = track.NextChangeAfter(heard);
    ASSERT_GT(next, heard);
    EXPECT_EQ(track.PulseAt(next - 1), track.PulseAt(heard)) << "from " << heard << " to " << next;
    EXPECT_EQ(track.PartAt(next - 1), track.PartAt(heard)) << "from " << heard << " to " << next;
    EXPECT_TRUE(track.PulseAt(next) != track.PulseAt(heard) || track.PartAt(next) != track.PartAt(heard))
        << "at " << next;
  }
}

// A minor pentatonic's first box, a string a click at 60 bpm from 40 ms in,
// run for `ms` on the device's clock: the console then holds what it shows.
void RunStringDrill(HeadlessDevice& device, long ms) {
  const std::vector<const char*> argv{"fretolux-practice",
                                      "drill",
                                      "-L",
                                      FRETOLUX_LIBRARY_DIR,
                                      "minor pentatonic",
                                      "-k",
                                      "A",
                                      "--per-click",
                                      "string",
                                      "--bpm",
                                      "60",
                                      "--silent"};
  PracticeCommandLine line = ParsePracticeCommandLine(static_cast<int>(argv.size()), argv.data(), "");
  ASSERT_TRUE(line.run) << line.error;
  std::vector<std::string> notes;
  line.request.drill = PrepareDrill(line.request.drillOptions, DrillEnvironment{}, notes);
  device.AddPause(ms);
  PracticeIo io{device, nullptr, [&device] { return device.NowMs() * 1000; }};
  try {
    RunDrillScreen(line.request, io);
  } catch (const ScriptEnded&) {
  }
}

TEST(DrillScreen, AStringAClickMarksTheStringNowAndTheNext) {
  HeadlessScreen screen;
  // The sixth click (the second string of the box) is heard from 5.04 s.
  RunStringDrill(screen.device, 5500);
  EXPECT_EQ(ShownRow(1), " Fretolux practice: Drill: A Minor pentatonic, position 1 of 5 (nps), strings up");
  EXPECT_EQ(ShownRow(3, 3, 64), "Tempo 60 bpm    Pass 1, click 2 of 6 (string 5): D E, next G A");
  // The box from the fourth fret: fret 5 at column 11, fret 7 at 19, fret 8
  // at 23. The A string (row 9) holds D and E now, in yellow; the D string
  // (row 8) G and A next, in cyan; the low E string (row 10) its A and C
  // faint.
  EXPECT_EQ(ShownRow(9, 2, 24), "A   ───│─D─│───│─E─│───");
  EXPECT_EQ(ShownRow(8, 11, 19), "G─│───│─A");
  struct Mark {
    int column, row, colour;
  };
  for (const Mark mark : {Mark{11, 9, 14}, Mark{19, 9, 14}, Mark{11, 8, 11}, Mark{19, 8, 11}, Mark{11, 10, 8},
                          Mark{23, 10, 8}, Mark{11, 7, 8}})
    EXPECT_EQ(CellAt(TheConsole(), mark.column, mark.row).attribute & 0x0F, mark.colour)
        << "column " << mark.column << ", row " << mark.row;
  EXPECT_EQ(ShownRow(18, 3, 71), "yellow the string now, cyan the next one, yellow on blue its note now");
}

TEST(DrillScreen, TheStringsNoteHeardNowIsLitFromTheSampleItSounds) {
  // The A string's D sounds from 5.04 s and its E an eighth later, from
  // 5.54 s: the frame before that sample and the frame at it. Both stay
  // yellow; the one heard is on blue (D at column 11 of row 9, E at 19).
  const auto attribute = [](int column, int row) { return CellAt(TheConsole(), column, row).attribute; };
  HeadlessScreen screen;
  RunStringDrill(screen.device, 5530);
  EXPECT_EQ(attribute(11, 9), 0x1E);
  EXPECT_EQ(attribute(19, 9), 0x0E);
  const ScreenShot onD = TakeScreenShot();
  RunStringDrill(screen.Restart(""), 5540);
  EXPECT_EQ(attribute(11, 9), 0x0E);
  EXPECT_EQ(attribute(19, 9), 0x1E);
  const ScreenShot onE = TakeScreenShot();
  // Nothing else moved: the same words, and no other cell's colours.
  EXPECT_EQ(onD.rows, onE.rows);
  std::vector<std::pair<int, int>> changed;
  for (std::size_t row = 0; row < onD.colours.size(); ++row)
    for (std::size_t column = 0; column < onD.colours[row].size(); ++column)
      if (onD.colours[row][column] != onE.colours[row][column])
        changed.emplace_back(static_cast<int>(column) + 1, static_cast<int>(row) + 1);
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{11, 9}, {19, 9}}));
}

}  // namespace
