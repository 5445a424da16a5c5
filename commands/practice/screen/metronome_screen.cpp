/*
 * Drives the metronome from one loop: clicks are placed ahead in the mixer, the pump feeds the
 * stream, and the screen is drawn from the place in the bar that is heard at that moment, not from
 * what was last scheduled. A key edits the settings in Metronome, and these are then handed whole
 * to the scheduler. A trainer that steps by bars instead drives the scheduler, and the settings
 * follow it. The WAV renderer uses the same scheduler and mixer, with the mixer's own position in
 * place of a playing stream.
 */
#include "commands/practice/screen/metronome_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/practice/screen/big_digits.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/sound/wav_file.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

// NextPracticeKey gives keys without a character as 256 + the scan code, so the up arrow is 328
// and can't be taken for a typed byte.
constexpr int kScanUp = SCAN_KEY + 72, kScanDown = SCAN_KEY + 80, kScanPageUp = SCAN_KEY + 73,
              kScanPageDown = SCAN_KEY + 81;
constexpr int kEscape = 27;

// What the keys change and the screen shows. The settings are a copy, so the request stays as it
// was given.
struct Metronome {
  MetronomeSettings settings;
  std::optional<TempoTrainer> trainer;
  bool running = true;
  std::string message;
};

// The scheduler gets its own copy of the trainer, so resetting the screen's one later does not
// leave it with a dead reference. With everyBars 0 nothing is followed: that trainer moves only
// when c is pressed.
void FollowTrainer(ClickScheduler& scheduler, const std::optional<TempoTrainer>& trainer) {
  if (trainer && trainer->everyBars > 0)
    scheduler.FollowTempo([t = *trainer](long bar) { return TrainerTempoAt(t, bar); });
}

// From 80 to 120 by 5 every 4 bars reads "Trainer: 80 to 120 bpm, +5 every 4 bars"; with everyBars
// 0 it ends in "each clean pass (c)".
std::string TrainerLine(const TempoTrainer& t) {
  std::string line = "Trainer: " + std::to_string(t.start) + " to " + std::to_string(t.target) + " bpm, +" +
                     std::to_string(t.step);
  if (t.everyBars > 0)
    line += " every " + std::to_string(t.everyBars) + (t.everyBars == 1 ? " bar" : " bars");
  else
    line += " each clean pass (c)";
  if (t.backDown) line += ", then back down";
  return line;
}

void DrawMetronome(const Metronome& m, const BeatPlace& place) {
  const Meter& meter = Meters()[static_cast<std::size_t>(m.settings.meter)];
  // While running, the tempo shown is that of the beat heard, which a trainer may have moved;
  // paused or counting in, it is the one set.
  const int bpm = place.started && m.running ? place.bpm : m.settings.bpm;
  ClearArea(1, 3, SCREEN_COLUMNS, 17);
  WriteAt(3, 3,
          "Tempo " + std::to_string(bpm) + " bpm    Meter " + std::string(meter.name) + "    Subdivision " +
              std::to_string(m.settings.subdivision) +
              (place.started && m.running ? "    Bar " + std::to_string(place.bar + 1) : ""));
  if (m.running && place.started) {
    SetTextColour(14);
    // A number of two digits starts three columns further left, to stay near the middle.
    DrawBigNumber(place.beat + 1, place.beat + 1 >= 10 ? 35 : 38, 5);
    SetTextColour(7);
  } else {
    WriteAt(35, 7, m.running ? "Counting in" : "Paused");
  }
  // The bar: each beat's number over its accent, the one heard in yellow.
  const int width = 4 * meter.beats;
  // Each beat takes four columns: in 4/4 on 80 columns the row is 16 wide and starts at column 33,
  // with the beats at 33, 37, 41 and 45.
  const auto left = static_cast<std::int16_t>((SCREEN_COLUMNS - width) / 2 + 1);
  for (int beat = 0; beat < meter.beats; ++beat) {
    const auto column = static_cast<std::int16_t>(left + 4 * beat);
    const bool now = m.running && place.started && place.beat == beat;
    SetTextColour(now ? 14 : 7);
    // Padded to three characters for one digit or two, so the highlight has the same width on each
    // beat.
    WriteAt(column, 12, " " + std::to_string(beat + 1) + (beat + 1 < 10 ? " " : ""));
    WriteAt(column, 13, std::string(" ") + AccentLetter(m.settings.accents[static_cast<std::size_t>(beat)]));
  }
  SetTextColour(7);
  if (m.settings.subdivision > 1) {
    std::string pulses;
    for (int pulse = 0; pulse < m.settings.subdivision; ++pulse) {
      const bool now = m.running && place.started && place.pulse == pulse;
      pulses += static_cast<char>(now ? 254 : 250);
      pulses += ' ';
    }
    // Centring by size() works because each mark is a single byte: subdivision 3 gives 6 bytes,
    // from column 38 of 80.
    WriteAt(static_cast<std::int16_t>((SCREEN_COLUMNS - static_cast<int>(pulses.size())) / 2 + 1), 15,
            pulses);
  }
  if (m.trainer) WriteAt(3, 17, TrainerLine(*m.trainer));
  WriteAt(3, 19, m.message);
}

void DrawMetronomeKeys(bool manualTrainer) {
  DrawPracticeKeys({"+ - tempo by 1   PgUp PgDn by 10   t tap the tempo   m meter   s subdivision",
                    "1-9 change that beat's accent (S N W -)   space pause   q back",
                    manualTrainer ? "c a clean pass: the trainer's next tempo" : ""});
}

void Change(Metronome& m, ClickScheduler& scheduler) { scheduler.Change(m.settings); }

// The accents go back to the new meter's own, since there is one for each beat and the old list
// may have another length. The subdivision is kept where it fits, else the first allowed is taken.
void ChangeMeter(Metronome& m) {
  const int next = (m.settings.meter + 1) % static_cast<int>(Meters().size());
  const Meter& meter = Meters()[static_cast<std::size_t>(next)];
  m.settings.meter = next;
  m.settings.accents = meter.accents;
  if (!SubdivisionFits(meter, m.settings.subdivision)) m.settings.subdivision = SubdivisionsOf(meter)[0];
}

void ChangeSubdivision(Metronome& m) {
  const auto allowed = SubdivisionsOf(Meters()[static_cast<std::size_t>(m.settings.meter)]);
  auto at = std::find(allowed.begin(), allowed.end(), m.settings.subdivision);
  // Goes round the list: the last one, or a value not in the list, leads to the first. The end is
  // tested before at + 1 is formed.
  m.settings.subdivision = (at == allowed.end() || at + 1 == allowed.end()) ? allowed[0] : *(at + 1);
}

}  // namespace

void RunMetronomeScreen(const PracticeRequest& request, PracticeIo& io) {
  Metronome m{request.metronome, request.trainer, true, ""};
  if (io.audio == nullptr) m.message = "No sound: the beat shows on the screen alone.";
  Mixer mixer;
  StreamPump pump(mixer, io.audio, io.microsNow);
  // Held by pointer because resuming after a pause puts a new scheduler in its place.
  auto scheduler = std::make_unique<ClickScheduler>(m.settings, pump.FillTarget());
  FollowTrainer(*scheduler, m.trainer);
  TapTempo tap;
  // Fixed for the whole run. Only a trainer that steps by itself is ever reset, so where this is
  // true m.trainer still holds a value.
  const bool manualTrainer = m.trainer && m.trainer->everyBars == 0;
  DrawPracticeTitle("Metronome");
  DrawMetronomeKeys(manualTrainer);
  for (;;) {
    // Clicks are placed before the pump fills, and a lead beyond its target, so they are in the
    // mixer when their samples are rendered.
    if (m.running) scheduler->ScheduleUntil(pump.FillTarget() + StreamPump::kLead, mixer);
    pump.Fill();
    const SampleTime heard = pump.Heard();
    const BeatPlace place = scheduler->PlaceAt(heard);
    // The trainer moves the tempo on its own: the settings follow what is heard.
    if (m.running && place.started && m.trainer && !manualTrainer) m.settings.bpm = scheduler->Settings().bpm;
    DrawMetronome(m, place);
    // Nothing on the screen moves before the next pulse is heard; the stream
    // only needs feeding now and then.
    const SampleTime wait =
        m.running ? pump.UntilNextFillOr(scheduler->NextChangeAfter(heard)) : pump.UntilNextFill();
    const int key = NextPracticeKey(io, MillisecondsToHear(wait));
    if (key == ConsoleDevice::kNoKey) continue;
    // The tempo before the key: the steps count from it, and after the switch it tells whether the
    // key changed the tempo.
    const int bpm = m.settings.bpm;
    switch (key) {
      case 'q':
      case 'Q':
      case kEscape: mixer.Silence(); return;
      case '+':
      case '=':
      case kScanUp: m.settings.bpm = std::min(bpm + 1, MAX_BPM); break;
      case '-':
      case '_':
      case kScanDown: m.settings.bpm = std::max(bpm - 1, MIN_BPM); break;
      case kScanPageUp: m.settings.bpm = std::min(bpm + 10, MAX_BPM); break;
      case kScanPageDown: m.settings.bpm = std::max(bpm - 10, MIN_BPM); break;
      case 't':
      case 'T': {
        // Taps are timed on the clock of what is heard. A result of 0 means there is no tempo yet,
        // and the settings stay.
        const int tapped = tap.Tap(pump.Heard());
        m.message =
            tapped == 0 ? "Tap again at the tempo you want." : "Tapped: " + std::to_string(tapped) + " bpm.";
        if (tapped != 0) m.settings.bpm = tapped;
        break;
      }
      case 'm':
      case 'M': ChangeMeter(m); break;
      case 's':
      case 'S': ChangeSubdivision(m); break;
      case 'c':
      case 'C':
        if (manualTrainer) {
          // The last step is cut at the target: from 118 by 5 towards 120 gives 120, not 123.
          m.settings.bpm = std::min(bpm + m.trainer->step, m.trainer->target);
          m.message =
              m.settings.bpm == m.trainer->target ? "At the target tempo." : "Clean: one step faster.";
        }
        break;
      case ' ':
        m.running = !m.running;
        if (!m.running) {
          mixer.Silence();
        } else {
          // Resuming starts a new grid at the present fill target; the old one would carry on from
          // before the pause. The new scheduler knows no trainer, so it is attached again.
          scheduler = std::make_unique<ClickScheduler>(m.settings, pump.FillTarget());
          FollowTrainer(*scheduler, m.trainer);
        }
        continue;
      default:
        // A digit past the meter's last beat is ignored: in 3/4 the key 4 gives index 3, which is
        // not below 3.
        if (key >= '1' && key <= '9' &&
            key - '1' < Meters()[static_cast<std::size_t>(m.settings.meter)].beats) {
          auto& accent = m.settings.accents[static_cast<std::size_t>(key - '1')];
          accent = NextAccent(accent);
          break;
        }
        continue;
    }
    // A trainer that steps by itself starts again from the tempo chosen.
    if (m.trainer && !manualTrainer && m.settings.bpm != bpm) {
      m.trainer.reset();
      // Resetting the trainer alone would not be enough, as the scheduler follows a copy of its
      // own.
      scheduler->FollowTempo({});
      m.message = "The trainer is off: the tempo is yours.";
    }
    // Keys that end in continue skip this; the others hand over the settings even if nothing
    // changed, as after a first tap.
    Change(m, *scheduler);
  }
}

bool RenderMetronomeWav(const PracticeRequest& request, std::string& problem) {
  WavWriter wav;
  if (!wav.Open(request.wavPath, problem)) return false;
  Mixer mixer;
  ClickScheduler scheduler(request.metronome, 0);
  FollowTrainer(scheduler, request.trainer);
  // Widened before multiplying, so the product is worked out in SampleTime.
  const SampleTime total = static_cast<SampleTime>(request.seconds) * SAMPLE_RATE;
  std::vector<std::int16_t> block(SAMPLE_RATE / 10);
  while (mixer.Position() < total) {
    // Blocks of a tenth of a second, the last cut to what is left, so the file gets exactly the
    // samples asked for.
    block.resize(static_cast<std::size_t>(std::min<SampleTime>(SAMPLE_RATE / 10, total - mixer.Position())));
    // The clicks of a block must be placed before it is rendered; Render moves the position that
    // the next turn starts from.
    scheduler.ScheduleUntil(mixer.Position() + static_cast<SampleTime>(block.size()), mixer);
    mixer.Render(block);
    if (!wav.Write(block, problem)) return false;
  }
  return wav.Finish(problem);
}
