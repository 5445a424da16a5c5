#include "commands/practice/screen/drill_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "commands/practice/progress/progress_log.h"
#include "commands/practice/screen/drill_track.h"
#include "commands/practice/screen/neck_view.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/screen/screen_listening.h"
#include "commands/practice/sound/wav_file.h"
#include "music/model/pitch_class.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int kCountIn = DRILL_COUNT_IN;
constexpr int kScanUp = SCAN_KEY + 72, kScanDown = SCAN_KEY + 80;
// Within this of its place a note is on time; a note is judged this long
// after its place, once what was played there can have been named.
constexpr long kOnTimeMs = 10;
constexpr int kNamingMs = 200;

// The notes of a click, as the screen names them: "A C".
std::string NamesOf(const PreparedDrill& drill, const DrillClick& click) {
  std::string names;
  for (int i = click.first; i < click.first + click.count; ++i)
    names += (names.empty() ? "" : " ") +
             PitchName(PitchClassOf(drill.notes[static_cast<std::size_t>(i)].pitch), drill.sharps);
  return names;
}

void MarkClick(const PreparedDrill& drill, const DrillClick& click, std::uint8_t colour,
               std::vector<NeckMark>& marks) {
  for (int i = click.first; i < click.first + click.count; ++i) {
    const DrillNote& note = drill.notes[static_cast<std::size_t>(i)];
    marks.push_back({note.string, note.fret, colour, drill.sharps, PitchClassOf(note.pitch)});
  }
}

// A string a click: the note of the string heard now keeps the yellow of the
// note now, on a lit cell among the string's other yellow notes.
constexpr std::uint8_t kSoundingBackground = 1;  // blue

// `part`: which of the click's notes is heard now.
void DrawDrill(const PreparedDrill& drill, const DrillTrack& track, int bpm, std::int64_t pulse, int part,
               bool running, const std::string& message) {
  ClearArea(1, 3, SCREEN_COLUMNS, 1);
  const auto count = static_cast<std::int64_t>(drill.clicks.size());
  std::vector<NeckMark> marks;
  for (const DrillNote& note : drill.shape)
    marks.push_back({note.string, note.fret, 8, drill.sharps, PitchClassOf(note.pitch)});
  std::string where = running ? "Counting in" : "Paused: space starts again";
  if (running && pulse >= kCountIn) {
    const std::int64_t index = pulse - kCountIn;
    const DrillClick& now = track.ClickAt(pulse);
    const DrillClick& next = track.ClickAt(pulse + 1);
    MarkClick(drill, next, 11, marks);
    const std::size_t nowFirst = marks.size();
    MarkClick(drill, now, 14, marks);
    if (drill.byString) marks[nowFirst + static_cast<std::size_t>(part)].background = kSoundingBackground;
    // Strings as players number them, 1 the highest.
    const int string = drill.strings.count + 1 - drill.notes[static_cast<std::size_t>(now.first)].string;
    where = "Pass " + std::to_string(index / count + 1) + (drill.byString ? ", click " : ", note ") +
            std::to_string(index % count + 1) + " of " + std::to_string(count) +
            (drill.byString ? " (string " + std::to_string(string) + ")" : "") + ": " + NamesOf(drill, now) +
            ", next " + NamesOf(drill, next);
  } else if (running && pulse >= 0) {
    where = "Counting in: " + std::to_string(pulse + 1);
  }
  WriteAt(3, 3, ("Tempo " + std::to_string(bpm) + " bpm    " + where).substr(0, SCREEN_COLUMNS - 4));
  DrawNeck(drill.strings, drill.stringNames, drill.firstFret, drill.lastFret, marks);
  ClearArea(1, 18, SCREEN_COLUMNS, 2);
  SetTextColour(14);
  WriteAt(3, 18, "yellow");
  SetTextColour(7);
  WriteAt(10, 18, drill.byString ? "the string now," : "the note now,");
  const std::int16_t cyan = drill.byString ? 26 : 24;
  SetTextColour(11);
  WriteAt(cyan, 18, "cyan");
  SetTextColour(7);
  WriteAt(static_cast<std::int16_t>(cyan + 5), 18, "the next one");
  if (drill.byString) {
    const auto lit = static_cast<std::int16_t>(cyan + 19);
    WriteAt(static_cast<std::int16_t>(lit - 2), 18, ",");
    SetTextColour(14);
    SetBackground(kSoundingBackground);
    WriteAt(lit, 18, "yellow on blue");
    SetBackground(0);
    SetTextColour(7);
    WriteAt(static_cast<std::int16_t>(lit + 15), 18, "its note now");
  }
  WriteAt(3, 19, message);
}

// What was heard of the pass under way: each note judged once it has had
// time to be named, then the pass recorded with it.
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
  record.milliseconds = static_cast<long>(drill.clicks.size()) * 60000 / bpm;
  std::string problem;
  if (!AppendProgress(request.progressFile, record, problem)) message = problem;
}

// How a judged note reads on the screen: "C on time", "C 32 ms late",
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
  std::vector<HeardNote> heard;  // named, not yet given to a note
  std::int64_t judged = 0;       // the next note to judge, from the count-in on
  PassHearing pass;
  DrawPracticeTitle("Drill: " + drill.title);
  DrawPracticeKeys({"+ - tempo by 1 (the pass starts again)   space pause   q back", "", ""});
  const auto notes = static_cast<std::int64_t>(drill.notes.size());
  const auto clicks = static_cast<std::int64_t>(drill.clicks.size());
  for (;;) {
    if (running) track->ScheduleUntil(pump.FillTarget() + StreamPump::kLead, mixer);
    pump.Fill();
    const SampleTime now = pump.Heard();
    const std::int64_t pulse = running ? track->PulseAt(now) : -1;
    const int part = running ? track->PartAt(now) : 0;
    listening.Poll(now, heard);
    if (listening.Listening() && running) {
      // Each note against the notes played around it, a string's notes each
      // at its part of the beat: its neighbours keep a note played between
      // two for the nearer one.
      for (;;) {
        const SampleTime onset = track->NoteOnset(judged);
        const SampleTime reach = std::min<SampleTime>(SamplesOfMilliseconds(DEFAULT_CATCH_MS),
                                                      (track->NoteOnset(judged + 1) - onset) / 2);
        if (now < onset + reach + SamplesOfMilliseconds(kNamingMs)) break;
        std::vector<ExpectedNote> around;
        if (judged > 0) around.push_back({track->NoteOnset(judged - 1), track->NoteAt(judged - 1).pitch});
        const std::size_t mine = around.size();
        around.push_back({onset, track->NoteAt(judged).pitch});
        around.push_back({track->NoteOnset(judged + 1), track->NoteAt(judged + 1).pitch});
        const Judgement result = JudgeTake(around, heard)[mine];
        // The note heard is this one's: no other takes it.
        if (result.heard != Judgement::kNoneHeard)
          heard.erase(heard.begin() + static_cast<std::ptrdiff_t>(result.heard));
        std::erase_if(heard, [&](const HeardNote& h) { return h.onset < onset - reach; });
        ++pass.of;
        if (result.verdict == Judgement::Verdict::kRight) {
          ++pass.right;
          pass.offsets.push_back(result.offsetMs);
        }
        heardLine = "Heard: " + HeardWords(result, track->NoteAt(judged).pitch, drill.sharps) +
                    "    this pass " + std::to_string(pass.right) + " of " + std::to_string(pass.of) +
                    " right";
        ++judged;
        if (judged % notes == 0) {
          RecordPass(request, drill, bpm, message, &pass);
          ++passesRecorded;
          pass = {};
        }
      }
    } else {
      // A pass is done when the first click of the next one is heard.
      const std::int64_t passes = pulse >= kCountIn ? (pulse - kCountIn) / clicks : 0;
      for (; passesRecorded < passes; ++passesRecorded) RecordPass(request, drill, bpm, message);
    }
    DrawDrill(drill, *track, bpm, pulse, part, running, message);
    ClearArea(1, 20, SCREEN_COLUMNS, 1);
    WriteAt(3, 20, heardLine.substr(0, SCREEN_COLUMNS - 4));
    // Unless it listens (the player's notes come at any time), nothing moves
    // before the next note or click is heard, and the stream only needs
    // feeding now and then.
    int within = PRACTICE_FRAME_MS;
    if (!listening.Listening())
      within = MillisecondsToHear(running ? pump.UntilNextFillOr(track->NextChangeAfter(now))
                                          : pump.UntilNextFill());
    const int key = NextPracticeKey(io, within);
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
      judged = 0;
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
