// Drill passes the program heard played: each line keeps the notes right
// and the timing, and the summary pools them tempo by tempo.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/practice/progress/progress_log.h"
#include "commands/practice/progress/progress_summary.h"

namespace {

ProgressRecord HeardPass(int tempo, int right, int of, double lateMs, double spreadMs) {
  ProgressRecord r;
  r.time = "2027-01-02T14:00:00Z";
  r.mode = "drill";
  r.item = "A Minor pentatonic nps 1 up";
  r.tempo = tempo;
  r.right = right == of;
  r.heardRight = right;
  r.heardOf = of;
  r.lateMs = lateMs;
  r.spreadMs = spreadMs;
  return r;
}

TEST(HeardProgress, APassLineKeepsWhatWasHeardAndAPassUnheardSaysNothingOfIt) {
  EXPECT_EQ(ProgressLine(HeardPass(100, 10, 12, 12.34, 4.06)),
            "{\"time\":\"2027-01-02T14:00:00Z\",\"mode\":\"drill\",\"item\":\"A Minor pentatonic nps 1 up\","
            "\"tempo\":100,\"right\":false,\"ms\":0,\"heard\":{\"right\":10,\"of\":12,\"late_ms\":12.3,"
            "\"spread_ms\":4.1}}");
  ProgressRecord unheard = HeardPass(100, 0, 0, 0, 0);
  unheard.right = true;
  EXPECT_EQ(ProgressLine(unheard).find("heard"), std::string::npos);
}

TEST(HeardProgress, TheSummaryPoolsThePassesOfEachTempo) {
  // At 100 bpm: 10 of 12 right at +10 ms (spread 4), then 12 of 12 at +20
  // (spread 3). Pooled over the 22 right notes: mean 340/22 = 15.45 ms;
  // mean square (10 (16 + 100) + 12 (9 + 400)) / 22 = 275.8, so the spread
  // is sqrt(275.8 - 15.45^2) = 6.09 ms. At 120 bpm one pass, as it was.
  const std::vector<ProgressRecord> records{HeardPass(100, 10, 12, 10, 4), HeardPass(100, 12, 12, 20, 3),
                                            HeardPass(120, 9, 12, -5, 8)};
  const ProgressSummary summary = Summarize(records);
  ASSERT_EQ(summary.drills.size(), 1u);
  const std::vector<HeardTempo>& heard = summary.drills[0].heard;
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].tempo, 100);
  EXPECT_EQ(heard[0].passes, 2);
  EXPECT_EQ(heard[0].right, 22);
  EXPECT_EQ(heard[0].of, 24);
  EXPECT_NEAR(heard[0].lateMs, 15.45, 0.01);
  EXPECT_NEAR(heard[0].spreadMs, 6.09, 0.01);
  EXPECT_EQ(heard[1].tempo, 120);
  EXPECT_NEAR(heard[1].lateMs, -5, 1e-9);
  EXPECT_NEAR(heard[1].spreadMs, 8, 1e-9);
  EXPECT_NE(SummaryText(summary, 6)
                .find("heard at 100 bpm: 22 of 24 notes right, +15 ms late on average, spread 6 ms"),
            std::string::npos);
}

}  // namespace
