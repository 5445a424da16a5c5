/*
 * Runs the identify command inside the test process, through RunIdentify with a made-up argument
 * list, an environment and two string streams, then compares the status, standard output and
 * standard error. Json pins the library to the one the build names, expects status 0 and an empty
 * error stream, and parses the result; FirstChord narrows that to the top chord's name. Cases
 * about error messages, text layout or the choice of a library call Identify directly, because
 * they need the error stream or an environment of their own. The case of a failing standard output
 * builds its own argument list, since Identify's string streams accept what is written.
 */
#include "commands/identify/identify_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tests/support/library_directory.h"

namespace {

// The path comes from the build as a macro. Expected messages are put together from this same
// string, so they match wherever the source tree lies.
const std::string kShipped = FRETOLUX_LIBRARY_DIR;

// Holds what one run left behind, copied out of the streams so that it outlives them. The status
// starts at -1, which no case here expects, so a status that was not set cannot pass for a result.
struct IdentifyRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Takes the arguments by value because it puts the program's name in front of them. The default
// environment names no folder, so a case that depends on one has to fill it in or pass -L.
IdentifyRun Identify(std::vector<std::string> arguments, CommandEnvironment environment = {}) {
  // The insertion has to come before the pointers are taken: it moves the strings, and a short
  // string keeps its characters inside itself, so an earlier c_str() would dangle. The vector
  // stays unchanged until RunIdentify returns.
  arguments.insert(arguments.begin(), "fretolux-identify");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out, err;
  IdentifyRun run;
  run.status = RunIdentify(static_cast<int>(argv.size()), argv.data(), environment, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Puts -L and -f in front of the caller's arguments, so a case lists just what it is about. The
// checks are EXPECT because ASSERT needs a function returning void; after a failed run the parse
// still goes ahead, and throws if the output is no JSON.
nlohmann::json Json(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-L", kShipped, "-f", "json"});
  const IdentifyRun run = Identify(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return nlohmann::json::parse(run.out);
}

// Returns a placeholder when no chord was named, so that the comparison fails with a readable
// value instead of indexing an empty array.
std::string FirstChord(std::vector<std::string> arguments) {
  const nlohmann::json json = Json(std::move(arguments));
  return json["chords"].empty() ? "(none)" : json["chords"][0]["name"].get<std::string>();
}

// The open chords of a guitar book, each with the name it prints over it.
TEST(IdentifyCommand, ShapesInTheirTuningsAreTheChordsTheBooksName) {
  // Each shape runs from the lowest string to the highest. In standard tuning x32010 is a muted E,
  // then A+3 = C, D+2 = E, open G, B+1 = C and open E: C, E and G over a C, hence plain C. When
  // the lowest sounding note is not the root, the name gets a slash, as in C/G for 0230 on a
  // mandolin.
  const struct {
    // One character per string does while the frets have one digit; from 10 up they are parted, as
    // in x-10-12-12-12-10, which gives G D G B D. Spaces and commas part them as well.
    const char* shape;
    const char* tuning;  // empty: the library's first, standard tuning
    const char* name;
  } cases[] = {
      {"x32010", "", "C"},
      {"022100", "", "E"},
      {"x02210", "", "Am"},
      {"xx0232", "", "D"},
      {"320003", "", "G"},
      {"x02010", "", "Am7"},
      {"x-10-12-12-12-10", "", "G"},
      {"x 3 2 0 1 0", "", "C"},
      {"x,3,5,5,5,3", "", "C"},
      {"000232", "Drop D", "D"},
      // Open G's open strings: the low D is the fifth in the bass.
      {"000000", "Open G", "G/D"},
      {"555555", "open g", "C/G"},
      {"000000", "DADGAD", "Dsus4"},
      {"000000", "D G D G B D", "G/D"},
      {"xx32010", "B E A D G B E", "C"},
      // A mandolin, tuned in fifths from G.
      {"0230", "G D A E", "C/G"},
      // Power chords: a root and its fifth, and with the octave.
      {"022xxx", "", "E5"},
      {"x355xx", "", "C5"},
      {"133xxx", "", "F5"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--frets", c.shape};
    // An empty tuning adds no -t at all, so these rows test the command's default and not a tuning
    // with an empty name.
    if (*c.tuning != '\0') arguments.insert(arguments.end(), {"-t", c.tuning});
    EXPECT_EQ(FirstChord(arguments), c.name) << c.shape << " in " << c.tuning;
    // The same shape typed where the notes go: the shape is meant.
    std::vector<std::string> asNotes = {c.shape};
    if (*c.tuning != '\0') asNotes.insert(asNotes.end(), {"-t", c.tuning});
    EXPECT_EQ(FirstChord(asNotes), c.name) << c.shape << " typed as notes";
  }
}

TEST(IdentifyCommand, JsonGivesEachNameWithItsNotesDegreesAndInversion) {
  // The first note given is the bass, hence C7/E and the first inversion. Notes and degrees keep
  // the order of playing and not that of the chord: E is the 3, G the 5, Bb the b7 and C the 1.
  const nlohmann::json json = Json({"E", "G", "Bb", "C"});
  EXPECT_EQ(json["notes"], nlohmann::json({"E", "G", "Bb", "C"}));
  EXPECT_EQ(json["bass"], "E");
  const nlohmann::json& chord = json["chords"].at(0);
  EXPECT_EQ(chord["name"], "C7/E");
  EXPECT_EQ(chord["root"], "C");
  EXPECT_EQ(chord["bass"], "E");
  EXPECT_EQ(chord["quality"], "dominant seventh");
  EXPECT_EQ(chord["notes"], nlohmann::json({"E", "G", "Bb", "C"}));
  EXPECT_EQ(chord["degrees"], nlohmann::json({"3", "5", "b7", "1"}));
  EXPECT_EQ(chord["inversion"], "first inversion");
  // The smallest item that holds the notes comes first. The C dominant arpeggio has just these
  // four, so nothing is left for "extra", and its key is the root C although E is in the bass.
  const nlohmann::json& first = json["items"].at(0);
  EXPECT_EQ(first["name"], "Dominant 7th");
  EXPECT_EQ(first["kind"], "arpeggio");
  EXPECT_EQ(first["key"], "C");
  EXPECT_EQ(first["extra"], nlohmann::json::array());
}

// Key and name must match on the same item, since one scale name turns up under several keys.
bool Lists(const nlohmann::json& items, const std::string& key, const std::string& name) {
  for (const nlohmann::json& item : items)
    if (item["key"] == key && item["name"] == name) return true;
  return false;
}

// C7's notes lie in C Mixolydian (the fifth mode of F major) and in F major,
// not in C major, which has B and no Bb.
TEST(IdentifyCommand, TheScalesThatFitCSeventhAreItsMixolydianAndItsParent) {
  // Limit 0 lifts the cut. Without it a missing C Major could mean that the list was shortened,
  // and the EXPECT_FALSE below would prove nothing.
  const nlohmann::json items = Json({"--limit", "0", "C", "E", "G", "Bb"})["items"];
  EXPECT_TRUE(Lists(items, "C", "Mixolydian"));
  EXPECT_TRUE(Lists(items, "F", "Major"));
  EXPECT_TRUE(Lists(items, "G", "Dorian"));
  EXPECT_FALSE(Lists(items, "C", "Major"));
  // The loop checks nothing if F Major is not listed; the Lists call for it above is what makes
  // its presence certain.
  for (const nlohmann::json& item : items)
    if (item["key"] == "F" && item["name"] == "Major") {
      EXPECT_EQ(item["notes"], nlohmann::json({"F", "G", "A", "Bb", "C", "D", "E"}));
      // "extra" holds the scale's notes that were not played, in the scale's order: F G A Bb C D E
      // without C, E, G and Bb leaves F, A and D.
      EXPECT_EQ(item["extra"], nlohmann::json({"F", "A", "D"}));
    }
}

TEST(IdentifyCommand, TwoNotesNameTheirInterval) {
  // The spelling decides the interval's name, not the distance alone: C to D# spans three half
  // steps like C to Eb, but covers two letters, so it is a second, and an augmented one.
  const nlohmann::json json = Json({"C", "E"});
  EXPECT_EQ(json["interval"], "major third");
  EXPECT_TRUE(json["chords"].empty());
  EXPECT_EQ(Json({"C", "D#"})["interval"], "augmented second");
  const IdentifyRun text = Identify({"-L", kShipped, "C", "E"});
  EXPECT_NE(text.out.find("Interval: C up to E, a major third\n"), std::string::npos) << text.out;
  // A perfect fifth is an interval and a power chord.
  const nlohmann::json fifth = Json({"E", "B"});
  EXPECT_EQ(fifth["interval"], "perfect fifth");
  EXPECT_EQ(fifth["chords"].at(0)["name"], "E5");
}

// A pianist's or a jazz guitarist's voicing leaves the root to the bass
// player: asked for, the notes are read so too, after the played roots.
TEST(IdentifyCommand, RootlessVoicingsAreReadWhenAsked) {
  // Counted from a C that nobody plays, Bb is 10 half steps up (b7), E is 4 (3), A is 9 (13) and D
  // is 2 (9), which together read as C13.
  const nlohmann::json rootless = Json({"--rootless", "Bb", "E", "A", "D"});
  ASSERT_FALSE(rootless["chords"].empty());
  EXPECT_EQ(rootless["chords"][0]["name"], "C13");
  EXPECT_EQ(rootless["chords"][0]["rootless"], true);
  EXPECT_EQ(rootless["chords"][0]["notes"], nlohmann::json::array({"Bb", "E", "A", "D"}));
  EXPECT_EQ(rootless["chords"][0]["degrees"], nlohmann::json::array({"b7", "3", "13", "9"}));
  // Without it, no chord is named on a note not played.
  const nlohmann::json played = Json({"Bb", "E", "A", "D"});
  for (const auto& chord : played["chords"]) EXPECT_EQ(chord["rootless"], false);
  // A chord with its root played keeps it first: F A C E is Fmaj7, then Dm9.
  const nlohmann::json major7 = Json({"--rootless", "F", "A", "C", "E"});
  // The reading with a played root has to stay in front when --rootless adds others. Over an
  // unplayed D the same notes are F = b3, A = 5, C = b7 and E = 9, hence Dm9 in second place.
  EXPECT_EQ(major7["chords"][0]["name"], "Fmaj7");
  EXPECT_EQ(major7["chords"][1]["name"], "Dm9");
  // B F A D is Bm7b5, and also the 3 b7 9 5 of G: G9 without its root.
  const nlohmann::json both = Json({"--rootless", "B", "F", "A", "D"});
  EXPECT_EQ(both["chords"][0]["name"], "Bm7b5");
  EXPECT_EQ(both["chords"][1]["name"], "G9");
}

TEST(IdentifyCommand, NotesThatNoRootMakesAChordSaySo) {
  // Finding no chord is an answer and not an error: the status is 0, and the scales that hold the
  // notes are still listed.
  const IdentifyRun run = Identify({"-L", kShipped, "C", "Db", "D"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nChords: none; no note is a root that makes them a chord built in thirds.\n"),
            std::string::npos)
      << run.out;
  // The blues scale has its flat fifth beside the fourth and the fifth; the
  // columns' widths left out.
  std::string squeezed;
  // A space is dropped when the last character kept is a space too, so each run shrinks to one and
  // the two-space indent becomes the single space after the newline in the text sought. Newlines
  // stay, which ties the match to one whole row.
  for (char c : run.out)
    if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
  // The row ends with the notes that were not played: G Bb C Db D F without C, Db and D leaves G,
  // Bb and F.
  EXPECT_NE(squeezed.find("\n G Minor blues G Bb C Db D F + G Bb F\n"), std::string::npos) << run.out;
}

TEST(IdentifyCommand, NotesComeInAnyCaseWithCommasAndTheSignsAUserPastes) {
  // One argument may hold several notes, parted by commas or spaces, and the letters may be small.
  // The escapes in the next two lines are the flat and sharp signs, which come out as b and # in
  // the names.
  EXPECT_EQ(FirstChord({"c,e,g"}), "C");
  EXPECT_EQ(FirstChord({"C E\u266D G"}), "Cm");
  EXPECT_EQ(FirstChord({"f\u266F", "a\u266F", "c\u266F"}), "F#");
  // With its bass counted, E G C would be C/E in first inversion. --no-bass takes the order out of
  // the reading, so the name is plain C and the inversion is null.
  EXPECT_EQ(FirstChord({"--no-bass", "E", "G", "C"}), "C");
  EXPECT_EQ(Json({"--no-bass", "E", "G", "C"})["chords"][0]["inversion"], nullptr);
}

TEST(IdentifyCommand, TheLimitCutsBothListsAndTheTextSaysHowManyMore) {
  // These four notes divide the octave into equal steps of three half steps, so each of them is
  // the root of a diminished seventh. That makes four names: a limit of 2 shows two and reports
  // two more.
  const nlohmann::json json = Json({"--limit", "2", "C", "Eb", "Gb", "A"});
  EXPECT_EQ(json["chords"].size(), 2u);
  // Two arpeggios and two scales.
  EXPECT_EQ(json["items"].size(), 4u);
  const IdentifyRun text = Identify({"-L", kShipped, "--limit", "2", "C", "Eb", "Gb", "A"});
  EXPECT_NE(text.out.find("  ... and 2 more names (--limit 0 shows all)\n"), std::string::npos) << text.out;
}

TEST(IdentifyCommand, TheTextShowsTheNamesInColumns) {
  // A limit of 3 leaves one of the four names over, hence "and 1 more". The typed A comes back as
  // Bbb in the first row because the degree there is bb7, a seventh above C, and sevenths above C
  // are written with the letter B.
  const IdentifyRun run = Identify({"-L", kShipped, "--limit", "3", "C", "Eb", "Gb", "A"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string expected =
      "Notes: C Eb Gb Bbb, C in the bass\n"
      "\n"
      "Chords, most likely first:\n"
      "  Cdim7     C Eb Gb Bbb  1 b3 b5 bb7\n"
      "  D#dim7/C  C D# F# A    bb7 1 b3 b5  third inversion\n"
      "  F#dim7/C  C Eb F# A    b5 bb7 1 b3  second inversion\n"
      "  ... and 1 more names (--limit 0 shows all)\n"
      "\n"
      "Arpeggios that hold every note, smallest first:\n"
      "  C Diminished 7th   C Eb Gb Bbb\n"
      "  D# Diminished 7th  D# F# A C\n"
      "  F# Diminished 7th  F# A C Eb\n"
      "  ... and ";
  // The expected text stops right after "... and ", so the number of further arpeggios, which
  // depends on what the library holds, is left open.
  EXPECT_EQ(run.out.substr(0, expected.size()), expected);
}

TEST(IdentifyCommand, BadInputIsOneLineAndStatusTwo) {
  // Each row holds the arguments that follow -L and the whole of standard error with its one
  // newline. Comparing the full text also shows that nothing else, such as a second message, was
  // printed.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"C", "H", "G"},
       "fretolux-identify: bad note \"H\": use a letter A to G, then up to two # or b (or the "
       "sharp and flat signs), such as C, F#, Bb\n"},
      {{"x", "3", "2", "0", "1", "0"},
       "fretolux-identify: bad note \"x\": a fret shape is one word, such as x32010 or --frets x32010\n"},
      {{"--frets", "x3201"},
       "fretolux-identify: bad --frets \"x3201\": 5 strings, but the tuning Standard has 6\n"},
      {{"--frets", "x-3-25-0-1-0"}, "fretolux-identify: bad --frets \"x-3-25-0-1-0\": fret 25 is above 24\n"},
      {{"--frets", "xxxxxx"},
       "fretolux-identify: bad --frets \"xxxxxx\": every string is muted, so no note sounds\n"},
      {{"--frets", "x32o10"},
       "fretolux-identify: bad --frets \"x32o10\": \"o\" is no fret: use 0 to 24 or x, and "
       "part the frets with '-' where one is above 9\n"},
      {{}, "fretolux-identify: no notes: give NOTES or --frets SHAPE (see fretolux-identify --help)\n"},
      {{",", ","},
       "fretolux-identify: no notes: give NOTES or --frets SHAPE (see fretolux-identify --help)\n"},
      {{"C", "--frets", "x32010"},
       "fretolux-identify: NOTES and --frets do not go together: give one of them\n"},
      {{"--frets", "x32010", "-t", "Nonesuch"},
       "fretolux-identify: no tuning \"Nonesuch\": give a tuning of the library or 4 to 8 notes, lowest "
       "string first, such as \"D A D G A D\"\n"},
      {{"-f", "xml", "C"}, "fretolux-identify: bad --format \"xml\": use text or json\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    // A valid library is named in every row, so the error reported comes from the row's arguments
    // and not from a missing folder.
    arguments.insert(arguments.begin(), {"-L", kShipped});
    const IdentifyRun run = Identify(arguments);
    EXPECT_EQ(run.status, IDENTIFY_USAGE_STATUS);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
  // This message has a form of its own: the option and the parser's words, then the pointer to
  // --help.
  const IdentifyRun limit = Identify({"-L", kShipped, "--limit", "-1", "C", "E", "G"});
  EXPECT_EQ(limit.status, IDENTIFY_USAGE_STATUS);
  EXPECT_EQ(
      limit.err,
      "fretolux-identify: --limit: Value -1 not in range 0 to 2147483647 (see fretolux-identify --help)\n");
  // What the user typed comes back cut, however long.
  const std::string huge(100000, 'H');
  // Typed text is cut after 64 characters and gets three dots, so a word of 100000 letters still
  // leaves the message at one short line.
  const std::string cut = std::string(64, 'H') + "...";
  const IdentifyRun note = Identify({"-L", kShipped, "C", huge});
  const std::string noteStart = "fretolux-identify: bad note \"" + cut + "\": use a";
  EXPECT_EQ(note.err.substr(0, noteStart.size()), noteStart);
  const IdentifyRun option = Identify({"-L", kShipped, "--" + huge});
  // The option's two dashes count towards the 64 characters, which leaves room for 62 of the
  // letters.
  EXPECT_NE(option.err.find("--" + std::string(62, 'H') + "... (see"), std::string::npos) << option.err;
  EXPECT_LT(option.err.size(), 200u);
}

TEST(IdentifyCommand, AMissingLibraryIsStatusOneAndTheShippedOneStandsIn) {
  // A folder named with --library gets no substitute: the run fails with the file status and names
  // the three files it looked for.
  const IdentifyRun missing = Identify({"-L", "/nonexistent/library", "C", "E", "G"});
  EXPECT_EQ(missing.status, IDENTIFY_FILE_STATUS);
  EXPECT_EQ(
      missing.err,
      "fretolux-identify: no library in /nonexistent/library (--library): it needs scalefil, arpegfil and "
      "tuningfi\n");
  // A folder from the environment variable is treated more mildly than one from --library. The
  // shipped library stands in, the status is 0, and a line on standard error says so even without
  // --verbose, because a folder the user had named was passed over.
  CommandEnvironment shipped;
  shipped.libraryVariable = "/nonexistent/library";
  shipped.shippedLibrary = kShipped;
  const IdentifyRun fallback = Identify({"C", "E", "G"}, shipped);
  EXPECT_EQ(fallback.status, 0) << fallback.err;
  EXPECT_EQ(fallback.err, "fretolux-identify: reading the shipped library in " + kShipped +
                              ": no library in /nonexistent/library (FRETOLUX_LIBRARY)\n");
  // The first 33 characters reach into the word "Chords", enough to show that the answer follows
  // as usual.
  EXPECT_EQ(fallback.out.substr(0, 33), "Notes: C E G, C in the bass\n\nChor");
}

// Nothing named and no library here: the per-user one before the shipped
// one, with a line that says so; a named folder says nothing.
TEST(IdentifyCommand, ThePerUserLibraryComesBeforeTheShippedOne) {
  // The order of the two directories matters: the one made last has to be the current one, since
  // the messages below call the emptied folder "." and expect the other to be found through
  // userLibrary.
  LibraryDirectory user;
  // The steps count half steps from 1 for the root, so 1, 5 and 8 over C are C, E and G. The item
  // fits the notes exactly and comes first, and its name shows which library was read.
  user.WriteArpeggios({MakeItem("Mine", {1, 5, 8})});
  LibraryDirectory here;  // the current directory, emptied
  for (const char* name : {"scalefil", "arpegfil", "tuningfi"}) std::filesystem::remove(here.Path() / name);
  CommandEnvironment environment;
  environment.userLibrary = user.Path().string();
  environment.shippedLibrary = kShipped;
  EXPECT_EQ(Identify({"C", "E", "G"}, environment).err, "") << "the library expected, said only when asked";
  // The notice goes to standard error, so standard output remains JSON that parses even with
  // --verbose.
  const IdentifyRun run = Identify({"--verbose", "-f", "json", "C", "E", "G"}, environment);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "fretolux-identify: reading the per-user library in " + user.Path().string() +
                         ": no library in . (the current directory)\n");
  EXPECT_EQ(nlohmann::json::parse(run.out)["items"][0]["name"], "Mine");
  // With the per-user folder gone too, the shipped library is next, and the notice lists both
  // places that were passed over, in the order they were tried.
  environment.userLibrary = (here.Path() / "none").string();
  const IdentifyRun shipped = Identify({"-v", "C", "E", "G"}, environment);
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  EXPECT_EQ(shipped.err, "fretolux-identify: reading the shipped library in " + kShipped +
                             ": no library in . (the current directory) nor in the per-user folder " +
                             environment.userLibrary + "\n");
  EXPECT_EQ(Identify({"-L", user.Path().string(), "C", "E", "G"}, environment).err, "");
}

// Naming a chord needs no library: with none anywhere the chords are named,
// no item is listed, and one line says why; a folder named with --library
// is still the one meant.
TEST(IdentifyCommand, ChordsAreNamedWithNoLibraryAtAll) {
  LibraryDirectory here;  // the current directory, emptied
  for (const char* name : {"scalefil", "arpegfil", "tuningfi"}) std::filesystem::remove(here.Path() / name);
  // Leaves shippedLibrary at its default and points userLibrary at a folder that does not exist,
  // so each place the command looks in turns out empty.
  CommandEnvironment nowhere;
  nowhere.userLibrary = (here.Path() / "none").string();
  const std::string said =
      "fretolux-identify: no scales or arpeggios listed: no library in . (the current "
      "directory) nor in the per-user folder " +
      nowhere.userLibrary +
      ", and no shipped library installed; fretolux-seed copies one, or use --library DIR\n";
  // Both ways of giving the notes are run, because a fret shape also needs a tuning before it
  // becomes notes, and has to get the standard one with no tuning file to read.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"C", "E", "G"}, std::vector<std::string>{"--frets", "x32010"}}) {
    const IdentifyRun run = Identify(arguments, nowhere);
    EXPECT_EQ(run.status, 0) << arguments[0];
    EXPECT_EQ(run.err, said);
    EXPECT_NE(run.out.find("Chords, most likely first:\n  C  "), std::string::npos) << run.out;
    // The headings themselves must be missing: an empty list under "Arpeggios" would suggest that
    // the library was searched and nothing fitted.
    EXPECT_EQ(run.out.find("Arpeggios"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Scales"), std::string::npos) << run.out;
  }
  const IdentifyRun json = Identify({"-f", "json", "A", "C", "E"}, nowhere);
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, said);
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["chords"][0]["name"], "Am");
  EXPECT_TRUE(parsed["items"].empty());
  // The chord could be named here as well, but a folder given with -L and not found is an error,
  // whatever the question needs.
  EXPECT_EQ(Identify({"-L", (here.Path() / "none").string(), "C", "E", "G"}, nowhere).status,
            IDENTIFY_FILE_STATUS);
}

TEST(IdentifyCommand, HelpAndVersionGoToStandardOutput) {
  const IdentifyRun help = Identify({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--frets SHAPE"), std::string::npos) << help.out;
  const IdentifyRun version = Identify({"--version"});
  EXPECT_EQ(version.status, 0);
  const std::string prefix = "fretolux-identify ";
  // Stops the test if the output is too short. Past this point there is at least one character
  // after the prefix besides the last one, so the index into the version below is within the
  // string.
  ASSERT_GT(version.out.size(), prefix.size() + 1) << version.out;
  EXPECT_EQ(version.out.substr(0, prefix.size()), prefix);
  // The first character that is neither a digit nor a dot has to be the last one of the output, so
  // nothing like a suffix or a second line can follow the number.
  EXPECT_EQ(version.out.find_first_not_of("0123456789.", prefix.size()), version.out.size() - 1)
      << version.out;
  // The check before would let a version begin with a dot; this one asks for a digit.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.out[prefix.size()]))) << version.out;
}

// Standard output that takes nothing, as a full disk or a closed pipe does.
class RefusingBuffer : public std::streambuf {
 protected:
  // Single characters arrive here and blocks in xsputn, so both must refuse for the stream to
  // notice each kind of write. The inherited sync() still reports success, so a flush alone would
  // not show the failure.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(IdentifyCommand, OutputThatNeverArrivesIsOneLineAndStatusOne) {
  // Help, version and an ordinary answer are all tried, since text that never reached the user is
  // a failure even when the command did its work.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"--version"}, {"-L", kShipped, "C", "E", "G"}}) {
    SCOPED_TRACE(arguments.front());
    // The program's name goes into argv directly, so the pointers to the loop's arguments stay
    // valid for the whole call.
    std::vector<const char*> argv = {"fretolux-identify"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(RunIdentify(static_cast<int>(argv.size()), argv.data(), {}, out, err), IDENTIFY_FILE_STATUS);
    EXPECT_EQ(err.str(), "fretolux-identify: standard output: cannot write\n");
  }
}

}  // namespace

namespace {

// --voicings plays the chord first named elsewhere on the neck, by the
// engine of fretolux-chords: the open C first, the shape played left out.
TEST(IdentifyCommand, VoicingsPlayTheChordNamedElsewhereOnTheNeck) {
  // Given as notes, the chord has no shape to leave out, so the open x32010 may come first. The
  // limit of 3 applies to the shapes as well.
  const nlohmann::json notes = Json({"--voicings", "--limit", "3", "C", "E", "G"});
  EXPECT_EQ(notes["voicings"]["chord"], "C");
  EXPECT_EQ(notes["voicings"]["tuning"], "Standard");
  ASSERT_EQ(notes["voicings"]["shapes"].size(), 3u);
  EXPECT_EQ(notes["voicings"]["shapes"][0]["frets"], "x32010");

  // The same chord, now given as a shape: x32010 is what the user already plays and must not be
  // offered again.
  const nlohmann::json shape = Json({"--voicings", "--frets", "x32010"});
  EXPECT_EQ(shape["voicings"]["chord"], "C");
  for (const nlohmann::json& v : shape["voicings"]["shapes"]) EXPECT_NE(v["frets"], "x32010");
  // Without this check the loop above would pass on an empty list.
  EXPECT_FALSE(shape["voicings"]["shapes"].empty());

  // 0003 on G C E A sounds G, C, E and C, a C chord on four strings, so the shapes offered need
  // four frets each and not six.
  const nlohmann::json ukulele = Json({"--voicings", "-t", "G C E A", "--frets", "0003"});
  EXPECT_EQ(ukulele["voicings"]["tuning"], "G C E A");
  for (const nlohmann::json& v : ukulele["voicings"]["shapes"]) {
    const std::string frets = v["frets"];
    const bool parted = frets.find('-') != std::string::npos;
    // Counts the strings in either way of writing: 0003 has four characters, while a shape such as
    // 10-12-12-10 has three dashes and so four frets. The cast gives both branches a signed type.
    EXPECT_EQ(parted ? std::count(frets.begin(), frets.end(), '-') + 1 : static_cast<long>(frets.size()), 4)
        << frets;
  }
  // Without the option the key is left out altogether, not given as an empty list.
  EXPECT_FALSE(Json({"C", "E", "G"}).contains("voicings"));
}

}  // namespace
