/*
 * Runs fretolux-print in-process on the shipped library and checks what its position options write
 * to each output format. Each test hands a command line to Shipped, stops on a wrong status, then
 * reads the captured output: whole text where the drawing matters, titles alone where the list of
 * positions does, parsed JSON where the notes do. The context test ties the formats together,
 * since the outside notes counted in the JSON must turn up again in the SVG. The last test covers
 * refused arguments, where the error text carries the answer and the normal output stays empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/print/print_test_support.h"

namespace {

using print_test::Shipped;

// Splits the text at newlines and keeps the lines that begin with start, in their order and
// without the newline. A last line that has no newline counts too.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    // Without a further newline end is npos, and the huge count that results makes substr take the
    // rest of the text.
    const std::string line = text.substr(at, end - at);
    // Searching backwards from position 0 can match only there, so this is a test for a prefix.
    if (line.rfind(start, 0) == 0) lines.push_back(line);
    // npos + 1 would wrap to 0 and start the text over for ever, so the last line sets the end
    // itself.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The first minor pentatonic box: low E 5 8, A 5 7, D 5 7, G 5 7, B 5 8,
// high E 5 8; then the four others up to fret 17.
TEST(PrintPositions, AMinorPentatonicInFiveBoxesTheFirstAtFretsFiveToEight) {
  const PrintRun run = Shipped({"-k", "A", "--positions", "nps", "Minor pentatonic"});
  // A run that fails ends the test here and shows its own message, as the comparisons below would
  // tell nothing more.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string first =
      "A Minor pentatonic, position 1 of 5 (2 notes a string), frets 5-8\n"
      "The notes of A Minor pentatonic are A C D E G\n"
      "\n"
      "  E |(A)-|----|----|-C--|\n"
      "  B |-E--|----|----|-G--|\n"
      "  G |-C--|----|-D--|----|\n"
      "  D |-G--|----|(A)-|----|\n"
      "  A |-D--|----|-E--|----|\n"
      "  E |(A)-|----|----|-C--|\n"
      "      5    6    7    8\n"
      "      *         *\n";
  // Only the first box is compared as a drawing; the other four follow it in the same output.
  EXPECT_EQ(run.out.substr(0, first.size()), first);
  // Comparing the whole list fixes the number of boxes and their order. Each box starts before the
  // one ahead of it ends: the second at fret 7, the first ending at 8.
  EXPECT_EQ(LinesStartingWith(run.out, "A Minor pentatonic, position"),
            (std::vector<std::string>{
                "A Minor pentatonic, position 1 of 5 (2 notes a string), frets 5-8",
                "A Minor pentatonic, position 2 of 5 (2 notes a string), frets 7-10",
                "A Minor pentatonic, position 3 of 5 (2 notes a string), frets 9-13",
                "A Minor pentatonic, position 4 of 5 (2 notes a string), frets 12-15",
                "A Minor pentatonic, position 5 of 5 (2 notes a string), frets 14-17",
            }));
}

// Left-handed, the neck is mirrored: frets fall from 14 to 8 from left to right and the string
// names stand at the right end. The fret marks move along with their numbers, the double one under
// 12 and the single one under 9.
TEST(PrintPositions, OnePositionLeftHandedWithItsStretchSaid) {
  const PrintRun run =
      Shipped({"-k", "G", "--positions", "nps", "--position", "4", "--left-handed", "Major"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string expected =
      "G Major, position 4 of 7 (3 notes a string, a stretch), frets 8-14\n"
      "The notes of G Major are G A B C D E F#\n"
      "\n"
      "|-F#-|----|-E--|----|-D--|----|----| E\n"
      "|----|-C--|-B--|----|-A--|----|----| B\n"
      "|----|----|(G)-|-F#-|----|-E--|----| G\n"
      "|----|----|-D--|----|-C--|-B--|----| D\n"
      "|----|----|-A--|----|(G)-|-F#-|----| A\n"
      "|----|----|-E--|----|-D--|----|-C--| E\n"
      "  14   13   12   11   10   9    8\n"
      "            **             *\n";
  // The whole output is compared, so this also shows that --position 4 prints that one position
  // and nothing of the other six.
  EXPECT_EQ(run.out, expected);
}

// The caption carries the same wording as the title line of the text output for this position, as
// the list in the next test shows.
TEST(PrintPositions, HandoutCaptionsAreThePositionsTitles) {
  const PrintRun run = Shipped({"-k", "C", "--positions", "caged", "--position", "3", "-f", "html", "Major"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("<figcaption>C Major, position 3 of 5 (G shape), frets 4-8</figcaption>"),
            std::string::npos);
}

// The stretch does not follow from the number of frets alone: the A shape at frets 2-6 is called
// one, the G shape at 4-8 is just as wide and is not.
TEST(PrintPositions, CagedShapesAreNamedInTheTitles) {
  const PrintRun run = Shipped({"-k", "C", "--positions", "caged", "Major"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LinesStartingWith(run.out, "C Major, position"),
            (std::vector<std::string>{
                "C Major, position 1 of 5 (C shape), frets 0-3",
                "C Major, position 2 of 5 (A shape, a stretch), frets 2-6",
                "C Major, position 3 of 5 (G shape), frets 4-8",
                "C Major, position 4 of 5 (E shape), frets 7-10",
                "C Major, position 5 of 5 (D shape), frets 9-13",
            }));
}

// Context: the item's other notes in the window, a fret wider either side
// (here only the G string's E at fret 9),
// in lower case without brackets (text), dim (ansi), class "outside" (svg).
TEST(PrintPositions, ContextShowsTheOtherNotesFaintInEveryFormat) {
  // Every format below is asked for the same position, so the results can be compared with each
  // other.
  const std::vector<std::string> position = {"-k",         "A", "--positions", "nps",
                                             "--position", "1", "--context",   "Minor pentatonic"};
  // Puts the shared arguments before the format's own. The list is taken by value because it is
  // added to here.
  auto with = [&position](std::vector<std::string> more) {
    more.insert(more.begin(), position.begin(), position.end());
    return Shipped(more);
  };
  const PrintRun text = with({"-f", "text"});
  ASSERT_EQ(text.status, 0) << text.err;
  // The row runs from fret 4 to 9: C at 5 and D at 7 belong to the position and stay in capitals,
  // the e at 9 does not.
  EXPECT_NE(text.out.find("  G |----|-C--|----|-D--|----|-e--|\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("      4    5    6    7    8    9\n"), std::string::npos) << text.out;

  const PrintRun json = with({"-f", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json board = nlohmann::json::parse(json.out);
  EXPECT_EQ(board["position"],
            nlohmann::json::parse(R"({"number":1,"of":5,"system":"nps","frets":[5,8],"stretch":false,
                                      "notes_per_string":2})"));
  // The board's range is the drawn one, 4 to 9, while the position above keeps its own, 5 to 8.
  EXPECT_EQ(board["frets"], nlohmann::json::parse("[4,9]"));
  // Pairs of string and fret, string 1 being the high E. A set makes the order of the notes in the
  // JSON of no matter.
  std::set<std::pair<int, int>> inside;
  int outside = 0;
  for (const auto& p : board["positions"]) {
    if (p["outside"]) {
      ++outside;
    } else {
      inside.insert({p["string"].get<int>(), p["fret"].get<int>()});
    }
    const std::vector<std::string> degrees = {"1", "b3", "4", "5", "b7"};
    // Degrees count from 1 within the item, so degree 2 reads index 1 and must be b3. This holds
    // for the outside notes as well.
    EXPECT_EQ(p["interval"], degrees[static_cast<std::size_t>(p["degree"].get<int>() - 1)]);
  }
  // Top row first: high E 5 8, B 5 8, G 5 7, D 5 7, A 5 7, low E 5 8.
  EXPECT_EQ(
      inside,
      (std::set<std::pair<int, int>>{
          {1, 5}, {1, 8}, {2, 5}, {2, 8}, {3, 5}, {3, 7}, {4, 5}, {4, 7}, {5, 5}, {5, 7}, {6, 5}, {6, 8}}));
  // Without this the SVG comparison below could pass with no context drawn at all, 0 being equal
  // to 0.
  EXPECT_GT(outside, 0);

  // Left-handed on purpose: mirroring the neck must not change how many outside notes are drawn.
  const PrintRun svg = with({"-f", "svg", "--left-handed"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  int marked = 0;
  // The closing quote is part of the search, so a match counts only where a quoted value ends in
  // outside.
  for (std::size_t at = svg.out.find("outside\""); at != std::string::npos;
       at = svg.out.find("outside\"", at + 1))
    ++marked;
  EXPECT_EQ(marked, outside);
  // The title on as many lines as the narrow neck needs.
  std::string title;
  // The quote after title is left out, so a class value that merely begins with title is found
  // too.
  const std::string line = "<text class=\"title";
  for (std::size_t at = svg.out.find(line); at != std::string::npos; at = svg.out.find(line, at + 1)) {
    const std::size_t start = svg.out.find('>', at) + 1;
    // The pieces are joined with one space, so the test does not depend on where the title was
    // broken.
    title += (title.empty() ? "" : " ") + svg.out.substr(start, svg.out.find('<', start) - start);
  }
  EXPECT_EQ(title, "A Minor pentatonic, position 1 of 5 (2 notes a string), frets 5-8");

  const PrintRun ansi = with({"-f", "ansi"});
  ASSERT_EQ(ansi.status, 0) << ansi.err;
  // Here the note keeps its capital letter; the faint code before it and the reset after it set it
  // apart, and the cell stays four characters wide.
  EXPECT_NE(ansi.out.find("-\x1b[2mE\x1b[0m--"), std::string::npos) << ansi.out;
}

TEST(PrintPositions, WithoutContextOnlyThePositionsNotesAreDrawn) {
  const PrintRun json =
      Shipped({"-k", "A", "--positions", "window", "--position", "1", "-f", "json", "Minor pentatonic"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json board = nlohmann::json::parse(json.out);
  EXPECT_EQ(board["position"]["system"], "window");
  EXPECT_EQ(board["positions"].size(), 12u);
  // The flag has to be there even without --context, because reading a missing key from a const
  // JSON object is not allowed.
  for (const auto& p : board["positions"]) EXPECT_FALSE(p["outside"]);
}

// With --all an item that has no CAGED shapes is left out, not an error.
TEST(PrintPositions, AllLeavesOutTheItemsASystemRefuses) {
  const PrintRun run = Shipped({"--all", "--positions", "caged", "--position", "1", "-f", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> items;
  // Each line is a JSON document of its own and is parsed alone. Stepping to end + 1 relies on a
  // newline after every line, the last included.
  for (std::size_t at = 0; at < run.out.size();) {
    const std::size_t end = run.out.find('\n', at);
    const nlohmann::json board = nlohmann::json::parse(run.out.substr(at, end - at));
    EXPECT_EQ(board["position"]["number"], 1);
    items.insert(board["item"]);
    at = end + 1;
  }
  EXPECT_TRUE(items.count("Major"));
  EXPECT_TRUE(items.count("Minor pentatonic"));
  // The same item asked for by name is an error, as the cases of the next test show.
  EXPECT_FALSE(items.count("Whole tone"));
}

TEST(PrintPositions, BadInputIsOneLineAndStatusTwo) {
  // Each message is compared as a beginning. The DADGAD cases stop short of the line's end, so
  // what follows there is left open. With --all that tuning is still an error, although single
  // items that do not fit are skipped.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-k", "A", "--positions", "nps", "--position", "9", "Minor pentatonic"},
       "fretolux-print: no position 9: Minor pentatonic has 5 nps positions\n"},
      {{"--positions", "caged", "-t", "DADGAD", "Major"},
       "fretolux-print: no caged positions of Major in DADGAD: caged needs standard tuning"},
      {{"--positions", "caged", "Whole tone"},
       "fretolux-print: no caged positions of Whole tone in Standard: caged needs a major or minor triad; "
       "use nps or window\n"},
      {{"--all", "--positions", "caged", "-t", "DADGAD"},
       "fretolux-print: no caged positions of Major in DADGAD"},
      {{"--positions", "boxes", "Major"},
       "fretolux-print: bad --positions \"boxes\": use nps, caged or window\n"},
      {{"--position", "2", "Major"}, "fretolux-print: --position needs --positions nps, caged or window\n"},
      {{"--context", "Major"}, "fretolux-print: --context needs --positions nps, caged or window\n"},
      {{"--positions", "nps", "--position", "0", "Major"},
       "fretolux-print: bad --position 0: positions count from 1\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const PrintRun run = Shipped(arguments);
    EXPECT_EQ(run.status, PRINT_USAGE_STATUS) << message;
    EXPECT_EQ(run.err.substr(0, message.size()), message);
    // The count covers the part of the message that was not compared: whatever it says, it must
    // stay on one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
