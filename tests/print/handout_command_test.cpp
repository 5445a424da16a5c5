/*
 * Runs the print command in-process with PNG, PDF and HTML output and checks status, error text
 * and the bytes produced. Most tests go through Shipped, which puts the shipped library in front
 * of the arguments; the empty-list test builds a library of its own in a scratch folder. Expected
 * values come from a second run where possible: the SVG gives the PNG's size, and --list gives the
 * page count and the order of diagrams. The last test skips the command and calls HandoutOf on
 * hand-made boards to pin down titles and heading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "commands/print/handout_formats.h"
#include "commands/print/print_command.h"
#include "commands/print/renderers.h"
#include "tests/print/print_test_support.h"
#include "tests/support/library_directory.h"

namespace {

const std::string kShipped = FRETOLUX_LIBRARY_DIR;

// The library option goes in front, so each test lists just the options it is about. With the
// default environment binary formats are let through; a test of the terminal rule passes its own.
PrintRun Shipped(std::vector<std::string> arguments, CommandEnvironment environment = {}) {
  arguments.insert(arguments.begin(), {"-L", kShipped});
  return RunPrintWith(arguments, environment);
}

// Takes lines that end in a newline: "a\nb\n" gives two, while a tail without a newline is
// dropped. This makes the size of a --list output the number of names.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Big-endian width and height from a PNG's header chunk.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
  // The cast to unsigned char matters: a plain char of 0x80 or more may be negative, and its sign
  // bits would overwrite the bytes already shifted in. Bytes 00 00 03 20 give 800.
  const auto word = [&png](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(png[i]);
    return value;
  };
  // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16 and
  // the height at 20. The caller must have at least 24 bytes.
  return {word(16), word(20)};
}

TEST(HandoutCommand, PngIsTheSvgDrawingAtItsOwnSize) {
  const PrintRun svg = Shipped({"-f", "svg", "-k", "A", "Minor pentatonic"});
  const PrintRun png = Shipped({"-f", "png", "-k", "A", "Minor pentatonic"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.err, "");
  ASSERT_EQ(png.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::smatch size;
  // Asserted because std::stoi below would throw on an empty match.
  ASSERT_TRUE(
      std::regex_search(svg.out, size, std::regex("<svg [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\"")));
  EXPECT_EQ(PngSize(png.out), std::make_pair(static_cast<unsigned>(std::stoi(size[1])),
                                             static_cast<unsigned>(std::stoi(size[2]))));
}

TEST(HandoutCommand, PdfOfEveryScaleIsAHandoutOfThreeToAPage) {
  const PrintRun names = Shipped({"--list", "scales"});
  const std::size_t scales = Lines(names.out).size();
  const PrintRun pdf = Shipped({"-f", "pdf", "--all"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.out.substr(0, 5), "%PDF-");
  // Adding 2 before dividing rounds up: 6 scales fill 2 pages, 7 need 3. The newline in the
  // pattern keeps a count of 1 from matching 12.
  EXPECT_NE(pdf.out.find("/Count " + std::to_string((scales + 2) / 3) + "\n"), std::string::npos);
  EXPECT_NE(pdf.out.find("/Title (Scales in C, tuning Standard)"), std::string::npos);
  const PrintRun letter = Shipped({"-f", "pdf", "--paper", "letter", "-a", "Minor 7th"});
  ASSERT_EQ(letter.status, 0) << letter.err;
  // Letter is 8.5 by 11 inches, at 72 points an inch 612 by 792.
  EXPECT_NE(letter.out.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  EXPECT_NE(letter.out.find("/Count 1\n"), std::string::npos);
}

TEST(HandoutCommand, HtmlHoldsEveryDiagramOfTheRequestUnderItsTitle) {
  const PrintRun names = Shipped({"--list", "arpeggios"});
  const PrintRun html = Shipped({"-f", "html", "--all", "-a", "-k", "Eb", "--paper", "letter"});
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_NE(html.out.find("<h1>Arpeggios in Eb, tuning Standard</h1>"), std::string::npos);
  EXPECT_NE(html.out.find("@page{size:letter;"), std::string::npos);
  std::size_t at = 0;
  for (const std::string& name : Lines(names.out)) {
    // Each search starts where the previous name was found, so a diagram that is present but
    // before its predecessor fails too. The pattern also ties the caption to a drawing right after
    // it.
    at = html.out.find("<figcaption>" + name + "</figcaption>\n<svg ", at);
    ASSERT_NE(at, std::string::npos) << name << " missing or out of order";
  }
  EXPECT_NE(
      html.out.find("<text class=\"title\" x=\"14\" y=\"22\">The notes of Eb Major triad are Eb G Bb</text>"),
      std::string::npos);
  EXPECT_NE(html.out.find("class=\"marker root\""), std::string::npos);
}

// Binary bytes never go to a terminal; the paper goes only where there is
// paper.
TEST(HandoutCommand, RefusesBinaryOnATerminalAndPaperWithoutPages) {
  CommandEnvironment terminal;
  terminal.outputIsTerminal = true;
  // SVG and the default format both refuse --paper, whatever its value. With pdf the option itself
  // is fine, so a5 gets as far as the check of the value and has a message of its own.
  const struct {
    std::vector<std::string> arguments;
    CommandEnvironment environment;
    std::string message;
  } cases[] = {
      {{"-f", "pdf", "Major"},
       terminal,
       "fretolux-print: -f pdf writes a binary file: give -o FILE or send it to a pipe\n"},
      {{"-f", "png", "Major"},
       terminal,
       "fretolux-print: -f png writes a binary file: give -o FILE or send it to a pipe\n"},
      {{"-f", "svg", "--paper", "letter", "Major"},
       {},
       "fretolux-print: --paper goes with -f pdf or -f html\n"},
      {{"--paper", "a4", "Major"}, {}, "fretolux-print: --paper goes with -f pdf or -f html\n"},
      {{"-f", "pdf", "--paper", "a5", "Major"}, {}, "fretolux-print: bad --paper \"a5\": use a4 or letter\n"},
  };
  for (const auto& [arguments, environment, message] : cases) {
    const PrintRun run = Shipped(arguments, environment);
    EXPECT_EQ(run.status, PRINT_USAGE_STATUS) << message;
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(run.out, "") << message;
  }
  LibraryDirectory folder;
  const std::string file = (folder.Path() / "dorian.pdf").string();
  // The same terminal environment as the refused cases, but -o sends the bytes to a file, so the
  // run succeeds and prints nothing.
  const PrintRun run = Shipped({"-f", "pdf", "-o", file, "Dorian"}, terminal);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.ReadFile("dorian.pdf").substr(0, 5), "%PDF-");
}

TEST(HandoutCommand, AnEmptyListIsAnEmptyHandoutButNoPicture) {
  LibraryDirectory folder;
  folder.WriteScales({});
  folder.WriteArpeggios({});
  folder.WriteTunings({StandardTuning()});
  const std::string library = folder.Path().string();
  const PrintRun pdf = RunPrintWith({"-L", library, "-f", "pdf", "--all"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  // Rounding up would give 0 pages for 0 diagrams; the handout still has one, so the PDF can be
  // opened.
  EXPECT_NE(pdf.out.find("/Count 1\n"), std::string::npos);
  const PrintRun html = RunPrintWith({"-L", library, "-f", "html", "--all"});
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(html.out.find("<figure"), std::string::npos);
  const PrintRun png = RunPrintWith({"-L", library, "-f", "png", "--all"});
  // The file status, not the usage status: the options are right, but the library has nothing to
  // draw.
  EXPECT_EQ(png.status, PRINT_FILE_STATUS);
  EXPECT_EQ(png.err, "fretolux-print: no diagram to draw as PNG: the list is empty\n");
  EXPECT_EQ(png.out, "");
}

}  // namespace

namespace {

// Sets just the fields that the titles and heading are checked against. There are no strings or
// positions, and key and tuning are the same for every board.
Fretboard Board(const std::string& item, FretWindow window) {
  Fretboard board;
  board.item = item;
  board.key = "G";
  board.tuning = "Open G";
  board.window = window;
  return board;
}

// Positions of one item are told apart by their frets; the heading names
// the item or, for several, the list.
TEST(HandoutCommand, TitlesAndHeadingFollowTheBoards) {
  RenderSettings letter;
  letter.paper = Paper::kLetter;
  // The same item twice, so the name alone would not tell the diagrams apart and each title gets
  // its window.
  const Handout positions = HandoutOf({Board("Major", {0, 4}), Board("Major", {3, 7})}, letter);
  EXPECT_EQ(positions.heading, "G Major, tuning Open G");
  ASSERT_EQ(positions.diagrams.size(), 2u);
  EXPECT_EQ(positions.diagrams[0].title, "Major, frets 0-4");
  EXPECT_EQ(positions.diagrams[1].title, "Major, frets 3-7");
  EXPECT_EQ(positions.paper, Paper::kLetter);
  // The paper belongs to the handout, not to the drawing: the SVG made with letter settings equals
  // one rendered alone with the defaults.
  EXPECT_EQ(positions.diagrams[1].svg, RenderSvg({Board("Major", {3, 7})}, RenderSettings{}));

  // Two different items over one window: their names are enough, so the titles carry no frets and
  // the heading names the list.
  const Handout all = HandoutOf({Board("Major", {0, 12}), Board("Dorian", {0, 12})}, RenderSettings{});
  EXPECT_EQ(all.heading, "Scales in G, tuning Open G");
  EXPECT_EQ(all.diagrams[0].title, "Major");
  EXPECT_EQ(all.diagrams[1].title, "Dorian");
}

}  // namespace
