#pragma once

#include <optional>
#include <string>

#include "commands/practice/time/click_scheduler.h"

inline constexpr char PRACTICE_PROGRAM[] = "fretolux-practice";
inline constexpr int PRACTICE_USAGE_STATUS = 2;  // bad input, said in one line

enum class PracticeMode { kChoose, kMetronome };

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

PracticeCommandLine ParsePracticeCommandLine(int argc, const char* const* argv);
