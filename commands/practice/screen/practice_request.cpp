#include "commands/practice/screen/practice_request.h"

#include <CLI/CLI.hpp>

#include "base/command_line_words.h"

namespace {

constexpr char kFooter[] =
    "Without a mode the first screen offers them. Every sound is placed on one\n"
    "clock of samples, so the beat never drifts; without a sound device the\n"
    "beat shows on the screen alone. See fretolux-practice(1).";

struct BadInput {
  std::string message;
};

struct MetronomeOptions {
  int bpm = 100;
  std::string meter = "4/4";
  std::optional<int> subdivision;
  std::optional<std::string> accents;
  std::optional<int> start, step, every, target;
  bool backDown = false;
};

std::string MeterChoices() {
  std::string all;
  for (const Meter& meter : Meters()) all += (all.empty() ? "" : " ") + std::string(meter.name);
  return all;
}

void DeclareMetronome(CLI::App& command, MetronomeOptions& options) {
  command
      .add_option("-b,--bpm", options.bpm, "Beats a minute, 20 to 300 (in 6/8, 9/8, 12/8: dotted quarters)")
      ->type_name("BPM")
      ->default_str("100");
  command.add_option("-m,--meter", options.meter, MeterChoices())->type_name("METER")->default_str("4/4");
  command
      .add_option("-s,--subdivision", options.subdivision,
                  "Pulses a beat: 1, 2, 3, 4 or 6 (compound meters: 3 or 6)")
      ->type_name("N");
  command
      .add_option("-a,--accents", options.accents,
                  "One letter a beat: S strong, N normal, W weak, - silent (4/4: SNNN)")
      ->type_name("LETTERS");
  command.add_option("--target", options.target, "Tempo trainer: up to this tempo")->type_name("BPM");
  command.add_option("--start", options.start, "Tempo trainer: from this tempo (default --bpm)")
      ->type_name("BPM");
  command.add_option("--step", options.step, "Tempo trainer: this much faster each time (default 5)")
      ->type_name("BPM");
  command
      .add_option("--every", options.every,
                  "Tempo trainer: a step every N bars (default 4; 0: only when c marks a clean pass)")
      ->type_name("BARS");
  command.add_flag("--back-down", options.backDown,
                   "Tempo trainer: at the target, back down by the same steps");
}

void CheckTempo(const char* option, int bpm) {
  if (bpm < MIN_BPM || bpm > MAX_BPM)
    throw BadInput("bad " + std::string(option) + " " + std::to_string(bpm) +
                   ": give a tempo from 20 to 300 bpm");
}

MetronomeSettings CheckedMetronome(const MetronomeOptions& options, std::optional<TempoTrainer>& trainer) {
  MetronomeSettings settings;
  CheckTempo("--bpm", options.bpm);
  settings.bpm = options.bpm;
  const auto meter = MeterIndexOf(options.meter);
  if (!meter) throw BadInput("unknown meter \"" + options.meter + "\": use one of " + MeterChoices());
  settings.meter = *meter;
  const Meter& chosen = Meters()[static_cast<std::size_t>(*meter)];
  settings.accents = chosen.accents;
  settings.subdivision = options.subdivision.value_or(chosen.pulsesPerBeat);
  if (!SubdivisionFits(chosen, settings.subdivision))
    throw BadInput("bad --subdivision " + std::to_string(settings.subdivision) + ": " +
                   (chosen.pulsesPerBeat == 3 ? std::string(chosen.name) + " splits its beats in 3 or 6"
                                              : std::string("use 1, 2, 3, 4 or 6")));
  if (options.accents) {
    const auto accents = ParseAccents(*options.accents, chosen.beats);
    if (!accents)
      throw BadInput("bad --accents \"" + *options.accents + "\": " + std::to_string(chosen.beats) +
                     " letters for " + std::string(chosen.name) + ", each S, N, W or -");
    settings.accents = *accents;
  }
  const bool trained = options.target || options.start || options.step || options.every || options.backDown;
  if (trained) {
    if (!options.target) throw BadInput("the tempo trainer needs --target BPM");
    TempoTrainer t;
    t.start = options.start.value_or(options.bpm);
    t.target = *options.target;
    t.step = options.step.value_or(5);
    t.everyBars = options.every.value_or(4);
    t.backDown = options.backDown;
    CheckTempo("--start", t.start);
    CheckTempo("--target", t.target);
    if (t.target <= t.start)
      throw BadInput("the tempo trainer's --target (" + std::to_string(t.target) +
                     ") must be above its start (" + std::to_string(t.start) + ")");
    if (t.step < 1 || t.step > MAX_BPM - MIN_BPM)
      throw BadInput("bad --step " + std::to_string(t.step) + ": give 1 to 280 bpm");
    if (t.everyBars < 0 || t.everyBars > 999)
      throw BadInput("bad --every " + std::to_string(t.everyBars) + ": give 0 to 999 bars");
    settings.bpm = t.start;
    trainer = t;
  }
  return settings;
}

}  // namespace

PracticeCommandLine ParsePracticeCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "A practice screen in time: a metronome with accents, subdivisions, tap tempo and a tempo trainer.",
      PRACTICE_PROGRAM};
  app.footer(kFooter);
  app.set_version_flag("--version", std::string(PRACTICE_PROGRAM) + " " FRETOLUX_VERSION,
                       "Print the version and exit");
  PracticeCommandLine result;
  std::optional<std::string> wav;
  int seconds = 60;
  bool silent = false;
  app.add_option("--wav", wav, "Render the sound to FILE (16-bit mono WAV) instead of playing it")
      ->type_name("FILE");
  app.add_option("--seconds", seconds, "How long the --wav file is (1 to 3600; default 60)")->type_name("N");
  app.add_flag("--silent", silent, "No sound: the beat on the screen alone");
  MetronomeOptions metronome;
  CLI::App* metronomeCommand = app.add_subcommand("metronome", "Clicks in time, the beat shown large");
  DeclareMetronome(*metronomeCommand, metronome);
  app.require_subcommand(0, 1);
  metronomeCommand->fallthrough();
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      result.output = app.help();
      return result;
    } catch (const CLI::CallForVersion& e) {
      result.output = std::string(e.what()) + "\n";
      return result;
    } catch (const CLI::ParseError& e) {
      throw BadInput(LowerFirstLetter(e.what()) + " (see fretolux-practice --help)");
    }
    PracticeRequest& request = result.request;
    request.silent = silent;
    if (metronomeCommand->parsed()) {
      request.mode = PracticeMode::kMetronome;
      request.metronome = CheckedMetronome(metronome, request.trainer);
    }
    if (wav) {
      if (wav->empty()) throw BadInput("--wav needs a file name");
      if (request.mode == PracticeMode::kChoose) throw BadInput("--wav renders a mode: give one (metronome)");
      if (seconds < 1 || seconds > 3600)
        throw BadInput("bad --seconds " + std::to_string(seconds) + ": give 1 to 3600");
      request.wavPath = *wav;
      request.seconds = seconds;
    }
    result.run = true;
  } catch (const BadInput& bad) {
    result.error = std::string(PRACTICE_PROGRAM) + ": " + bad.message;
    result.status = PRACTICE_USAGE_STATUS;
  }
  return result;
}
