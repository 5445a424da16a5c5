#include "screen/terminal/cursor_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The answer to Esc [ 6 n among what a read may bring: keys typed before or
// after it stay for the key decoder, in order; what is not a whole answer
// is left alone.
TEST(CursorReport, TakesTheFirstWholeAnswerAndLeavesTheKeysAroundIt) {
  const struct {
    const char* bytes;
    std::optional<int> column;
    const char* left;
  } cases[] = {
      {"\x1b[1;1R", 1, ""},
      {"\x1b[24;13R", 13, ""},
      {"s\x1b[5;80Rk\x1b[A", 80, "sk\x1b[A"},
      {"\x1b[A\x1b[3;7R", 7, "\x1b[A"},
      {"\x1b[12;", std::nullopt, "\x1b[12;"},      // the rest is on its way
      {"\x1b[12;4", std::nullopt, "\x1b[12;4"},    // no final R yet
      {"\x1b[;4R", std::nullopt, "\x1b[;4R"},      // no row
      {"\x1b[1;0R", std::nullopt, "\x1b[1;0R"},    // columns count from 1
      {"\x1b[?2;5R", std::nullopt, "\x1b[?2;5R"},  // another form, not asked for
      {"\x1b[2;5R\x1b[2;9R", 5, "\x1b[2;9R"},
      {"q", std::nullopt, "q"},
  };
  for (const auto& c : cases) {
    std::string bytes = c.bytes;
    EXPECT_EQ(TakeCursorReport(bytes), c.column) << c.bytes;
    EXPECT_EQ(bytes, c.left) << c.bytes;
  }
}

}  // namespace
