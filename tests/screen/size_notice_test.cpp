#include "screen/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The notice names the size needed and the size there is, says how to end
// the program, and keeps off the last column and below the last row.
TEST(SizeNotice, NamesTheSizeNeededAndHowToEndAndFitsTheTerminal) {
  const struct {
    int rows, columns;
    std::vector<std::string> lines;
  } cases[] = {
      {24,
       80,
       {"Please make this terminal at least 80 columns by 25 rows (it is 80 by 24).",
        "Ctrl-C ends the program."}},
      {25,
       79,
       {"Please make this terminal at least 80 columns by 25 rows (it is 79 by 25).",
        "Ctrl-C ends the program."}},
      {25,
       60,
       {"Please make this terminal at least 80 columns by 25 rows", "(it is 60 by 25).",
        "Ctrl-C ends the program."}},
      {5, 20, {"Please make this at", "least 80 by 25.", "Ctrl-C ends the", "program."}},
      {2, 10, {"Please", "make this"}},
      {1, 1, {"P"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = SizeNotice(c.rows, c.columns);
    EXPECT_EQ(lines, c.lines) << c.columns << " by " << c.rows;
    for (const std::string& line : lines)
      EXPECT_LT(static_cast<int>(line.size()), std::max(c.columns, 2))
          << c.columns << " by " << c.rows << ": " << line;
  }
}

}  // namespace
