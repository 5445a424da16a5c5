// fretolux-print as a guitarist and a teacher use it: strings named as
// tuned, tunings written lowest string first, any instrument, the names
// players give items, one formula per item, output that fits, colour
// manners, and notes typed with the sharp and flat signs.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/print/print_test_support.h"
#include "tests/support/library_directory.h"

namespace {

// The folder comes from a macro that the build must define as a string literal. Runs made through
// Shipped do not use this constant; it serves the test below that sets up its own environment.
const std::string kShipped = FRETOLUX_LIBRARY_DIR;

using print_test::Shipped;

// The arguments are taken by value because the format is inserted in front of them, which leaves
// the item's words last. A failed run is recorded without stopping the test and gives a null json
// instead of an exception from parsing an empty output.
nlohmann::json Json(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-f", "json"});
  const PrintRun run = Shipped(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json{};
}

// Expected strings are written as a JSON array and parsed, so that they compare in order with what
// the program printed and can be walked backwards.
nlohmann::json Strings(const std::string& text) { return nlohmann::json::parse(text); }

// Line breaks are dropped and a final one adds no empty line, but blank lines inside the text are
// kept, so the row indices used below count them. Empty text gives an empty vector, on which
// front() must not be called.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The labels of the string rows of a text diagram, top row first.
std::vector<std::string> TextLabels(const std::string& text) {
  std::vector<std::string> labels;
  for (const std::string& line : Lines(text)) {
    // String rows alone hold wires and dashes.
    if (line.find('|') == std::string::npos || line.find('-') == std::string::npos) continue;
    // Text before the first dash can hold more than the label: "  E (E)-||" is cut to "  E (E)",
    // as the open string is a marker in brackets. Reading one word from it leaves "E".
    std::istringstream words(line.substr(0, line.find('-')));
    std::string label;
    words >> label;
    labels.push_back(label);
  }
  return labels;
}

// Labels come in document order, which the caller compares with the strings from the top down. The
// search text includes the closing quote of the class, so a longer class name does not match.
std::vector<std::string> SvgLabels(const std::string& svg) {
  std::vector<std::string> labels;
  const std::string open = "<text class=\"label\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    // The label runs from the end of the opening tag to the next tag. Entities would be returned
    // as written; the note names compared here, such as F#, need none.
    const std::size_t start = svg.find('>', at) + 1;
    labels.push_back(svg.substr(start, svg.find('<', start) - start));
  }
  return labels;
}

// A string is named as the player tuned it, in text, ansi, svg and json;
// only a marker at fret 0 takes the item's spelling.
TEST(PrintFaults, StringsAreNamedAsTunedInEveryFormat) {
  const struct {
    std::vector<std::string> arguments;
    std::string lowestFirst;
  } cases[] = {
      {{"-a", "-k", "C", "Diminished 7th"}, R"(["E","A","D","G","B","E"])"},
      {{"-k", "Gb", "Major"}, R"(["E","A","D","G","B","E"])"},
      {{"-k", "F#", "Major"}, R"(["E","A","D","G","B","E"])"},
      {{"-k", "C", "-t", "Half step down", "Major"}, R"(["Eb","Ab","Db","Gb","Bb","Eb"])"},
      {{"-k", "C", "-t", "Drop C#", "Major"}, R"(["C#","G#","C#","F#","A#","D#"])"},
      {{"-k", "E", "-t", "Eb Ab Db Gb Bb Eb", "Major"}, R"(["Eb","Ab","Db","Gb","Bb","Eb"])"},
      {{"-k", "Db", "-t", "D# G# C# F# A# D#", "Major"}, R"(["D#","G#","C#","F#","A#","D#"])"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> json = c.arguments;
    json.insert(json.begin(), {"-f", "json"});
    const PrintRun run = Shipped(json);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json lowest = Strings(c.lowestFirst);
    EXPECT_EQ(nlohmann::json::parse(run.out)["tuning"]["strings"], lowest) << c.arguments.back();
    // The json lists strings from the lowest, while the diagrams draw the highest on top, so the
    // expected labels are turned round once for text, ansi and svg alike.
    std::vector<std::string> topFirst(lowest.rbegin(), lowest.rend());
    for (const char* format : {"text", "ansi"}) {
      std::vector<std::string> arguments = c.arguments;
      // TextLabels reads plain rows, so colour is switched off to keep escapes out of the ansi
      // output. Width 0 keeps the frets in one run; stacked runs would repeat the labels and break
      // the comparison.
      arguments.insert(arguments.begin(), {"-f", format, "--color", "never", "--width", "0"});
      EXPECT_EQ(TextLabels(Shipped(arguments).out), topFirst) << format << " " << c.arguments.back();
    }
    std::vector<std::string> svg = c.arguments;
    svg.insert(svg.begin(), {"-f", "svg"});
    EXPECT_EQ(SvgLabels(Shipped(svg).out), topFirst) << c.arguments.back();
  }
  // The open A string of C diminished seventh is its double-flat seventh.
  const nlohmann::json chord = Json({"-a", "-k", "C", "Diminished 7th"});
  // Starting from false makes a missing position fail as well as a misspelt one. String 5 is the
  // open A, since positions count from the highest string.
  bool found = false;
  for (const auto& p : chord["positions"])
    if (p["string"] == 5 && p["fret"] == 0) found = p["note"] == "Bbb" && p["interval"] == "bb7";
  EXPECT_TRUE(found) << chord.dump();
}

// Typed as guitarists write them, lowest string first; the highest string is
// drawn on top, and the json's positions number it 1.
TEST(PrintFaults, TuningsAreTypedLowestStringFirst) {
  // The same tuning may come spaced, run together, with octave digits or with flat signs and small
  // letters. The expected names are in plain form: "E2" gives E, and a small e with a flat sign
  // gives Eb.
  const struct {
    const char* typed;
    const char* lowestFirst;
  } cases[] = {
      {"E A D G B E", R"(["E","A","D","G","B","E"])"},
      {"EADGBE", R"(["E","A","D","G","B","E"])"},
      {"D A D G A D", R"(["D","A","D","G","A","D"])"},
      {"EbAbDbGbBbEb", R"(["Eb","Ab","Db","Gb","Bb","Eb"])"},
      {"E2 A2 D3 G3 B3 E4", R"(["E","A","D","G","B","E"])"},
      {"e\u266Da\u266Dd\u266Dg\u266Db\u266De\u266D", R"(["Eb","Ab","Db","Gb","Bb","Eb"])"},
  };
  for (const auto& c : cases) {
    const nlohmann::json json = Json({"-t", c.typed, "Major"});
    EXPECT_EQ(json["tuning"]["strings"], Strings(c.lowestFirst)) << c.typed;
  }
  // Standard tuning typed the guitarist's way draws the shipped Standard.
  const PrintRun typed = Shipped({"-t", "E A D G B E", "Major"});
  // Both outputs are compared whole, title included, so typing the notes of Standard may leave no
  // difference from naming it.
  EXPECT_EQ(typed.out, Shipped({"-t", "Standard", "Major"}).out.substr(0)) << typed.out;
  // Strings start at row 2, highest first, so D A D G A D fills rows 2 to 7 as D A G D A D. In C
  // major an open D string has D at fret 0, nothing at fret 1 and E at fret 2.
  const std::vector<std::string> rows = Lines(Shipped({"-t", "D A D G A D", "--frets", "0-2", "Major"}).out);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[2], "  D -D--||----|-E--|");
  EXPECT_EQ(rows[7], "  D -D--||----|-E--|");
  EXPECT_EQ(rows[5], "  D -D--||----|-E--|");
  EXPECT_EQ(rows[3], "  A -A--||----|-B--|");
}

// E B G D A E read backwards is E A D G B E, the shipped Standard, which is what sets off the
// warning. It is a warning and no refusal: the status stays 0, and the text goes to stderr so that
// standard output still parses as json.
TEST(PrintFaults, ALibraryTuningTypedTheOtherWayRoundIsDrawnAsTypedWithAWarning) {
  const PrintRun run = Shipped({"-f", "json", "-t", "E B G D A E", "Major"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(nlohmann::json::parse(run.out)["tuning"]["strings"], Strings(R"(["E","B","G","D","A","E"])"));
  EXPECT_EQ(run.err,
            "fretolux-print: warning: -t \"E B G D A E\" is the tuning Standard (E A D G B E) turned round; "
            "tunings are read lowest string first, so it is drawn as typed\n");
  // A palindrome or a tuning of its own says nothing.
  EXPECT_EQ(Shipped({"-t", "C G C G C G", "Major"}).err, "");
  EXPECT_EQ(Shipped({"-t", "E A D G B E", "Major"}).err, "");
}

// The string count is checked three ways: the names in the json, the highest string number among
// the positions, and the rows of the text diagram. Presets and typed tunings share the table, so
// both must give the same kind of result.
TEST(PrintFaults, AnyInstrumentOfFourToEightStrings) {
  const struct {
    std::vector<std::string> arguments;
    const char* lowestFirst;
  } cases[] = {
      {{"--instrument", "bass", "-k", "E", "Minor pentatonic"}, R"(["E","A","D","G"])"},
      {{"--instrument", "bass5", "Major"}, R"(["B","E","A","D","G"])"},
      {{"--instrument", "ukulele", "Major"}, R"(["G","C","E","A"])"},
      {{"--instrument", "guitar", "Major"}, R"(["E","A","D","G","B","E"])"},
      {{"--instrument", "guitar7", "Major"}, R"(["B","E","A","D","G","B","E"])"},
      {{"--instrument", "guitar8", "Major"}, R"(["F#","B","E","A","D","G","B","E"])"},
      {{"--instrument", "mandolin", "Major"}, R"(["G","D","A","E"])"},
      {{"--instrument", "banjo", "Major"}, R"(["G","D","G","B","D"])"},
      {{"-t", "B E A D G", "--left-handed", "Major"}, R"(["B","E","A","D","G"])"},
      {{"-t", "F# B E A D G B E", "--frets", "3-9", "Major"}, R"(["F#","B","E","A","D","G","B","E"])"},
  };
  for (const auto& c : cases) {
    const nlohmann::json json = Json(c.arguments);
    const nlohmann::json strings = Strings(c.lowestFirst);
    EXPECT_EQ(json["tuning"]["strings"], strings) << c.arguments[1];
    int highest = 0;
    // Numbering starts at 1 on the highest string, so the largest number found belongs to the
    // lowest string, 4 on a bass and 8 on guitar8. Matching the count also shows that the lowest
    // string holds at least one position.
    for (const auto& p : json["positions"]) highest = std::max(highest, p["string"].get<int>());
    EXPECT_EQ(highest, static_cast<int>(strings.size())) << c.arguments[1];
    std::vector<std::string> text = c.arguments;
    text.insert(text.begin(), {"-f", "text"});
    EXPECT_EQ(TextLabels(Shipped(text).out).size(), strings.size()) << c.arguments[1];
  }
  const std::vector<std::string> bass =
      Lines(Shipped({"--instrument", "bass", "-k", "E", "Minor pentatonic"}).out);
  // Cells after the double bar are frets 1 to 12. On the G string E minor pentatonic gives G open,
  // A at 2, B at 4, D at 7, E at 9 and G at 12, with the root E in brackets. Four strings fill
  // rows 2 to 5.
  EXPECT_EQ(bass[2], "  G -G--||----|-A--|----|-B--|----|----|-D--|----|(E)-|----|----|-G--|");
  EXPECT_EQ(bass[5], "  E (E)-||----|----|-G--|----|-A--|----|-B--|----|----|-D--|----|(E)-|");
  // The typed tuning is the bass's own, and the pair is still refused: the two options conflict
  // whatever notes they hold.
  const PrintRun both = Shipped({"--instrument", "bass", "-t", "E A D G", "Major"});
  EXPECT_EQ(both.err, "fretolux-print: --instrument and --tuning do not go together\n");
  const PrintRun bad = Shipped({"--instrument", "lute", "Major"});
  EXPECT_EQ(bad.err,
            "fretolux-print: bad --instrument \"lute\": use guitar, bass, bass5, ukulele, guitar7, guitar8, "
            "mandolin or banjo\n");
  EXPECT_EQ(bad.status, PRINT_USAGE_STATUS);
}

// A name may arrive as several arguments, as "Natural" "minor" does, and case is ignored in words
// such as "ionian". An exact item keeps its own name: "Ionian #5" must not shrink to Ionian and so
// to Major.
TEST(PrintFaults, NamesPlayersUse) {
  const struct {
    std::vector<std::string> typed;
    const char* item;
  } cases[] = {
      {{"Ionian"}, "Major"},
      {{"ionian"}, "Major"},
      {{"Ionian #5"}, "Ionian #5"},
      {{"Aeolian"}, "Minor (Aeolian)"},
      {{"Natural", "minor"}, "Minor (Aeolian)"},
      {{"Super", "Locrian"}, "Altered (Super Loc.)"},
      {{"Spanish Phrygian"}, "Phrygian dominant"},
      {{"Phrygian", "dominant"}, "Phrygian dominant"},
      {{"Jazz minor"}, "Melodic minor"},
      {{"m7"}, "Minor 7th"},
      {{"M7"}, "Major 7th"},
      {{"maj7"}, "Major 7th"},
      {{"7"}, "Dominant 7th"},
      {{"7#9"}, "Dominant 7th #9"},
      {{"7\u266F9"}, "Dominant 7th #9"},
      {{"dim7"}, "Diminished 7th"},
      {{"m7b5"}, "Half-dim 7th (m7b5)"},
      {{"sus4"}, "Sus4"},
      {{"13"}, "Dominant 13th"},
      {{"Blues"}, "Minor blues"},
      {{"7alt"}, "Altered (Super Loc.)"},
      {{"Half-whole"}, "Diminished H-W"},
      {{"Whole-half"}, "Diminished W-H"},
      {{"whole-tone"}, "Whole tone"},
      {{"Mixolydian b13"}, "Mixolydian b6"},
      {{"Locrian natural 2"}, "Locrian #2"},
      {{"Dominant bebop"}, "Bebop dominant"},
      {{"Ukrainian dorian"}, "Dorian #4"},
  };
  // If a lookup fails, Json returns null and its "item" is null too, so the comparison fails for
  // that name and the loop goes on to the others.
  for (const auto& c : cases) EXPECT_EQ(Json(c.typed)["item"], c.item) << c.typed.front();
  // A word that stands for several items is refused with them.
  const PrintRun pentatonic = Shipped({"Pentatonic"});
  // Searching backwards from position 0 tests for a prefix. The first two suggestions and their
  // order are fixed, while whatever follows them may change with the library.
  EXPECT_EQ(pentatonic.err.rfind("fretolux-print: no scale or arpeggio named \"Pentatonic\"; closest: Major "
                                 "pentatonic, Minor pentatonic",
                                 0),
            0u)
      << pentatonic.err;
  EXPECT_EQ(pentatonic.status, PRINT_USAGE_STATUS);
  // A chord symbol is read as written: M7 and m7 are two chords.
  EXPECT_NE(Json({"m7"})["item"], Json({"M7"})["item"]);
}

// The separator is added once something has been written, so there is no leading blank, and an
// empty or null list gives an empty string.
std::string Joined(const nlohmann::json& words) {
  std::string out;
  for (const auto& word : words) out += (out.empty() ? "" : " ") + word.get<std::string>();
  return out;
}

// The formula of an item as the books write it, the same in every key; the
// names follow the key, each on its label's letter.
TEST(PrintFaults, OneFormulaPerItemInEveryKey) {
  // Repeating an item in several keys shows that the intervals stay while the notes move: b4 is Fb
  // in C, Cb in G and Eb in B. Two rows need care: #5 in F# is expected as D, not C##, and the #9
  // of the seventh chord stands second, in order of pitch.
  const struct {
    std::vector<std::string> arguments;
    const char* notes;
    const char* intervals;
  } cases[] = {
      {{"-k", "C", "Minor blues"}, "C Eb F Gb G Bb", "1 b3 4 b5 5 b7"},
      {{"-k", "Eb", "Minor blues"}, "Eb Gb Ab A Bb Db", "1 b3 4 b5 5 b7"},
      {{"-k", "A", "Minor blues"}, "A C D Eb E G", "1 b3 4 b5 5 b7"},
      {{"-k", "C", "Chromatic"}, "C Db D Eb E F F# G Ab A Bb B", "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
      {{"-k", "E", "Chromatic"}, "E F F# G G# A A# B C C# D D#", "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
      {{"-k", "C", "Altered"}, "C Db Eb Fb Gb Ab Bb", "1 b2 b3 b4 b5 b6 b7"},
      {{"-k", "G", "Altered"}, "G Ab Bb Cb Db Eb F", "1 b2 b3 b4 b5 b6 b7"},
      {{"-k", "C", "Augmented"}, "C D# E G Ab B", "1 #2 3 5 b6 7"},
      {{"-k", "C", "Tritone"}, "C Db E F# G Bb", "1 b2 3 #4 5 b7"},
      {{"-k", "C", "Diminished H-W"}, "C Db Eb E F# G A Bb", "1 b2 b3 3 #4 5 6 b7"},
      {{"-k", "C", "Ultralocrian"}, "C Db Eb Fb Gb Ab Bbb", "1 b2 b3 b4 b5 b6 bb7"},
      {{"-k", "C", "Bebop major"}, "C D E F G G# A B", "1 2 3 4 5 #5 6 7"},
      {{"-k", "F#", "Bebop major"}, "F# G# A# B C# D D# E#", "1 2 3 4 5 #5 6 7"},
      {{"-k", "B", "Altered"}, "B C D Eb F G A", "1 b2 b3 b4 b5 b6 b7"},
      {{"-k", "C", "-a", "Dominant 7th #9"}, "C D# E G Bb", "1 #9 3 5 b7"},
  };
  for (const auto& c : cases) {
    const nlohmann::json json = Json(c.arguments);
    EXPECT_EQ(Joined(json["notes"]), c.notes) << c.arguments.back() << " in " << c.arguments[1];
    EXPECT_EQ(Joined(json["intervals"]), c.intervals) << c.arguments.back() << " in " << c.arguments[1];
  }
}

// A user's own item has only its semitones: the engine's rule spells it,
// even beside a shipped item of those notes; a copy of a shipped item keeps
// the shipped text's spelling.
TEST(PrintFaults, AUsersOwnItemIsSpelledByTheEngine) {
  // This folder becomes the current directory, and no run below names a library, so its scales are
  // the ones read. It must stay alive until the last run.
  LibraryDirectory folder;
  // Codes count semitones from 1 for the root, so 2 is b2, 4 is b3 and 5, four semitones up, is
  // the b4 of this scale.
  const std::vector<IntervalCode> altered = {1, 2, 4, 5, 7, 9, 11};
  // The four items separate name from notes: a new name with shipped notes, a shipped name with
  // its own notes, a shipped name with other notes, and those other notes under an unknown name as
  // the control.
  folder.WriteScales({MakeItem("My altered", altered), MakeItem("Altered (Super Loc.)", altered),
                      MakeItem("Augmented", {1, 4, 5, 8, 9}), MakeItem("Other", {1, 4, 5, 8, 9})});
  CommandEnvironment environment;
  environment.shippedLibrary = kShipped;
  const auto intervals = [&](const char* name) {
    const PrintRun run = RunPrintWith({"-f", "json", name}, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    return Joined(nlohmann::json::parse(run.out)["intervals"]);
  };
  EXPECT_EQ(intervals("My altered"), "1 b2 b3 b4 b5 b6 b7");
  EXPECT_EQ(intervals("Altered (Super Loc.)"), "1 b2 b3 b4 b5 b6 b7");
  // The shipped Augmented is 1 #2 3 5 b6 7: this one of the same name has
  // other notes, and the engine's spelling of them.
  EXPECT_EQ(intervals("Augmented"), intervals("Other"));
  // Equality with "Other" alone would also hold if both were spelled with #2, so the start of the
  // shipped formula is ruled out separately.
  EXPECT_NE(intervals("Augmented").substr(0, 4), "1 #2");
}

// A label such as #11 widens the whole diagram's cells from four characters to five, so that the
// bars stay in line; a narrow label in the same row is padded with dashes to match.
TEST(PrintFaults, ThreeCharacterLabelsFitTheirMarkers) {
  const PrintRun text = Shipped({"--width", "0", "-a", "-k", "C", "-l", "intervals", "Dominant 13th #11"});
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> lines = Lines(text.out);
  // On the high E string in C the labels are 3 open, #11 at fret 2, 5 at 3, 13 at 5, b7 at 6, the
  // root in brackets at 8, 9 at 10 and 3 again at 12.
  EXPECT_EQ(lines[2], "  E -3---||-----|-#11-|-5---|-----|-13--|-b7--|-----|(1)--|-----|-9---|-----|-3---|");
  for (std::size_t row = 2; row < 8; ++row) EXPECT_EQ(lines[row].size(), lines[2].size()) << lines[row];
  // Ab Phrygian has Bbb as its second note, the pitch of the open A string, so frets 0 to 3 are
  // enough to show a note name of three characters.
  const PrintRun flat = Shipped({"-k", "Ab", "Phrygian", "--frets", "0-3"});
  EXPECT_NE(flat.out.find("-Bbb-"), std::string::npos) << flat.out;
  // In SVG a label of three characters is fitted inside its marker.
  const PrintRun svg = Shipped({"-f", "svg", "-a", "-l", "intervals", "Dominant 13th #11"});
  const std::string marker = "<text x=";
  std::size_t longLabels = 0;
  for (std::size_t at = svg.out.find("#11</text>"); at != std::string::npos;
       at = svg.out.find("#11</text>", at + 1)) {
    // The search finds the label's text first and then goes back to the tag that opens it, so the
    // attribute checked belongs to this label and not to a neighbour.
    const std::size_t start = svg.out.rfind(marker, at);
    EXPECT_NE(svg.out.substr(start, at - start).find("textLength=\"17\""), std::string::npos)
        << svg.out.substr(start, at - start);
    ++longLabels;
  }
  // Without this count the loop would pass when no #11 was drawn.
  EXPECT_GT(longLabels, 0u);
}

// The first match in the whole picture is read, so the name has to occur first in the tag that is
// meant. A missing attribute gives -1, which fails the width check below, and std::stod ignores a
// unit after the number.
double Attribute(const std::string& svg, const std::string& name) {
  const std::size_t at = svg.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(svg.substr(at + name.size() + 2));
}

std::vector<std::string> TitleLines(const std::string& svg) {
  std::vector<std::string> lines;
  // The class is left open after "title", unlike in SvgLabels, so that a title line with a further
  // class name is collected too.
  const std::string open = "<text class=\"title";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t start = svg.find('>', at) + 1;
    lines.push_back(svg.substr(start, svg.find('<', start) - start));
  }
  return lines;
}

// Every line of the title fits the picture at 0.6 em a character, more than
// a sans-serif face's average letter: a narrow neck takes the title smaller
// (12 px) on several lines, a title that fits keeps one line of 15 px.
TEST(PrintFaults, TheSvgTitleIsNeverClipped) {
  const struct {
    std::vector<std::string> arguments;
    bool wraps;
  } cases[] = {
      {{"--frets", "0-2", "-k", "C#", "Chromatic"}, true},
      {{"--frets", "5-6", "-a", "Dominant 13th #11"}, true},
      {{"--frets", "0-12", "Dorian"}, false},
      {{"--frets", "3-5", "-t", "F# B E A D G B E", "Major"}, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> svg = c.arguments;
    svg.insert(svg.begin(), {"-f", "svg"});
    const PrintRun run = Shipped(svg);
    // The first line of the text output serves as the reference title: the svg lines joined with
    // blanks must give it back, so wrapping may neither lose nor split a word.
    const std::string title = Lines(Shipped(c.arguments).out).front();
    const std::vector<std::string> lines = TitleLines(run.out);
    EXPECT_EQ(lines.size() > 1, c.wraps) << title;
    const double size = c.wraps ? 12 : 15;
    std::string joined;
    for (const std::string& line : lines) {
      joined += (joined.empty() ? "" : " ") + line;
      // At 12 px a character counts 7.2 px, so a line of 40 needs 28 + 288 = 316 px of picture; at
      // 15 px it would need 388.
      EXPECT_LE(28 + 0.6 * size * static_cast<double>(line.size()), Attribute(run.out, "width")) << line;
    }
    EXPECT_EQ(joined, title);
  }
}

// Width is counted in bytes, which equals columns only for ASCII text without escapes, so coloured
// output must be stripped first.
std::size_t Widest(const std::string& text) {
  std::size_t widest = 0;
  for (const std::string& line : Lines(text)) widest = std::max(widest, line.size());
  return widest;
}

// Each run of frets has a row of fret numbers: digits and blanks only.
bool IsFretNumberRow(const std::string& line) {
  // A digit is required, so blank lines do not count as rows of fret numbers.
  return line.find_first_of("0123456789") != std::string::npos &&
         line.find_first_not_of(" 0123456789") == std::string::npos;
}

TEST(PrintFaults, TextFitsTheTerminalOrEightyColumns) {
  CommandEnvironment terminal;
  terminal.outputIsTerminal = true;
  terminal.terminalColumns = 60;
  // A row of four-character cells takes 10 columns and 5 more a fret: frets 0 to 12 need 70, one
  // run in 80 columns but two in 60. Labels of three characters take 11 and 6 a fret, hence three
  // runs for 24 frets. A limit of 0 means none.
  const struct {
    std::vector<std::string> arguments;
    CommandEnvironment environment;
    std::size_t most;
    std::size_t runs;  // runs of frets stacked
  } cases[] = {
      {{"--frets", "0-24", "Major"}, {}, 80, 2},
      {{"--frets", "0-12", "Major"}, {}, 80, 1},
      {{"--frets", "0-24", "--width", "200", "Major"}, {}, 200, 1},
      {{"--frets", "0-24", "--width", "0", "Major"}, {}, 0, 1},
      {{"--frets", "0-24", "--width", "30", "Major"}, {}, 30, 5},
      {{"--frets", "0-12", "-f", "ansi", "Major"}, terminal, 60, 2},
      {{"--frets", "0-24", "-l", "intervals", "-a", "Dominant 13th #11"}, {}, 80, 3},
  };
  for (const auto& c : cases) {
    const PrintRun run = Shipped(c.arguments, c.environment);
    ASSERT_EQ(run.status, 0) << run.err;
    // Escapes take no columns.
    std::string shown;
    for (std::size_t at = 0; at < run.out.size(); ++at) {
      if (run.out[at] == '\x1b') {
        // Colour escapes end in m. The index is left on that letter and the loop's own step moves
        // past it.
        at = run.out.find('m', at);
        continue;
      }
      shown += run.out[at];
    }
    if (c.most > 0) {
      EXPECT_LE(Widest(shown), c.most) << c.arguments[1] << "\n" << shown;
    }
    std::size_t runs = 0;
    for (const std::string& line : Lines(shown))
      if (IsFretNumberRow(line)) ++runs;
    EXPECT_EQ(runs, c.runs) << c.arguments[1] << "\n" << shown;
  }
  const PrintRun bad = Shipped({"--width", "wide", "Major"});
  EXPECT_EQ(bad.err, "fretolux-print: bad --width \"wide\": use a number of columns, 0 for no limit\n");
}

// The table fixes the precedence. An explicit always or never beats the format, NO_COLOR and a
// dumb terminal; next, -f ansi colours anywhere and -f text nowhere; with neither, or with auto
// and no format, colour needs a terminal that is not dumb, and NO_COLOR turns it off.
TEST(PrintFaults, ColourOnlyWhereAskedOrOnATerminal) {
  CommandEnvironment terminal;
  terminal.outputIsTerminal = true;
  CommandEnvironment noColour = terminal;
  noColour.noColor = true;
  CommandEnvironment dumb = terminal;
  dumb.dumbTerminal = true;
  const struct {
    std::vector<std::string> arguments;
    CommandEnvironment environment;
    bool colour;
  } cases[] = {
      {{"Major"}, terminal, true},
      {{"Major"}, {}, false},
      {{"Major"}, noColour, false},
      {{"--color", "always", "Major"}, {}, true},
      {{"--color", "always", "Major"}, noColour, true},
      {{"--color", "never", "Major"}, terminal, false},
      {{"--color", "auto", "Major"}, terminal, true},
      {{"Major"}, dumb, false},
      {{"--color", "auto", "Major"}, dumb, false},
      {{"--color", "always", "Major"}, dumb, true},
      {{"-f", "ansi", "Major"}, dumb, true},
      {{"-f", "text", "Major"}, terminal, false},
      {{"-f", "ansi", "Major"}, {}, true},
      {{"-f", "ansi", "Major"}, noColour, true},
      {{"-f", "ansi", "--color", "never", "Major"}, terminal, false},
      {{"-f", "text", "--color", "always", "Major"}, {}, true},
  };
  for (const auto& c : cases) {
    const PrintRun run = Shipped(c.arguments, c.environment);
    // One escape, bold red, stands for colour as a whole, so a renderer that stops using it needs
    // a new probe here.
    EXPECT_EQ(run.out.find("\x1b[1;31m") != std::string::npos, c.colour)
        << c.arguments.front() << " " << c.arguments.size() << " terminal " << c.environment.outputIsTerminal
        << " NO_COLOR " << c.environment.noColor << " TERM=dumb " << c.environment.dumbTerminal;
  }
  EXPECT_EQ(Shipped({"--color", "sometimes", "Major"}).err,
            "fretolux-print: bad --color \"sometimes\": use auto, always or never\n");
}

TEST(PrintFaults, SignsWhereverANoteIsTypedAndStrictFrets) {
  EXPECT_EQ(Lines(Shipped({"-k", "F\u266F", "Major"}).out).front(),
            "The notes of F# Major are F# G# A# B C# D# E#");
  EXPECT_EQ(Lines(Shipped({"-k", "B\u266D", "Major"}).out).front(),
            "The notes of Bb Major are Bb C D Eb F G A");
  EXPECT_EQ(Json({"-t", "D\u266F G\u266F C\u266F F\u266F A\u266F D\u266F", "Major"})["tuning"]["strings"][0],
            "D#");
  // Usual number conversions such as std::stoi accept leading zeros, a plus sign and a leading
  // blank, so these cases fail if the range is merely converted without checking its form.
  for (const char* frets : {"00-12", "0-012", "05-7", "0-07", "+1-5", " 1-5"}) {
    const PrintRun run = Shipped({"--frets", frets, "Major"});
    EXPECT_EQ(run.status, PRINT_USAGE_STATUS) << frets;
    // The fixed part of the message up to the quote is 29 characters; the thirtieth is the first
    // one typed. For " 1-5" that is a blank, which shows that the input is quoted untrimmed.
    EXPECT_EQ(run.err.substr(0, 30), "fretolux-print: bad --frets \"" + std::string(frets).substr(0, 1))
        << frets;
  }
  // Strictness must not reach too far: a lone 0, the zero inside 10 and a range of two
  // neighbouring frets remain valid.
  for (const char* frets : {"0-12", "0-1", "9-10", "10-24"})
    EXPECT_EQ(Shipped({"--frets", frets, "Major"}).status, 0) << frets;
}

}  // namespace
