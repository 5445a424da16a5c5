/*
 * Builds the rows of text for a terminal too small for the grid. SizeNotice words the message
 * twice, longer first, wraps each wording to the width and returns the first whose rows fit the
 * height. When neither fits, the shorter one loses its last rows.
 */
#include "screen/terminal/size_notice.h"

#include <cstddef>

#include "screen/console/console.h"

namespace {

// Each paragraph's words wrapped to the width; a word longer than the width
// is cut.
std::vector<std::string> Wrapped(const std::vector<std::string>& paragraphs, std::size_t width) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      std::size_t end = paragraph.find(' ', at);
      if (end == std::string::npos) end = paragraph.size();
      std::string word = paragraph.substr(at, end - at);
      at = end + 1;
      if (word.empty()) continue;
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      // A word this long has already pushed out any line before it, so its pieces start on a fresh
      // row: at width 4, "program." gives the row "prog" and leaves "ram." for the next.
      while (word.size() > width) {
        lines.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> SizeNotice(int rows, int columns) {
  const std::string needed =
      std::to_string(SCREEN_COLUMNS) + " columns by " + std::to_string(SCREEN_ROWS) + " rows";
  const std::string size = std::to_string(columns) + " by " + std::to_string(rows);
  const std::string ending = "Ctrl-C ends the program.";
  const std::vector<std::vector<std::string>> texts = {
      {"Please make this terminal at least " + needed + " (it is " + size + ").", ending},
      {"Please make this at least " + std::to_string(SCREEN_COLUMNS) + " by " + std::to_string(SCREEN_ROWS) +
           ".",
       ending},
  };
  // 40 columns give 39. The width is never 0, since Wrapped would then cut nothing off a word and
  // loop for ever.
  const std::size_t width = columns > 1 ? static_cast<std::size_t>(columns - 1) : 1;
  const std::size_t height = rows > 0 ? static_cast<std::size_t>(rows) : 1;
  std::vector<std::string> lines;
  for (const auto& text : texts) {
    lines = Wrapped(text, width);
    if (lines.size() <= height) return lines;
  }
  lines.resize(height);
  return lines;
}
