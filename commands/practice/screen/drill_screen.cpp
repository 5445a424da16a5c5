#include "commands/practice/screen/drill_screen.h"

#include <algorithm>

#include "commands/practice/progress/progress_log.h"
#include "commands/practice/screen/neck_view.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/sound/wav_file.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int kCountIn = 4;  // one bar of clicks before the first note
constexpr int kScanUp = SCAN_KEY + 72, kScanDown = SCAN_KEY + 80;

// The drill's clicks and notes on one grid: pulse p is a click, and from the
// count-in on, note p - kCountIn of the sequence, again and again.
class DrillTrack {
 public:
  DrillTrack(const PreparedDrill& drill, int bpm, SampleTime start)
      : drill_(drill), grid_{start, bpm}, noteLength_(SAMPLE_RATE * 60 * 9 / (bpm * 10)) {}

  void ScheduleUntil(SampleTime until, Mixer& mixer) {
    for (SampleTime onset = grid_.OnsetOf(next_); onset < until; onset = grid_.OnsetOf(++next_)) {
      mixer.AddClick(onset, next_ % 4 == 0 ? ClickLevel::kNormal : ClickLevel::kWeak);
      if (next_ >= kCountIn && !drill_.silentNotes)
        mixer.AddNote(onset, HertzOf(NoteAt(next_ - kCountIn).pitch), noteLength_);
    }
  }
  // The pulse heard: -1 before the first click.
  std::int64_t PulseAt(SampleTime heard) const { return grid_.PulseAt(heard); }
  const DrillNote& NoteAt(std::int64_t index) const {
    return drill_.notes[static_cast<std::size_t>(index % static_cast<std::int64_t>(drill_.notes.size()))];
  }

 private:
  const PreparedDrill& drill_;
  PulseGrid grid_;
  SampleTime noteLength_;
  std::int64_t next_ = 0;
};

void DrawDrill(const PreparedDrill& drill, int bpm, std::int64_t pulse, bool running,
               const std::string& message) {
  ClearArea(1, 3, SCREEN_COLUMNS, 1);
  const auto count = static_cast<std::int64_t>(drill.notes.size());
  std::vector<NeckMark> marks;
  for (const DrillNote& note : drill.shape)
    marks.push_back({note.string, note.fret, 8, drill.sharps, (note.pitch) % 12});
  std::string where = running ? "Counting in" : "Paused: space starts again";
  if (running && pulse >= kCountIn) {
    const std::int64_t index = pulse - kCountIn;
    const DrillNote& now = drill.notes[static_cast<std::size_t>(index % count)];
    const DrillNote& next = drill.notes[static_cast<std::size_t>((index + 1) % count)];
    marks.push_back({next.string, next.fret, 11, drill.sharps, next.pitch % 12});
    marks.push_back({now.string, now.fret, 14, drill.sharps, now.pitch % 12});
    where = "Pass " + std::to_string(index / count + 1) + ", note " + std::to_string(index % count + 1) +
            " of " + std::to_string(count) + ": " + PitchName(now.pitch % 12, drill.sharps) + ", next " +
            PitchName(next.pitch % 12, drill.sharps);
  } else if (running && pulse >= 0) {
    where = "Counting in: " + std::to_string(pulse + 1);
  }
  WriteAt(3, 3, "Tempo " + std::to_string(bpm) + " bpm    " + where);
  DrawNeck(drill.strings, drill.stringNames, drill.firstFret, drill.lastFret, marks);
  ClearArea(1, 18, SCREEN_COLUMNS, 2);
  SetTextColour(14);
  WriteAt(3, 18, "yellow");
  SetTextColour(7);
  WriteAt(10, 18, "the note now,");
  SetTextColour(11);
  WriteAt(24, 18, "cyan");
  SetTextColour(7);
  WriteAt(29, 18, "the next one");
  WriteAt(3, 19, message);
}

void RecordPass(const PracticeRequest& request, const PreparedDrill& drill, int bpm, std::string& message) {
  if (request.progressFile.empty()) return;
  ProgressRecord record;
  record.time = UtcNow();
  record.mode = "drill";
  record.item = drill.record;
  record.tempo = bpm;
  record.right = true;
  record.milliseconds = static_cast<long>(drill.notes.size()) * 60000 / bpm;
  std::string problem;
  if (!AppendProgress(request.progressFile, record, problem)) message = problem;
}

}  // namespace

void RunDrillScreen(const PracticeRequest& request, PracticeIo& io) {
  const PreparedDrill& drill = *request.drill;
  Mixer mixer;
  StreamPump pump(mixer, io.audio, io.microsNow);
  int bpm = drill.bpm;
  bool running = true;
  std::string message = io.audio == nullptr ? "No sound: the beat shows on the screen alone." : "";
  auto track = std::make_unique<DrillTrack>(drill, bpm, pump.FillTarget());
  std::int64_t passesRecorded = 0;
  DrawPracticeTitle("Drill: " + drill.title);
  DrawPracticeKeys({"+ - tempo by 1 (the pass starts again)   space pause   q back", "", ""});
  const auto count = static_cast<std::int64_t>(drill.notes.size());
  for (;;) {
    if (running) track->ScheduleUntil(pump.FillTarget() + StreamPump::kLead, mixer);
    pump.Fill();
    const std::int64_t pulse = running ? track->PulseAt(pump.Heard()) : -1;
    // A pass is done when the first note of the next one is heard.
    const std::int64_t passes = pulse >= kCountIn ? (pulse - kCountIn) / count : 0;
    for (; passesRecorded < passes; ++passesRecorded) RecordPass(request, drill, bpm, message);
    DrawDrill(drill, bpm, pulse, running, message);
    const int key = NextPracticeKey(io);
    if (key == ConsoleDevice::kNoKey) continue;
    const int before = bpm;
    if (key == 'q' || key == 'Q' || key == 27) return;
    if (key == '+' || key == '=' || key == kScanUp) bpm = std::min(bpm + 1, 300);
    if (key == '-' || key == kScanDown) bpm = std::max(bpm - 1, 20);
    if (key == ' ') running = !running;
    if (bpm != before || key == ' ') {
      mixer.Silence();
      track = std::make_unique<DrillTrack>(drill, bpm, pump.FillTarget());
      passesRecorded = 0;
    }
  }
}

bool RenderDrillWav(const PracticeRequest& request, std::string& problem) {
  WavWriter wav;
  if (!wav.Open(request.wavPath, problem)) return false;
  Mixer mixer;
  DrillTrack track(*request.drill, request.drill->bpm, 0);
  const SampleTime total = static_cast<SampleTime>(request.seconds) * SAMPLE_RATE;
  std::vector<std::int16_t> block;
  while (mixer.Position() < total) {
    block.resize(static_cast<std::size_t>(std::min<SampleTime>(SAMPLE_RATE / 10, total - mixer.Position())));
    track.ScheduleUntil(mixer.Position() + static_cast<SampleTime>(block.size()), mixer);
    mixer.Render(block);
    if (!wav.Write(block, problem)) return false;
  }
  return wav.Finish(problem);
}
