#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/practice/quiz/neck_quiz.h"
#include "commands/practice/screen/practice_io.h"

struct QuizOptions {
  bool find = false;  // a name shown, its place found (else a place shown, its name typed)
  bool all = false;   // with find: every place of it in the range
  std::optional<std::string> strings;
  std::string frets = "0-12";
  std::optional<std::string> key;
  std::optional<std::string> tuning;
  std::optional<std::string> instrument;
  int seconds = 0;         // to answer each; 0: no limit
  int questions = 0;       // then the score; 0: until q
  std::uint32_t seed = 0;  // 0: a new order each run
};

struct PreparedQuiz {
  QuizRange range;
  OpenStrings strings;
  std::vector<std::string> stringNames;  // lowest first
  std::vector<QuizPlace> places;
  bool find = false;
  bool all = false;
  int seconds = 0;
  int questions = 0;
  std::uint32_t seed = 1;
  bool sharps = true;
};

// Checks what was typed; throws DrillProblem (one line) for bad input.
PreparedQuiz PrepareQuiz(const QuizOptions& options);

// The quiz until q (or its number of questions), each answer recorded in
// the progress file when there is one.
// Where it can listen (`request` given, and its input there), a note played
// answers too: in "name the note" the very pitch of the place asked (the
// octave counts), in "find" a place of the note in the range, and in "find
// every place" each place's pitch in turn from the lowest string up.
struct PracticeRequest;
void RunQuizScreen(const PreparedQuiz& quiz, const std::string& progressFile, PracticeIo& io,
                   const PracticeRequest* request = nullptr);
