#include "commands/practice/screen/drill_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "commands/practice/progress/progress_log.h"
#include "commands/practice/screen/neck_view.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/screen/screen_listening.h"
#include "commands/practice/sound/wav_file.h"
#include "music/model/pitch_class.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int kCountIn = 4;  // one bar of clicks before the first note
constexpr int kScanUp = SCAN_KEY + 72, kScanDown = SCAN_KEY + 80;
// Within this of its beat a note is on time; a beat is judged this long
// after it, once its note can have been named.
constexpr long kOnTimeMs = 10;
constexpr int kNamingMs = 200;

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
  SampleTime OnsetOf(std::int64_t pulse) const { return grid_.OnsetOf(pulse); }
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
    marks.push_back({note.string, note.fret, 8, drill.sharps, PitchClassOf(note.pitch)});
  std::string where = running ? "Counting in" : "Paused: space starts again";
  if (running && pulse >= kCountIn) {
    const std::int64_t index = pulse - kCountIn;
    const DrillNote& now = drill.notes[static_cast<std::size_t>(index % count)];
    const DrillNote& next = drill.notes[static_cast<std::size_t>((index + 1) % count)];
    marks.push_back({next.string, next.fret, 11, drill.sharps, PitchClassOf(next.pitch)});
    marks.push_back({now.string, now.fret, 14, drill.sharps, PitchClassOf(now.pitch)});
    where = "Pass " + std::to_string(index / count + 1) + ", note " + std::to_string(index % count + 1) +
            " of " + std::to_string(count) + ": " + PitchName(PitchClassOf(now.pitch), drill.sharps) +
            ", next " + PitchName(PitchClassOf(next.pitch), drill.sharps);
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

// What was heard of the pass under way: each beat judged once its note
// has had time to be named, then the pass recorded with it.
struct PassHearing {
  int right = 0;
  int of = 0;
  std::vector<double> offsets;  // ms late of the right notes
};

void RecordPass(const PracticeRequest& request, const PreparedDrill& drill, int bpm, std::string& message,
                const PassHearing* hearing = nullptr) {
  if (request.progressFile.empty()) return;
  ProgressRecord record;
  if (hearing != nullptr && hearing->of > 0) {
    record.heardRight = hearing->right;
    record.heardOf = hearing->of;
    double sum = 0, squares = 0;
    for (const double offset : hearing->offsets) sum += offset;
    if (!hearing->offsets.empty()) record.lateMs = sum / static_cast<double>(hearing->offsets.size());
    for (const double offset : hearing->offsets)
      squares += (offset - record.lateMs) * (offset - record.lateMs);
    if (!hearing->offsets.empty())
      record.spreadMs = std::sqrt(squares / static_cast<double>(hearing->offsets.size()));
  }
  record.time = UtcNow();
  record.mode = "drill";
  record.item = drill.record;
  record.tempo = bpm;
  record.right = hearing == nullptr || hearing->of == 0 || hearing->right == hearing->of;
  record.milliseconds = static_cast<long>(drill.notes.size()) * 60000 / bpm;
  std::string problem;
  if (!AppendProgress(request.progressFile, record, problem)) message = problem;
}

// How a judged beat reads on the screen: "C on time", "C 32 ms late",
// "D# for D", "nothing for E".
std::string HeardWords(const Judgement& judged, int expectedPitch, bool sharps) {
  const std::string expected = PitchName(PitchClassOf(expectedPitch), sharps);
  switch (judged.verdict) {
    case Judgement::Verdict::kMissed: return "nothing for " + expected;
    case Judgement::Verdict::kWrongNote:
      return PitchName(PitchClassOf(judged.heardMidi), sharps) +
             (PitchClassOf(judged.heardMidi) == PitchClassOf(expectedPitch) ? " (another octave)" : "") +
             " for " + expected;
    case Judgement::Verdict::kRight: break;
  }
  const long ms = std::lround(judged.offsetMs);
  if (std::labs(ms) < kOnTimeMs) return expected + " on time";
  return expected + " " + std::to_string(std::labs(ms)) + (ms > 0 ? " ms late" : " ms early");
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
  ScreenListening listening(request, io);
  std::string heardLine = listening.Listening() ? "Listening: play along." : listening.Problem();
  std::vector<HeardNote> heard;    // named, not yet given to a beat
  std::int64_t judged = kCountIn;  // the next beat to judge
  PassHearing pass;
  DrawPracticeTitle("Drill: " + drill.title);
  DrawPracticeKeys({"+ - tempo by 1 (the pass starts again)   space pause   q back", "", ""});
  const auto count = static_cast<std::int64_t>(drill.notes.size());
  for (;;) {
    if (running) track->ScheduleUntil(pump.FillTarget() + StreamPump::kLead, mixer);
    pump.Fill();
    const SampleTime now = pump.Heard();
    const std::int64_t pulse = running ? track->PulseAt(now) : -1;
    listening.Poll(now, heard);
    if (listening.Listening() && running) {
      // Each beat against the notes played around it: its neighbours keep a
      // note played between two beats for the nearer one.
      for (;;) {
        const SampleTime beat = track->OnsetOf(judged);
        const SampleTime reach = std::min<SampleTime>(SamplesOfMilliseconds(DEFAULT_CATCH_MS),
                                                      (track->OnsetOf(judged + 1) - beat) / 2);
        if (now < beat + reach + SamplesOfMilliseconds(kNamingMs)) break;
        std::vector<ExpectedNote> around;
        if (judged > kCountIn)
          around.push_back({track->OnsetOf(judged - 1), track->NoteAt(judged - 1 - kCountIn).pitch});
        const std::size_t mine = around.size();
        around.push_back({beat, track->NoteAt(judged - kCountIn).pitch});
        around.push_back({track->OnsetOf(judged + 1), track->NoteAt(judged + 1 - kCountIn).pitch});
        const Judgement result = JudgeTake(around, heard)[mine];
        // The note is this beat's: no other beat takes it.
        if (result.heard != Judgement::kNoneHeard)
          heard.erase(heard.begin() + static_cast<std::ptrdiff_t>(result.heard));
        std::erase_if(heard, [&](const HeardNote& h) { return h.onset < beat - reach; });
        ++pass.of;
        if (result.verdict == Judgement::Verdict::kRight) {
          ++pass.right;
          pass.offsets.push_back(result.offsetMs);
        }
        heardLine = "Heard: " + HeardWords(result, track->NoteAt(judged - kCountIn).pitch, drill.sharps) +
                    "    this pass " + std::to_string(pass.right) + " of " + std::to_string(pass.of) +
                    " right";
        ++judged;
        if ((judged - kCountIn) % count == 0) {
          RecordPass(request, drill, bpm, message, &pass);
          ++passesRecorded;
          pass = {};
        }
      }
    } else {
      // A pass is done when the first note of the next one is heard.
      const std::int64_t passes = pulse >= kCountIn ? (pulse - kCountIn) / count : 0;
      for (; passesRecorded < passes; ++passesRecorded) RecordPass(request, drill, bpm, message);
    }
    DrawDrill(drill, bpm, pulse, running, message);
    ClearArea(1, 20, SCREEN_COLUMNS, 1);
    WriteAt(3, 20, heardLine.substr(0, SCREEN_COLUMNS - 4));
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
      judged = kCountIn;
      heard.clear();
      pass = {};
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
