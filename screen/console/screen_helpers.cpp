/*
 * Draws text, wrapped paragraphs, cleared areas and double frames through the console's cursor and
 * window calls. WriteWrapped takes its lines from WrapWords and puts each row out through
 * WriteInField, so new text also wipes the old. DrawFrame clears its area first, and ClearArea
 * leaves the window at the full screen. A window narrowed by OpenInputLine therefore lasts only
 * until ResetWindow, ClearArea or DrawFrame is called.
 */
#include "screen/console/screen_helpers.h"

#include <algorithm>

#include "screen/console/console.h"

namespace {
constexpr char kTopLeft[] = "\xC9";
constexpr char kTopRight[] = "\xBB";
constexpr char kBottomLeft[] = "\xC8";
constexpr char kBottomRight[] = "\xBC";
constexpr char kHorizontal[] = "\xCD";
constexpr char kVertical[] = "\xBA";
}  // namespace

void WriteAt(std::int16_t column, std::int16_t row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
  FlushOutput();
}

void WriteInField(std::int16_t column, std::int16_t row, std::int16_t width, std::string_view text) {
  // Must come before the cast below, where a negative width would turn into a huge size.
  if (width <= 0) return;
  const std::size_t room = static_cast<std::size_t>(width);
  MoveCursor(column, row);
  const std::string_view shown = text.substr(0, std::min(text.size(), room));
  WriteText(shown);
  WriteText("", static_cast<int>(room - shown.size()));
  FlushOutput();
}

std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  // With a room of 0 the cutting loop below would never shorten a word and so never end.
  if (width <= 0) return lines;
  const std::size_t room = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // The last word has no space after it: find gives npos, which min brings down to the text's
    // end.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    // The 1 is the joining space: at width 10, "hello" and "word" make 5 + 1 + 4 = 10 and still
    // share a line.
    if (!line.empty() && line.size() + 1 + word.size() <= room) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // At width 4, "abcdefghij" gives the lines "abcd" and "efgh", and "ij" stays in line so the
    // next word can join it.
    for (; word.size() > room; word.remove_prefix(room)) lines.emplace_back(word.substr(0, room));
    line = std::string(word);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void WriteWrapped(const ScreenArea& area, std::string_view text) {
  std::vector<std::string> lines = WrapWords(text, area.width);
  if (lines.size() > static_cast<std::size_t>(area.height))
    lines.resize(static_cast<std::size_t>(area.height));
  // Pushes the text to the bottom: height 8 with 3 lines gives 5 blank rows, and lines[0] lands on
  // row index 5.
  const int blankRows = area.height - static_cast<int>(lines.size());
  for (int i = 0; i < area.height; ++i) {
    const std::string_view line =
        i < blankRows ? "" : std::string_view(lines[static_cast<std::size_t>(i - blankRows)]);
    WriteInField(area.left, static_cast<std::int16_t>(area.top + i), area.width, line);
  }
}

void ClearArea(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height) {
  // Window corners are inclusive, hence the - 1: left 50 and width 26 end at column 75.
  SetWindow(left, top, left + width - 1, top + height - 1);
  ClearWindow();
  SetWindow(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
}

// The order of the strokes matters for narrow boxes: with width 1 the right
// corners overwrite the left ones, with height 1 the bottom edge the top one.
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height) {
  const std::int16_t right = static_cast<std::int16_t>(left + width - 1);
  const std::int16_t bottom = static_cast<std::int16_t>(top + height - 1);
  ClearArea(left, top, width, height);
  WriteAt(left, top, kTopLeft);
  WriteAt(right, top, kTopRight);
  for (int i = 1; i <= width - 2; ++i) WriteAt(static_cast<std::int16_t>(left + i), top, kHorizontal);
  for (int i = 1; i <= height - 2; ++i) {
    WriteAt(left, static_cast<std::int16_t>(top + i), kVertical);
    WriteAt(right, static_cast<std::int16_t>(top + i), kVertical);
  }
  WriteAt(left, bottom, kBottomLeft);
  WriteAt(right, bottom, kBottomRight);
  for (int i = 1; i <= width - 2; ++i) WriteAt(static_cast<std::int16_t>(left + i), bottom, kHorizontal);
}

// Twenty columns on a single row, since both ends count.
void OpenInputLine(std::int16_t column, std::int16_t row) { SetWindow(column, row, column + 19, row); }

void ResetWindow() { SetWindow(1, 1, SCREEN_COLUMNS, SCREEN_ROWS); }

void ClearArea(const ScreenArea& area) { ClearArea(area.left, area.top, area.width, area.height); }

void DrawFrame(const ScreenArea& area) { DrawFrame(area.left, area.top, area.width, area.height); }
