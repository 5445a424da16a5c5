#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/practice/progress/progress_log.h"

struct DayTotal {
  std::string day;  // "2027-01-02"
  int answers = 0;
  int right = 0;
  int passes = 0;  // drill passes
};

// Passes played where the program listened, by tempo: the share of notes
// played right, and how early or late they came (the spread: the standard
// deviation of each note's timing, pooled over the passes).
struct HeardTempo {
  int tempo = 0;
  int passes = 0;
  int right = 0;
  int of = 0;
  double lateMs = 0;
  double spreadMs = 0;
};

struct DrillTempo {
  std::string item;
  int bestTempo = 0;  // the fastest pass
  int lastTempo = 0;
  int passes = 0;
  std::vector<HeardTempo> heard;  // slowest first
};

struct ConfusedPair {
  std::string expected;
  std::string given;
  int count = 0;
};

// What the records add up to: totals by day, the tempo each drill reached,
// the quiz's wrong answers by place on the neck (string, fret), and the
// answers most often given for another, most often first.
struct ProgressSummary {
  std::vector<DayTotal> days;
  std::vector<DrillTempo> drills;
  std::map<std::pair<int, int>, int> quizMistakes;
  std::vector<ConfusedPair> confused;
};

ProgressSummary Summarize(const std::vector<ProgressRecord>& records);
std::string SummaryJson(const ProgressSummary& summary);
// For an 80-column terminal: the totals, the tempos, a heat map of the
// neck's mistakes (frets 0 to 12, the highest string on top) and the pairs.
std::string SummaryText(const ProgressSummary& summary, int strings);

// A quiz place written as the records write it: "string 5 fret 3" is "5/3".
std::string QuizPlaceText(int string, int fret);
