/*
 * Turns the command line and the settings file into a PracticeRequest in two stages.
 * ParsePracticeCommandLine declares the options, lets CLI11 fill them and checks the ranges;
 * PreparePractice then does the work that needs files: the recording, the library's drill and the
 * progress folder. The checks throw BadInput, which the parser catches and turns into an error
 * text and a status, so the caller sees no exception for bad options. ProgressReport stands apart:
 * it reads the progress file that PreparePractice names for the modes that record.
 */
#include "commands/practice/screen/practice_request.h"

#include <CLI/CLI.hpp>
#include <fstream>

#include "base/command_line_words.h"
#include "base/help_format.h"
#include "base/library_options.h"
#include "commands/practice/progress/progress_log.h"
#include "commands/practice/progress/progress_summary.h"
#include "commands/practice/screen/screen_listening.h"
#include "commands/practice/screen/tuner_screen.h"
#include "music/model/instruments.h"
#include "music/model/pitch_hertz.h"
#include "music/model/positions.h"

namespace {

constexpr char kFooter[] =
    "Without a mode the first screen offers them. Every sound is placed on one\n"
    "clock of samples, so the beat never drifts; without a sound device the\n"
    "beat shows on the screen alone. See fretolux-practice(1).";

// Carries the message without the program's name, which is put in front where it is caught.
struct BadInput {
  explicit BadInput(std::string line) : message(std::move(line)) {}
  std::string message;
};

// The options as typed, before any check. The optional ones tell "not given" from a value, which
// decides the defaults and whether there is a trainer at all.
struct MetronomeOptions {
  int bpm = 100;
  std::string meter = "4/4";
  std::optional<int> subdivision;
  std::optional<std::string> accents;
  std::optional<int> start, step, every, target;
  bool backDown = false;
};

// 440, 442.5: a number as typed, without trailing zeros.
std::string FormattedHertz(double value) {
  // to_string gives six decimals: 442.5 comes as 442.500000 and is cut to 442.5.
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The zeros stop at the point, so 440.000000 becomes "440." and then 440; the zero before the
  // point is kept.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Built from the table of meters, so the help and the error message name a new meter without a
// change here.
std::string MeterChoices() {
  std::string all;
  for (const Meter& meter : Meters()) all += (all.empty() ? "" : " ") + std::string(meter.name);
  return all;
}

// CLI11 keeps references to these fields and writes to them when it parses, so options must
// outlive the parse. The default_str texts are only shown in the help: a changed default must be
// changed in the struct too.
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

// The option's name is passed in, so the message names the one the player has to correct.
void CheckTempo(const char* option, int bpm) {
  if (bpm < MIN_BPM || bpm > MAX_BPM)
    throw BadInput("bad " + std::string(option) + " " + std::to_string(bpm) +
                   ": give a tempo from 20 to 300 bpm");
}

// The meter is settled first, because the subdivisions allowed and the number of accents depend on
// it. The trainer is handed out only after all its checks, so on a throw it is left as it was.
MetronomeSettings CheckedMetronome(const MetronomeOptions& options, std::optional<TempoTrainer>& trainer) {
  MetronomeSettings settings;
  CheckTempo("--bpm", options.bpm);
  settings.bpm = options.bpm;
  const auto meter = MeterIndexOf(options.meter);
  if (!meter) throw BadInput("unknown meter \"" + options.meter + "\": use one of " + MeterChoices());
  settings.meter = *meter;
  const Meter& chosen = Meters()[static_cast<std::size_t>(*meter)];
  settings.accents = chosen.accents;
  // Without --subdivision the meter's own pulses are used; the check below runs on either value.
  settings.subdivision = options.subdivision.value_or(chosen.pulsesPerBeat);
  if (!SubdivisionFits(chosen, settings.subdivision))
    throw BadInput("bad --subdivision " + std::to_string(settings.subdivision) + ": " +
                   (chosen.pulsesPerBeat == 3 ? std::string(chosen.name) + " splits its beats in 3 or 6"
                                              : std::string("use 1, 2, 3, 4 or 6")));
  // The accents given replace the meter's own, and must be one letter for each of its beats: SNN
  // fits a meter of three beats and is refused for 4/4.
  if (options.accents) {
    const auto accents = ParseAccents(*options.accents, chosen.beats);
    if (!accents)
      throw BadInput("bad --accents \"" + *options.accents + "\": " + std::to_string(chosen.beats) +
                     " letters for " + std::string(chosen.name) + ", each S, N, W or -");
    settings.accents = *accents;
  }
  // Any one of the trainer's options asks for a trainer, --back-down included, so one given
  // without --target is an error and not silently dropped.
  const bool trained = options.target || options.start || options.step || options.every || options.backDown;
  if (trained) {
    if (!options.target) throw BadInput("the tempo trainer needs --target BPM");
    TempoTrainer t;
    // What is left out is filled in: --bpm 80 --target 120 alone trains from 80 to 120, by 5 every
    // 4 bars.
    t.start = options.start.value_or(options.bpm);
    t.target = *options.target;
    t.step = options.step.value_or(5);
    t.everyBars = options.every.value_or(4);
    t.backDown = options.backDown;
    CheckTempo("--start", t.start);
    CheckTempo("--target", t.target);
    // An equal target is refused too, as there would be nothing to climb.
    if (t.target <= t.start)
      throw BadInput("the tempo trainer's --target (" + std::to_string(t.target) +
                     ") must be above its start (" + std::to_string(t.start) + ")");
    // The largest step is the whole range of tempos, 300 - 20 = 280.
    if (t.step < 1 || t.step > MAX_BPM - MIN_BPM)
      throw BadInput("bad --step " + std::to_string(t.step) + ": give 1 to 280 bpm");
    if (t.everyBars < 0 || t.everyBars > 999)
      throw BadInput("bad --every " + std::to_string(t.everyBars) + ": give 0 to 999 bars");
    // The metronome begins at the trainer's start, so --start wins over --bpm when both are given.
    settings.bpm = t.start;
    trainer = t;
  }
  return settings;
}

// Only binds the options to their fields. Names, keys and positions are not checked while parsing:
// PreparePractice hands them to PrepareDrill, which has the library to look in.
void DeclareDrill(CLI::App& command, DrillOptions& options) {
  command.add_option("ITEM", options.item,
                     "A scale or arpeggio of the library: its name or a beginning only it has");
  command.add_option("-k,--key", options.key, std::string("The root: ") + KEY_NAMES_ACCEPTED)
      ->type_name("NOTE")
      ->default_str("C");
  command.add_flag("--arpeggio", options.arpeggio, "ITEM is an arpeggio (else scales first, then arpeggios)");
  command
      .add_option("-t,--tuning", options.tuning,
                  "A library tuning, or the notes lowest string first (default E A D G B E)")
      ->type_name("NAME|NOTES");
  command
      .add_option("--instrument", options.instrument,
                  "An instrument's standard tuning: " + InstrumentChoices())
      ->type_name("NAME");
  command.add_option("--system", options.system, "The positions: " + PositionSystemChoices(", ", " or "))
      ->type_name("SYSTEM")
      ->default_str("nps");
  command.add_option("-p,--position", options.position, "Which position, from 1 at the lowest")
      ->type_name("N")
      ->default_str("1");
  command.add_flag("--whole-neck", options.wholeNeck, "Every position in turn, up the neck (not --position)");
  command.add_option("--sequence", options.sequence, DRILL_SEQUENCES)->type_name("ORDER")->default_str("up");
  command
      .add_option("--per-click", options.perClick,
                  "A note a click, or a string's notes a click as even parts of its beat "
                  "(up, down, updown): note or string")
      ->type_name("WHAT")
      ->default_str("note");
  // The metronome has an --every of its own, counted in bars; the mode decides which of the two is
  // meant.
  command.add_option("--every", options.every, "The teachers' drill: every place of NOTE, string by string")
      ->type_name("NOTE");
  command.add_option("-b,--bpm", options.bpm, "Clicks a minute, 20 to 300")
      ->type_name("BPM")
      ->default_str("60");
  command.add_flag("--silent-notes", options.silentNotes, "Only the click; the player plays the notes");
  AddLibraryOptions(command, options.library, options.user);
}

// As with the drill, the values are only stored here and are judged later, by PrepareQuiz.
void DeclareQuiz(CLI::App& command, QuizOptions& options) {
  command.add_flag("--find", options.find,
                   "A note's name shown, its place found (else a place shown, its name typed)");
  command.add_flag("--all", options.all, "With --find: every place of the note in the range");
  command.add_option("--strings", options.strings, "Only these strings, 1 the highest: 1-3 or 1,2,6")
      ->type_name("SET");
  command.add_option("--frets", options.frets, "Only these frets, 0 <= A <= B <= 24")
      ->type_name("A-B")
      ->default_str("0-12");
  command.add_option("-k,--key", options.key, "Only the notes of this major key")->type_name("NOTE");
  command.add_option("-t,--tuning", options.tuning, "The notes, lowest string first (default E A D G B E)")
      ->type_name("NOTES");
  command
      .add_option("--instrument", options.instrument,
                  "An instrument's standard tuning: " + InstrumentChoices())
      ->type_name("NAME");
  // The same name as the program's --seconds, which gives the length of a WAV file. After the word
  // quiz it is this one.
  command.add_option("--seconds", options.seconds, "To answer each question (0: no limit)")->type_name("N");
  command.add_option("--questions", options.questions, "This many, then the score (0: until q)")
      ->type_name("N");
  command.add_option("--seed", options.seed, "The order of the questions (the same seed, the same order)")
      ->type_name("N");
}

}  // namespace

// Only absolute paths count. A relative XDG_CONFIG_HOME is passed over as if unset and HOME is
// tried; with neither, the empty result means there is no settings file.
std::string DefaultPracticeConfigFile(const char* configHome, const char* home) {
  if (configHome != nullptr && configHome[0] == '/')
    return std::string(configHome) + "/fretolux/practice.conf";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/fretolux/practice.conf";
  return "";
}

// Options are bound to locals and to fields of result, so these are all declared before the parse
// and stay in place until it is done. Help and version fill result.output and return early; a bad
// option fills error and status; run is set only when each check has passed.
PracticeCommandLine ParsePracticeCommandLine(int argc, const char* const* argv,
                                             const std::string& configFile) {
  CLI::App app{
      "A practice screen in time: a metronome with accents, subdivisions, tap tempo and a tempo trainer.",
      PRACTICE_PROGRAM};
  app.formatter(std::make_shared<FittedHelp>());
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
  // A reference into the result, so the listening options are written straight into the request
  // with no copying afterwards.
  ListenOptions& listen = result.request.listen;
  app.add_option("--input", listen.input,
                 "Listen to this ALSA capture device, or to a WAV file as if played now (default: the ALSA "
                 "default)")
      ->type_name("DEVICE|FILE");
  app.add_option("--latency", listen.latencyMs,
                 "The sound's way out and back in, in ms, taken off every note heard (0 to 500)")
      ->type_name("MS");
  app.add_option("--a4", listen.a4, "The reference pitch, 415 to 466 Hz (default 440)")->type_name("HZ");
  app.add_flag("--no-listen", listen.off, "Do not listen to the instrument");
  // The settings a player keeps: each mode's options under the mode's own
  // section ([metronome] bpm = 90), which sets them without starting it.
  const bool configExists = !configFile.empty() && std::ifstream(configFile).good();
  // The default file is named only if it can be opened, so a player without one starts with no
  // file to read.
  app.set_config("--config", configExists ? configFile : "",
                 "Read the options from FILE, each mode's under [MODE]\n(default "
                 "$XDG_CONFIG_HOME/fretolux/practice.conf)")
      ->type_name("FILE");
  MetronomeOptions metronome;
  CLI::App* metronomeCommand = app.add_subcommand("metronome", "Clicks in time, the beat shown large");
  DeclareMetronome(*metronomeCommand, metronome);
  CLI::App* drillCommand =
      app.add_subcommand("drill", "A scale or arpeggio of the library in time, a note a click");
  DeclareDrill(*drillCommand, result.request.drillOptions);
  // Lets the program's own options stand after the mode's name, as in "drill --wav FILE"; without
  // it CLI11 would refuse them there.
  drillCommand->fallthrough();
  CLI::App* quizCommand = app.add_subcommand("quiz", "The notes of the neck, both ways, narrowed as asked");
  DeclareQuiz(*quizCommand, result.request.quizOptions);
  CLI::App* earCommand = app.add_subcommand("ear", "Intervals, chord qualities and scale degrees by ear");
  std::string earKind = "up";
  earCommand->add_option("--kind", earKind, std::string("What is asked: ") + EAR_KINDS)
      ->type_name("KIND")
      ->default_str("up");
  earCommand->add_option("--seed", result.request.earSeed, "The order of the questions")->type_name("N");
  CLI::App* tunerCommand = app.add_subcommand("tuner", "The nearest string and how far off, in cents");
  tunerCommand
      ->add_option("-t,--tuning", result.request.tunerOptions.tuning,
                   "The notes, lowest string first (default E A D G B E)")
      ->type_name("NOTES");
  tunerCommand
      ->add_option("--instrument", result.request.tunerOptions.instrument,
                   "An instrument's standard tuning: " + InstrumentChoices())
      ->type_name("NAME");
  tunerCommand->add_option("--tolerance", listen.toleranceCents, "In tune within this many cents (1 to 25)")
      ->type_name("CENTS");
  CLI::App* calibrateCommand =
      app.add_subcommand("calibrate", "The input's latency, measured by clicks played and heard back");
  bool json = false;
  CLI::App* progressCommand = app.add_subcommand("progress", "What the progress file adds up to");
  progressCommand->add_flag("--json", json, "As JSON, for scripts");
  // At most one mode. With none, request.mode keeps the value it was built with.
  app.require_subcommand(0, 1);
  // A line the file cannot mean is said, as a bad option is.
  app.allow_config_extras(CLI::config_extras_mode::error);
  // The setting is made for each subcommand on its own. The empty filter makes CLI11 list all
  // those declared, not just those parsed, so this has to come after the last add_subcommand.
  for (CLI::App* mode : app.get_subcommands({})) mode->allow_config_extras(CLI::config_extras_mode::error);
  metronomeCommand->fallthrough();
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      // CLI11 reports help and version by throwing, and both types derive from ParseError. They
      // must be caught before it, or asking for help would be told as an error.
      result.output = app.help();
      return result;
    } catch (const CLI::CallForVersion& e) {
      result.output = std::string(e.what()) + "\n";
      return result;
    } catch (const CLI::ParseError& e) {
      // Thrown on as BadInput, so CLI11's errors and the program's own checks end in the same
      // handler, with the same form and status.
      throw BadInput(ParseErrorWords(e.what()) + " (see fretolux-practice --help)");
    }
    PracticeRequest& request = result.request;
    request.silent = silent;
    if (metronomeCommand->parsed()) {
      request.mode = PracticeMode::kMetronome;
      // Checked only when the metronome is the mode: a value out of range in its section of the
      // settings file does not stop a drill.
      request.metronome = CheckedMetronome(metronome, request.trainer);
    }
    if (drillCommand->parsed()) request.mode = PracticeMode::kDrill;
    if (quizCommand->parsed()) request.mode = PracticeMode::kQuiz;
    if (earCommand->parsed()) {
      request.mode = PracticeMode::kEar;
      const auto kind = ParseEarKind(earKind);
      if (!kind) throw BadInput("unknown --kind \"" + earKind + "\": use " + EAR_KINDS);
      request.earKind = *kind;
    }
    if (progressCommand->parsed()) request.mode = PracticeMode::kProgress;
    if (tunerCommand->parsed()) request.mode = PracticeMode::kTuner;
    if (calibrateCommand->parsed()) request.mode = PracticeMode::kCalibrate;
    // The listening options are checked whatever the mode, since they belong to the program and
    // not to one subcommand.
    if (listen.a4 < LOWEST_A4 || listen.a4 > HIGHEST_A4)
      throw BadInput("bad --a4 " + FormattedHertz(listen.a4) + ": give a reference pitch from 415 to 466 Hz");
    if (listen.latencyMs < 0 || listen.latencyMs > 500)
      throw BadInput("bad --latency " + std::to_string(listen.latencyMs) + ": give 0 to 500 ms");
    if (listen.toleranceCents < 1 || listen.toleranceCents > 25)
      throw BadInput("bad --tolerance " + FormattedHertz(listen.toleranceCents) + ": give 1 to 25 cents");
    if (listen.input.empty()) throw BadInput("--input needs a capture device or a WAV file");
    request.json = json;
    // A length given without --wav is neither checked nor used. With it, the mode must be one that
    // can be rendered, so a --wav with no mode is refused as well.
    if (wav) {
      if (wav->empty()) throw BadInput("--wav needs a file name");
      if (request.mode != PracticeMode::kMetronome && request.mode != PracticeMode::kDrill)
        throw BadInput("--wav renders the metronome or a drill: give one of them");
      if (seconds < 1 || seconds > 3600)
        throw BadInput("bad --seconds " + std::to_string(seconds) + ": give 1 to 3600");
      request.wavPath = *wav;
      request.seconds = seconds;
    }
    result.run = true;
  } catch (const BadInput& bad) {
    // The one place where the program's name is put before a parsing message.
    result.error = std::string(PRACTICE_PROGRAM) + ": " + bad.message;
    result.status = PRACTICE_USAGE_STATUS;
  }
  return result;
}

// Runs after a successful parse and fills in what the screens need. On false, problem holds a
// whole line with the program's name, and the request may be partly filled; notes take what is
// worth saying but does not stop the start.
bool PreparePractice(PracticeRequest& request, const PracticeEnvironment& environment, std::string& problem,
                     std::vector<std::string>& notes) {
  if (!request.listen.off && request.wavPath.empty() && IsRecordingPath(request.listen.input)) {
    // Read only if the screen is to listen: with --no-listen or --wav the recording is not opened,
    // so a bad file does no harm there.
    auto recording = ReadRecording(request.listen.input, problem);
    if (!recording) {
      problem = std::string(PRACTICE_PROGRAM) + ": " + problem;
      return false;
    }
    request.recording = std::move(recording);
  }
  try {
    // Every screen opens the tuner with u.
    request.tuner = PrepareTuner(request.tunerOptions);
    if (request.mode == PracticeMode::kDrill)
      request.drill = PrepareDrill(request.drillOptions, environment.library, notes);
    // The first screen offers the quiz as the options give it.
    if (request.mode == PracticeMode::kQuiz || request.mode == PracticeMode::kChoose)
      request.quiz = PrepareQuiz(request.quizOptions);
  } catch (const DrillProblem& bad) {
    // One handler for the tuner, the drill and the quiz: each reports options it cannot use by
    // throwing DrillProblem.
    problem = std::string(PRACTICE_PROGRAM) + ": " + bad.what();
    return false;
  }
  // The modes that record: the folder is made ready before the screen, so a
  // folder that cannot be written is said at once, not after an hour's work.
  if (request.mode != PracticeMode::kMetronome && request.mode != PracticeMode::kTuner &&
      request.mode != PracticeMode::kCalibrate && request.wavPath.empty()) {
    // Rendering a WAV file records nothing and so needs no folder. In the modes passed over
    // progressFile is not set here, and the ear screen takes an empty name to mean "do not
    // record".
    const std::string directory = ProgressDirectory(environment.stateHome, environment.home);
    if (!ReadyProgressFile(directory, problem)) {
      problem = std::string(PRACTICE_PROGRAM) + ": " + problem;
      return false;
    }
    // Put together as in ProgressReport; if one of the two changes, the report would look for the
    // records elsewhere.
    request.progressFile = directory + "/" + PROGRESS_FILE;
  }
  return true;
}

// Reads and sums up without making the folder or the file. The result goes into output and the
// notes to the caller, so nothing is printed here and the JSON stays unmixed.
bool ProgressReport(const PracticeRequest& request, const PracticeEnvironment& environment,
                    std::string& output, std::string& problem, std::vector<std::string>& notes) {
  const std::string directory = ProgressDirectory(environment.stateHome, environment.home);
  // Without this test an empty folder name would make the path "/" and the file name, at the root
  // of the file system.
  if (directory.empty()) {
    problem = std::string(PRACTICE_PROGRAM) + ": no folder for the progress file: set HOME or XDG_STATE_HOME";
    return false;
  }
  const ProgressRead read = ReadProgress(directory + "/" + PROGRESS_FILE);
  // A problem ends the report, while the notes below are passed on beside a summary of the records
  // that were read.
  if (!read.problem.empty()) {
    problem = std::string(PRACTICE_PROGRAM) + ": " + read.problem;
    return false;
  }
  for (const std::string& note : read.notes) notes.push_back(note);
  const ProgressSummary summary = Summarize(read.records);
  output = request.json ? SummaryJson(summary) : SummaryText(summary, 6);
  return true;
}
