/*
 * Shows a text as a page of 17 rows that scrolls with the keys. The text is cut into lines once,
 * and `top`, the index of the first line shown, is the only state that changes. Each pass draws
 * the page from `top`, waits for a key and moves `top` within its limits, until q or Escape.
 */
#include "commands/practice/screen/progress_screen.h"

#include <algorithm>
#include <vector>

#include "commands/practice/screen/practice_frame.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int kFirstRow = 3;
constexpr int kRows = 17;  // rows 3 to 19, above the keys
constexpr int kScanUp = SCAN_KEY + 72, kScanDown = SCAN_KEY + 80, kScanPageUp = SCAN_KEY + 73,
              kScanPageDown = SCAN_KEY + 81;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A newline at the very end adds no empty last line, while blank lines inside are kept:
  // "a\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

void RunProgressScreen(const std::string& summary, PracticeIo& io) {
  const std::vector<std::string> lines = LinesOf(summary);
  const int most = std::max(0, static_cast<int>(lines.size()) - kRows);
  int top = 0;
  DrawPracticeTitle("progress");
  DrawPracticeKeys(
      {lines.size() > static_cast<std::size_t>(kRows) ? "Up Down PgUp PgDn move   q leave" : "q leave",
       "fretolux-practice progress --json gives the same for scripts", ""});
  for (;;) {
    ClearArea(1, kFirstRow, SCREEN_COLUMNS, kRows);
    for (int row = 0; row < kRows && top + row < static_cast<int>(lines.size()); ++row)
      WriteAt(2, static_cast<std::int16_t>(kFirstRow + row),
              lines[static_cast<std::size_t>(top + row)].substr(0, SCREEN_COLUMNS - 2));
    const int key = NextPracticeKey(io, PRACTICE_UNTIL_KEY);
    if (key == 'q' || key == 'Q' || key == 27) return;
    if (key == kScanUp) top = std::max(0, top - 1);
    if (key == kScanDown) top = std::min(most, top + 1);
    if (key == kScanPageUp) top = std::max(0, top - kRows);
    if (key == kScanPageDown) top = std::min(most, top + kRows);
  }
}
