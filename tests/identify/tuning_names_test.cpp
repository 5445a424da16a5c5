// fretolux-print and fretolux-identify read a typed tuning by one rule: the
// whole name in either case, then notes lowest string first, then the start
// of only one name; what fits none is refused in the same words.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commands/identify/identify_command.h"
#include "commands/print/print_command.h"

namespace {

const std::string kShipped = FRETOLUX_LIBRARY_DIR;

// The tuning a command drew or named with, "notes" for typed notes, or its
// message without the command's name.
template <typename Run>
std::string Outcome(Run run, const char* program, std::vector<std::string> arguments, const char* field) {
  arguments.insert(arguments.begin(), {program, "-L", kShipped, "-f", "json"});
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out, err;
  if (run(static_cast<int>(argv.size()), argv.data(), CommandEnvironment{}, out, err) != 0) {
    const std::string said = err.str();
    const std::string prefix = std::string(program) + ": ";
    return said.starts_with(prefix) ? said.substr(prefix.size(), said.size() - prefix.size() - 1) : said;
  }
  const nlohmann::json json = nlohmann::json::parse(out.str());
  const nlohmann::json& tuning = field[0] != '\0' ? json["tuning"][field] : json["tuning"];
  return tuning.get<std::string>();
}

TEST(TuningNames, EveryCommandReadsATypedTuningAlike) {
  const struct {
    const char* typed;
    std::string chosen;  // the library tuning, or the typed notes, or the message
  } kCases[] = {
      {"open g", "Open G"},
      {"  Drop D  ", "Drop D"},
      {"DADGAD", "DADGAD"},  // a name before notes
      {"Half", "Half step down"},
      {"D A D G B E", "D A D G B E"},
      {"Open", "\"Open\" fits several tunings: Open G, Open D, Open E, Open C, Open A, Open G minor, ..."},
      {"E A D", "bad tuning \"E A D\": 3 notes: a tuning has 4 to 8"},
      {"Nashville",
       "no tuning \"Nashville\": give a tuning of the library or 4 to 8 notes, lowest string first, such as "
       "\"D A D G A D\""},
  };
  for (const auto& c : kCases) {
    std::string printed = Outcome(RunPrint, "fretolux-print", {"-t", c.typed, "Major"}, "name");
    // fretolux-print can list the tunings, and says so.
    if (const std::size_t hint = printed.find(" (--list tunings)"); hint != std::string::npos)
      printed.erase(hint, std::string(" (--list tunings)").size());
    const std::string identified =
        Outcome(RunIdentify, "fretolux-identify", {"--frets", "000000", "-t", c.typed}, "");
    EXPECT_EQ(printed, c.chosen) << c.typed;
    EXPECT_EQ(identified, c.chosen) << c.typed;
  }
}

}  // namespace
