/*
 * Adds practice records up and shows the result in two forms. Summarize gathers totals in maps and
 * copies them into a ProgressSummary, so days, drills and tempos come out sorted by their keys.
 * SummaryJson and SummaryText both work from that structure alone and never see the records. The
 * records must come in the order they were made, because the last tempo of a drill is taken from
 * the last one read.
 */
#include "commands/practice/progress/progress_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

// The extra %c catches anything after the fret: "5/3" fills two fields and passes, "5/3x" fills
// three and is refused. The outputs may have been overwritten even when the result is false.
bool ParsePlace(const std::string& text, int& string, int& fret) {
  char end = 0;
  return std::sscanf(text.c_str(), "%d/%d%c", &string, &fret, &end) == 2 && string >= 1 && string <= 12 &&
         fret >= 0 && fret <= 24;
}

// More mistakes at a place, a heavier mark: plain ASCII, so the text reads
// the same in any terminal and in a file.
char Shade(int count, int most) {
  constexpr char kShades[] = {'.', ':', '*', '#'};
  // Splits the range up to the highest count into four steps. With most 8, counts 1 and 2 give
  // '.', 3 gives (12 - 1) / 8 = 1 and so ':', 5 gives '*', and 7 and 8 give '#'. The highest count
  // itself comes to 3, so a lone mistake is drawn as '#'.
  return kShades[std::clamp((count * 4 - 1) / std::max(most, 1), 0, 3)];
}

}  // namespace

// Must stay in the form ParsePlace reads, or wrong quiz answers would drop out of the map of the
// neck.
std::string QuizPlaceText(int string, int fret) {
  return std::to_string(string) + "/" + std::to_string(fret);
}

namespace {

// What heard passes at one tempo add up to: counts, and the sums that pool
// each pass's mean and spread into the whole's.
struct HeardSums {
  int passes = 0, right = 0, of = 0;
  // Totals over the right notes: of their lateness, and of its square.
  double sum = 0, squares = 0;
};

}  // namespace

ProgressSummary Summarize(const std::vector<ProgressRecord>& records) {
  ProgressSummary summary;
  std::map<std::string, std::map<int, HeardSums>> heard;
  std::map<std::string, DayTotal> days;
  std::map<std::string, DrillTempo> drills;
  std::map<std::pair<std::string, std::string>, int> pairs;
  for (const ProgressRecord& r : records) {
    // A record without a time falls under an empty day, which sorts first.
    const std::string day = r.time.substr(0, 10);
    DayTotal& total = days[day];
    total.day = day;
    // Any mode other than "drill" is counted as an answer.
    if (r.mode == "drill") {
      ++total.passes;
      DrillTempo& drill = drills[r.item];
      drill.item = r.item;
      drill.bestTempo = std::max(drill.bestTempo, r.tempo);
      drill.lastTempo = r.tempo;
      ++drill.passes;
      if (r.heardOf > 0) {
        HeardSums& sums = heard[r.item][r.tempo];
        ++sums.passes;
        sums.right += r.heardRight;
        sums.of += r.heardOf;
        sums.sum += r.heardRight * r.lateMs;
        // Mean and spread can't be averaged directly, so each pass is turned back into a sum of
        // squares: notes times (spread squared plus mean squared). Two passes of 10 right notes,
        // 10 and 20 ms late with spread 0, give sum 300 and squares 5000. The mean is then 15 and
        // the spread the root of 250 - 225, so 5 ms: the difference between passes counts too.
        sums.squares += r.heardRight * (r.spreadMs * r.spreadMs + r.lateMs * r.lateMs);
      }
      continue;
    }
    ++total.answers;
    if (r.right) {
      ++total.right;
      continue;
    }
    int string = 0, fret = 0;
    // One wrong quiz answer can count twice, here by its place and below by the pair of names.
    if (r.mode == "quiz" && ParsePlace(r.item, string, fret)) ++summary.quizMistakes[{string, fret}];
    if (!r.given.empty() && !r.expected.empty()) ++pairs[{r.expected, r.given}];
  }
  for (auto& [day, total] : days) summary.days.push_back(total);
  for (auto& [item, drill] : drills) {
    // For a drill that was never heard this lookup makes an empty entry, and the loop adds no
    // rows.
    for (const auto& [tempo, sums] : heard[item]) {
      HeardTempo row{tempo, sums.passes, sums.right, sums.of, 0, 0};
      // With no right notes there is no timing to divide, so both values stay 0.
      if (sums.right > 0) {
        row.lateMs = sums.sum / sums.right;
        // Rounding can push the difference just below zero, and the root would then be no number.
        row.spreadMs = std::sqrt(std::max(0.0, sums.squares / sums.right - row.lateMs * row.lateMs));
      }
      drill.heard.push_back(row);
    }
    summary.drills.push_back(drill);
  }
  for (auto& [pair, count] : pairs) summary.confused.push_back({pair.first, pair.second, count});
  // A stable sort leaves pairs with equal counts in the map's order, by expected and then given.
  std::stable_sort(summary.confused.begin(), summary.confused.end(),
                   [](const ConfusedPair& a, const ConfusedPair& b) { return a.count > b.count; });
  return summary;
}

std::string SummaryJson(const ProgressSummary& summary) {
  nlohmann::ordered_json out;
  // Each list is set as an array first, so that an empty one is written as [] and not as null.
  out["days"] = nlohmann::json::array();
  for (const DayTotal& d : summary.days)
    out["days"].push_back({{"day", d.day}, {"answers", d.answers}, {"right", d.right}, {"passes", d.passes}});
  out["drills"] = nlohmann::json::array();
  for (const DrillTempo& d : summary.drills) {
    nlohmann::ordered_json drill{
        {"item", d.item}, {"best_tempo", d.bestTempo}, {"last_tempo", d.lastTempo}, {"passes", d.passes}};
    if (!d.heard.empty()) {
      drill["heard"] = nlohmann::json::array();
      for (const HeardTempo& h : d.heard)
        drill["heard"].push_back({{"tempo", h.tempo},
                                  {"passes", h.passes},
                                  {"right", h.right},
                                  {"of", h.of},
                                  {"late_ms", std::round(h.lateMs * 10) / 10.0},
                                  {"spread_ms", std::round(h.spreadMs * 10) / 10.0}});
    }
    out["drills"].push_back(drill);
  }
  out["quiz_mistakes"] = nlohmann::json::array();
  for (const auto& [place, count] : summary.quizMistakes)
    out["quiz_mistakes"].push_back({{"string", place.first}, {"fret", place.second}, {"count", count}});
  out["confused"] = nlohmann::json::array();
  for (const ConfusedPair& c : summary.confused)
    out["confused"].push_back({{"expected", c.expected}, {"given", c.given}, {"count", c.count}});
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Mistakes on strings numbered above the given count get no row.
std::string SummaryText(const ProgressSummary& summary, int strings) {
  std::string out;
  char line[128];
  out += "Day         Answers  Right  Drill passes\n";
  for (const DayTotal& d : summary.days) {
    std::snprintf(line, sizeof line, "%-10s  %7d  %5d  %12d\n", d.day.c_str(), d.answers, d.right, d.passes);
    out += line;
  }
  if (summary.days.empty()) out += "(nothing practised yet)\n";
  if (!summary.drills.empty()) {
    out += "\nDrill                                          Best  Last  Passes\n";
    for (const DrillTempo& d : summary.drills) {
      // Names are cut or padded to 45 bytes to keep the number columns in line.
      std::snprintf(line, sizeof line, "%-45.45s  %4d  %4d  %6d\n", d.item.c_str(), d.bestTempo, d.lastTempo,
                    d.passes);
      out += line;
      // Played and heard: the notes right and the timing, tempo by tempo.
      for (const HeardTempo& h : d.heard) {
        std::snprintf(line, sizeof line,
                      "  heard at %3d bpm: %d of %d notes right, %+.0f ms late on average, spread %.0f ms\n",
                      h.tempo, h.right, h.of, h.lateMs, h.spreadMs);
        out += line;
      }
    }
  }
  if (!summary.quizMistakes.empty()) {
    int most = 0;
    // The scale is set by the highest count anywhere, including frets above 12, which are not
    // drawn; the map may then hold no '#'.
    for (const auto& [place, count] : summary.quizMistakes) most = std::max(most, count);
    out += "\nQuiz mistakes on the neck (frets 0-12; . : * # for more)\n    ";
    for (int fret = 0; fret <= 12; ++fret) {
      // Three characters to a fret, the same step as the marks below; the four blanks before match
      // the width of the string number.
      std::snprintf(line, sizeof line, fret < 12 ? "%-3d" : "%d", fret);
      out += line;
    }
    out += "\n";
    // String 1 is the highest, on top, as players number them.
    for (int string = 1; string <= strings; ++string) {
      // The number also stops the trimming of trailing blanks in a row without mistakes.
      std::snprintf(line, sizeof line, "%2d  ", string);
      out += line;
      for (int fret = 0; fret <= 12; ++fret) {
        const auto found = summary.quizMistakes.find({string, fret});
        out += found == summary.quizMistakes.end() ? ' ' : Shade(found->second, most);
        if (fret < 12) out += "  ";
      }
      while (out.back() == ' ') out.pop_back();
      out += "\n";
    }
  }
  if (!summary.confused.empty()) {
    out += "\nTaken for another, most often first\n";
    for (std::size_t i = 0; i < summary.confused.size() && i < 8; ++i) {
      const ConfusedPair& c = summary.confused[i];
      std::snprintf(line, sizeof line, "%3dx  %s heard or read as %s\n", c.count, c.expected.c_str(),
                    c.given.c_str());
      out += line;
    }
  }
  return out;
}
