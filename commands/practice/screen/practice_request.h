#pragma once

#include <memory>
#include <optional>
#include <string>

#include "commands/practice/ear/ear_questions.h"
#include "commands/practice/screen/drill_setup.h"
#include "commands/practice/screen/quiz_screen.h"
#include "commands/practice/time/click_scheduler.h"

inline constexpr char PRACTICE_PROGRAM[] = "fretolux-practice";
inline constexpr int PRACTICE_USAGE_STATUS = 2;  // bad input, said in one line

enum class PracticeMode { kChoose, kMetronome, kDrill, kQuiz, kEar, kProgress, kTuner, kCalibrate };

// Listening to the player: where the sound comes from and how it is judged.
struct ListenOptions {
  // An ALSA capture device ("default", "hw:1") or a WAV file that stands in
  // for it; the ALSA default where none is given.
  std::string input = "default";
  int latencyMs = 0;          // the sound's way out and back in, taken off each note
  double a4 = 440.0;          // the reference pitch, 415 to 466
  double toleranceCents = 5;  // the tuner's "in tune"
  bool off = false;           // --no-listen
};

// The tuner's strings: a tuning or an instrument's, lowest string first.
struct TunerOptions {
  std::optional<std::string> tuning;
  std::optional<std::string> instrument;
};
struct PreparedTuner {
  OpenStrings strings;
  std::vector<std::string> stringNames;  // lowest first
};

// Everything the command line asks for, each value checked.
struct PracticeRequest {
  PracticeMode mode = PracticeMode::kChoose;
  MetronomeSettings metronome;
  // The tempo trainer, when a target is given; everyBars 0 steps only when
  // the player marks a clean pass.
  std::optional<TempoTrainer> trainer;
  std::string wavPath;  // render to this file instead of playing
  int seconds = 60;     // of the WAV file
  bool silent = false;  // no sound device: the beat on screen only
  DrillOptions drillOptions;
  std::optional<PreparedDrill> drill;  // made by PreparePractice
  QuizOptions quizOptions;
  std::optional<PreparedQuiz> quiz;  // made by PreparePractice
  EarKind earKind = EarKind::kIntervalUp;
  std::uint32_t earSeed = 0;  // 0: a new order each run
  bool json = false;          // progress as JSON
  std::string progressFile;   // where answers and passes go; empty: nowhere
  ListenOptions listen;
  // A recording given as --input, read before the screen is taken.
  std::shared_ptr<const std::vector<float>> recording;
  TunerOptions tunerOptions;
  std::optional<PreparedTuner> tuner;  // made by PreparePractice
};

// Where a run finds the library and keeps its progress.
struct PracticeEnvironment {
  DrillEnvironment library;
  const char* stateHome = nullptr;  // XDG_STATE_HOME
  const char* home = nullptr;
};

// The command line read: either a request to run, or what to print and the
// status to end with (--help, --version, or one line for bad input).
struct PracticeCommandLine {
  bool run = false;
  PracticeRequest request;
  std::string output;  // for standard output
  std::string error;   // one line for standard error, with the program's name
  int status = 0;
};

// `configFile` is read first when it exists (the default one) or when
// --config names one; the command line wins over it.
PracticeCommandLine ParsePracticeCommandLine(int argc, const char* const* argv,
                                             const std::string& configFile = "");

// $XDG_CONFIG_HOME/fretolux/practice.conf, else ~/.config/fretolux/practice.conf;
// empty without an absolute path to either.
std::string DefaultPracticeConfigFile(const char* configHome, const char* home);

// Everything a mode needs from outside, before the screen is taken: the
// drill's library item and positions, the progress folder made ready.
// False with the one line to say (status PRACTICE_USAGE_STATUS); notes about
// the library go to `notes`.
bool PreparePractice(PracticeRequest& request, const PracticeEnvironment& environment, std::string& problem,
                     std::vector<std::string>& notes);

// fretolux-practice progress: the summary of the progress file, as text or
// JSON, for standard output; notes of skipped lines to `notes`.
bool ProgressReport(const PracticeRequest& request, const PracticeEnvironment& environment,
                    std::string& output, std::string& problem, std::vector<std::string>& notes);
