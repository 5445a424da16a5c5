// The progress file: appended whole, read back, a torn last line skipped,
// and what the records add up to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/practice/progress/progress_log.h"
#include "commands/practice/progress/progress_summary.h"

namespace {

// Keeps the state under the temp folder in a name that holds the process id, so test programs
// running side by side do not share files. Wiping before as well as after clears what a killed run
// with the same id left. The folder is not created here: ReadyProgressFile has to make it.
struct StateFolder {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("practice_state_" + std::to_string(getpid()));
  StateFolder() { std::filesystem::remove_all(root); }
  ~StateFolder() { std::filesystem::remove_all(root); }
  std::string File() const { return (root / "fretolux" / PROGRESS_FILE).string(); }
  // The raw bytes, so a test can check the exact line format without going through ReadProgress. A
  // file that cannot be opened gives an empty string.
  std::string Text() const {
    std::ifstream in(File());
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// The parameters put expected before given, while the record takes given first, so the two swap
// places on the way in. The tempo is 0, and the written line then has no tempo key.
ProgressRecord Answer(const char* time, const char* item, const char* expected, const char* given,
                      bool right) {
  return {time, "quiz", item, given, expected, 0, right, 1200};
}

ProgressRecord Pass(const char* time, const char* item, int tempo) {
  return {time, "drill", item, "", "", tempo, true, 8000};
}

TEST(ProgressFile, AppendsWholeLinesAndReadsThemBack) {
  StateFolder state;
  std::string problem;
  ASSERT_TRUE(ReadyProgressFile(ProgressDirectory(state.root.c_str(), "/nowhere"), problem)) << problem;
  // Masking with perms::all drops the set-id and sticky bits, such as a setgid bit inherited from
  // the parent, and leaves the nine access bits, which must be 0700.
  EXPECT_EQ(std::filesystem::status(state.root / "fretolux").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  ASSERT_TRUE(AppendProgress(state.File(), Answer("2027-01-02T10:00:00Z", "6/5", "A", "C", false), problem));
  ASSERT_TRUE(AppendProgress(state.File(), Pass("2027-01-02T10:01:00Z", "A Minor \"pent\"", 90), problem));
  // Compared whole because key order, escaping and the newline after each record are all part of
  // the format. The quiz line leaves out tempo, the drill line leaves out expected and given.
  EXPECT_EQ(
      state.Text(),
      "{\"time\":\"2027-01-02T10:00:00Z\",\"mode\":\"quiz\",\"item\":\"6/"
      "5\",\"expected\":\"A\",\"given\":\"C\","
      "\"right\":false,\"ms\":1200}\n"
      "{\"time\":\"2027-01-02T10:01:00Z\",\"mode\":\"drill\",\"item\":\"A Minor \\\"pent\\\"\",\"tempo\":90,"
      "\"right\":true,\"ms\":8000}\n");
  const ProgressRead read = ReadProgress(state.File());
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_TRUE(read.notes.empty());
  EXPECT_EQ(read.records[1].item, "A Minor \"pent\"");
  EXPECT_EQ(read.records[1].tempo, 90);
  EXPECT_FALSE(read.records[0].right);
}

TEST(ProgressFile, ATornLastLineIsSkippedWithANoteAndTheNextRecordStandsAlone) {
  StateFolder state;
  std::string problem;
  ASSERT_TRUE(ReadyProgressFile((state.root / "fretolux").string(), problem));
  ASSERT_TRUE(AppendProgress(state.File(), Pass("2027-01-02T10:01:00Z", "x", 90), problem));
  // Half a record without its newline, as a stopped program would leave it. The unnamed stream
  // closes at the end of the statement, so the bytes are in the file before the next read.
  std::ofstream(state.File(), std::ios::app) << "{\"time\":\"2027-01-02T10:02:00Z\",\"mo";
  ProgressRead read = ReadProgress(state.File());
  EXPECT_EQ(read.records.size(), 1u);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0],
            state.File() + ":2: the last line is cut short (written when the program stopped?): skipped");
  ASSERT_TRUE(AppendProgress(state.File(), Pass("2027-01-02T10:03:00Z", "y", 100), problem));
  read = ReadProgress(state.File());
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[1].item, "y");
  EXPECT_EQ(read.notes.size(), 1u);  // the torn line, now in the middle
  // The same bytes get another note now: they are no longer the last line, so nothing suggests a
  // write that was interrupted.
  EXPECT_EQ(read.notes[0], state.File() + ":2: no progress record: skipped");
}

TEST(ProgressFile, AFolderThatCannotBeMadeIsOneLine) {
  std::string problem;
  // /proc takes no new folders, not even from root, so this fails for any user. The message names
  // /proc/no, the first folder that could not be made, and the check leaves the system's reason
  // after the colon open.
  EXPECT_FALSE(ReadyProgressFile("/proc/no/fretolux", problem));
  EXPECT_EQ(problem.rfind("cannot make the progress folder /proc/no: ", 0), 0u) << problem;
  EXPECT_FALSE(ReadyProgressFile("", problem));
  EXPECT_EQ(problem, "no folder for the progress file: set HOME or XDG_STATE_HOME");
  EXPECT_EQ(ProgressDirectory(nullptr, "/home/p"), "/home/p/.local/state/fretolux");
  // A relative state home counts as unset, so the file's place does not depend on the current
  // directory.
  EXPECT_EQ(ProgressDirectory("relative", "/home/p"), "/home/p/.local/state/fretolux");
  EXPECT_EQ(ReadProgress("/nonexistent/practice.jsonl").records.size(), 0u);
}

TEST(ProgressSummary, DaysTemposMistakesAndConfusedPairs) {
  // The last tempo, 92, is below the best, 96, so mixing up the two fields would show. The miss on
  // 6/5 happens on both days, so its count has to run across days.
  const std::vector<ProgressRecord> records{
      Answer("2027-01-01T09:00:00Z", "6/5", "A", "C", false),
      Answer("2027-01-01T09:00:05Z", "6/5", "A", "A", true),
      Pass("2027-01-01T09:10:00Z", "A Minor pentatonic nps 1 thirds", 80),
      Pass("2027-01-02T09:10:00Z", "A Minor pentatonic nps 1 thirds", 96),
      Pass("2027-01-02T09:11:00Z", "A Minor pentatonic nps 1 thirds", 92),
      Answer("2027-01-02T09:20:00Z", "6/5", "A", "C", false),
      Answer("2027-01-02T09:21:00Z", "2/1", "C", "B", false),
      Answer("2027-01-02T09:22:00Z", "find C", "C", "D", false)};
  const ProgressSummary summary = Summarize(records);
  ASSERT_EQ(summary.days.size(), 2u);
  EXPECT_EQ(summary.days[0].day, "2027-01-01");
  EXPECT_EQ(summary.days[0].answers, 2);
  EXPECT_EQ(summary.days[0].right, 1);
  EXPECT_EQ(summary.days[0].passes, 1);
  EXPECT_EQ(summary.days[1].answers, 3);
  ASSERT_EQ(summary.drills.size(), 1u);
  EXPECT_EQ(summary.drills[0].bestTempo, 96);
  EXPECT_EQ(summary.drills[0].lastTempo, 92);
  // The first and sixth records. The right answer five seconds after the first miss takes nothing
  // off.
  EXPECT_EQ(summary.quizMistakes.at({6, 5}), 2);
  EXPECT_EQ(summary.quizMistakes.at({2, 1}), 1);
  EXPECT_EQ(summary.quizMistakes.size(), 2u);  // "find C" is no place
  // A as C twice, C as B once and C as D once. The "find C" miss counts here although it has no
  // place on the neck, and the most frequent pair comes first.
  ASSERT_EQ(summary.confused.size(), 3u);
  EXPECT_EQ(summary.confused[0].expected, "A");
  EXPECT_EQ(summary.confused[0].given, "C");
  EXPECT_EQ(summary.confused[0].count, 2);
  const std::string text = SummaryText(summary, 6);
  EXPECT_NE(text.find("2027-01-02        3      0             2\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 6                 #\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 2     :\n"), std::string::npos) << text;  // one of the most two
  EXPECT_NE(text.find("  2x  A heard or read as C\n"), std::string::npos) << text;
  // No line may be wider than 80 characters.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u);
  // The places come in string and fret order, not by count: 2/1 with one mistake stands before 6/5
  // with two.
  EXPECT_NE(
      SummaryJson(summary).find("\"quiz_mistakes\": [\n    {\n      \"string\": 2,\n      \"fret\": 1,"),
      std::string::npos);
}

}  // namespace

#include "commands/practice/screen/progress_screen.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

TEST(ProgressScreen, ShowsTheSummaryAndMovesThroughALongOne) {
  HeadlessScreen screen;
  PracticeIo io{screen.device, nullptr, [&screen] { return screen.device.NowMs() * 1000; }};
  std::string summary;
  for (int line = 1; line <= 30; ++line) summary += "line " + std::to_string(line) + "\n";
  screen.device.AddKeys(Down(2));
  // The script holds no q, so the run ends when the keys run out and ScriptEnded is thrown.
  // Catching it leaves the last drawn screen to be read.
  try {
    RunProgressScreen(summary, io);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(ShownRow(3, 1, 10), " line 3   ");
  EXPECT_EQ(ShownRow(19, 1, 10), " line 19  ");
  HeadlessDevice& last = screen.Restart("");
  last.AddScan(81);  // PgDn: as far as the end goes
  last.AddScan(81);
  PracticeIo again{last, nullptr, [&last] { return last.NowMs() * 1000; }};
  try {
    RunProgressScreen(summary, again);
  } catch (const ScriptEnded&) {
  }
  // Rows 3 to 19 show 17 lines, so with 30 lines the top one can be at most 30 - 17 + 1 = 14. The
  // second PgDn must not scroll past that.
  EXPECT_EQ(ShownRow(3, 1, 10), " line 14  ");
  EXPECT_EQ(ShownRow(19, 1, 10), " line 30  ");
  EXPECT_NE(ShownRow(22).find("Up Down PgUp PgDn move   q leave"), std::string::npos);
}

}  // namespace
