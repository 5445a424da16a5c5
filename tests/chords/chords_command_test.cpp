/*
 * Drives RunChords as a command line would and checks its text, JSON, SVG, HTML and PDF answers,
 * its statuses and its error lines. Chords puts the program name and the shipped library before a
 * test's arguments and captures both streams; Json goes through Chords, asks for JSON and parses
 * it, and Column pulls one field out of the rows. The expected frets, labels and numerals
 * therefore depend on the shipped library as well as on the code. The last test skips the command
 * and calls the voicing engine directly on the library's arpeggios.
 */
#include "commands/chords/chords_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "library/records/library_reader.h"
#include "library/records/record_list.h"
#include "music/model/key_names.h"
#include "music/model/voicing_search.h"

// fontconfig, under cairo and librsvg (the PDF sheet), keeps its
// configuration for the life of the process and frees it never: no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Pairs the note index with a spelling of it, since the engine takes a key as both: the index
// fixes the pitch, the name how it is written.
VoicedChord VoicedChordOf(const ItemRecord& arpeggio, NoteIndex key) {
  return VoicedChordOfArpeggio(arpeggio,
                               {key, PreferredKeyName(key, KeyPreference::kFewestAccidentals, false)});
}

// Given to the command with -L and read directly by the last test, so both work on the same
// records.
const std::string kShipped = FRETOLUX_LIBRARY_DIR;

struct ChordsRun {
  int status = -1;
  std::string out;
  std::string err;
};

ChordsRun Chords(std::vector<std::string> arguments, CommandEnvironment environment = {}) {
  // Goes in front before argv is built, because inserting moves the strings that argv will point
  // into. With Json on top, a lone C becomes: fretolux-chords -L, the library, -f json C.
  arguments.insert(arguments.begin(), {"fretolux-chords", "-L", kShipped});
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out, err;
  ChordsRun run;
  run.status = RunChords(static_cast<int>(argv.size()), argv.data(), environment, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A failed run is recorded as a test failure and yields an empty object, because parsing output
// that is not JSON would throw and hide the error text shown here.
nlohmann::json Json(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-f", "json"});
  const ChordsRun run = Chords(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

// Keeps the order of the rows, so comparing a column with a list checks the sequence as well as
// the contents.
std::vector<std::string> Column(const nlohmann::json& rows, const char* field) {
  std::vector<std::string> column;
  for (const nlohmann::json& row : rows) column.push_back(row[field].get<std::string>());
  return column;
}

TEST(ChordsCommand, CShowsTheOpenCFirstWithItsFingers) {
  const ChordsRun run = Chords({"C"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first box, top left: its frets, then the grid with fingers 3 2 . 1 .
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "C in Standard (E A D G B E)");
  // Each pattern starts at a newline, which ties it to the leftmost box. Columns run from the low
  // E string to the high one and rows from the first fret down: the 1 in the fifth column is the B
  // string at fret 1, the 2 in the third is the D string at fret 2, the 3 in the second is the A
  // string at fret 3.
  EXPECT_NE(run.out.find("\nx32010 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n   | | | | 1 |"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n   | | 2 | | |"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n   | 3 | | | |"), std::string::npos) << run.out;
  // Walks the text line by line, each stretch running up to the next newline, and holds it to 80
  // bytes.
  for (std::size_t at = 0, end; at < run.out.size(); at = end + 1) {
    end = run.out.find('\n', at);
    EXPECT_LE(end - at, 80u) << run.out.substr(at, end - at);
  }

  const nlohmann::json json = Json({"C"});
  const nlohmann::json& first = json["voicings"][0];
  EXPECT_EQ(first["frets"], "x32010");
  std::vector<nlohmann::json> fingers;
  for (const nlohmann::json& string : first["strings"]) fingers.push_back(string["finger"]);
  // Muted and open strings both have a null finger; the frets field is what tells them apart.
  EXPECT_EQ(nlohmann::json(fingers), nlohmann::json::parse("[null, 3, 2, null, 1, null]"));
  // Strings count from 0 at the low E, so 1 is the A string, whose fret 3 is C, and 2 is the D
  // string, whose fret 2 is E, the major third.
  EXPECT_EQ(first["strings"][1]["note"], "C");
  EXPECT_EQ(first["strings"][2]["interval"], "3");
  EXPECT_EQ(first["cost"]["total"], 6);
  // With no --limit given eight voicings are listed, and "more" counts what was left out.
  EXPECT_EQ(json["voicings"].size(), 8u);
  EXPECT_GT(json["more"].get<int>(), 0);
}

TEST(ChordsCommand, FamiliesGiveEveryInversionOnEveryStringSet) {
  const nlohmann::json drop2 = Json({"--drop", "2", "Cmaj7"});
  std::vector<std::string> labels = Column(drop2["voicings"], "label");
  // Three string sets times four inversions make 12. With the count fixed and each label looked up
  // below, none can be missing or doubled.
  EXPECT_EQ(labels.size(), 12u);
  for (const char* set : {"E A D G", "A D G B", "D G B E"})
    for (const char* inversion : {"root position", "first inversion", "second inversion", "third inversion"})
      EXPECT_NE(std::find(labels.begin(), labels.end(), std::string(inversion) + ", " + set), labels.end())
          << inversion << ", " << set;
  // A seventh chord has four inversions, so 8 means two string sets; a triad has three, so 12
  // means four sets.
  EXPECT_EQ(Json({"--drop", "3", "G7"})["voicings"].size(), 8u);
  EXPECT_EQ(Json({"--triads", "Am"})["voicings"].size(), 12u);
  EXPECT_EQ(Column(Json({"--caged", "C"})["voicings"], "label"),
            (std::vector<std::string>{"C shape", "A shape", "G shape", "E shape", "D shape"}));
}

TEST(ChordsCommand, TheChordsOfAKeyAreTheHarmonyBooksRows) {
  // The harmonic minor scale is written once with a capital and once without, so the rows also
  // require that case does not matter in a scale's name.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> numerals;
    std::vector<std::string> symbols;
  } book[] = {
      {{"--key", "C"},
       {"I", "ii", "iii", "IV", "V", "vi", "vii°"},
       {"C", "Dm", "Em", "F", "G", "Am", "Bdim"}},
      {{"--key", "C", "--sevenths"},
       {"Imaj7", "ii7", "iii7", "IVmaj7", "V7", "vi7", "viiø7"},
       {"Cmaj7", "Dm7", "Em7", "Fmaj7", "G7", "Am7", "Bm7b5"}},
      {{"--key", "A", "--scale", "Harmonic minor"},
       {"i", "ii°", "III+", "iv", "V", "VI", "vii°"},
       {"Am", "Bdim", "Caug", "Dm", "E", "F", "G#dim"}},
      {{"--key", "A", "--scale", "harmonic minor", "--sevenths"},
       {"i(maj7)", "iiø7", "III+maj7", "iv7", "V7", "VImaj7", "vii°7"},
       {"Am(maj7)", "Bm7b5", "Cmaj7#5", "Dm7", "E7", "Fmaj7", "G#dim7"}},
      {{"--key", "A", "--scale", "Melodic minor"},
       {"i", "ii", "III+", "IV", "V", "vi°", "vii°"},
       {"Am", "Bm", "Caug", "D", "E", "F#dim", "G#dim"}},
      {{"--key", "Eb", "--sevenths"},
       {"Imaj7", "ii7", "iii7", "IVmaj7", "V7", "vi7", "viiø7"},
       {"Ebmaj7", "Fm7", "Gm7", "Abmaj7", "Bb7", "Cm7", "Dm7b5"}},
  };
  for (const auto& key : book) {
    const nlohmann::json json = Json(key.arguments);
    EXPECT_EQ(Column(json["chords"], "numeral"), key.numerals) << key.arguments[1];
    EXPECT_EQ(Column(json["chords"], "symbol"), key.symbols) << key.arguments[1];
  }
  // Over ii7 in C, D Dorian first: the key's own notes on D.
  const nlohmann::json c = Json({"--key", "C", "--sevenths"});
  // Chords count from 0, so 1, 4 and 6 are the degrees ii, V and vii.
  EXPECT_EQ(c["chords"][1]["scales"][0], "D Dorian");
  EXPECT_EQ(c["chords"][4]["scales"][0], "G Mixolydian");
  EXPECT_EQ(c["chords"][6]["scales"][0], "B Locrian");
  EXPECT_EQ(c["chords"][0]["voicing"]["frets"], "x32000");
}

TEST(ChordsCommand, OtherTuningsInstrumentsAndTheCapoAreHonoured) {
  // On G C E A, fret 3 of the last string is C, which gives G C E C.
  EXPECT_EQ(Json({"--instrument", "ukulele", "C"})["voicings"][0]["frets"], "0003");
  // DADGAD's open strings already hold D, G and A, the whole of Dsus4. The next line spells the
  // same tuning note by note and must get the same answer.
  EXPECT_EQ(Json({"-t", "DADGAD", "Dsus4"})["voicings"][0]["frets"], "000000");
  EXPECT_EQ(Json({"-t", "D A D G A D", "Dsus4"})["voicings"][0]["frets"], "000000");
  // Frets are counted from the capo: the open C shape, raised two semitones, sounds as D.
  EXPECT_EQ(Json({"--capo", "2", "D"})["voicings"][0]["frets"], "x32010");
  // Asked for, the distance from --near weighs a fret each: the first
  // voicings of A near the seventh fret lie there.
  const nlohmann::json nearSeven = Json({"--near", "7", "--limit", "3", "A"});
  for (const nlohmann::json& near : nearSeven["voicings"])
    EXPECT_LE(near["cost"]["distance"].get<int>(), 2) << near["frets"];
  // C has more than the eight voicings of the default listing, so nothing left over means that 0
  // lifts the limit.
  EXPECT_EQ(Json({"--limit", "0", "C"})["more"], 0);
}

TEST(ChordsCommand, BadInputIsOneLineAndStatusTwo) {
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } cases[] = {
      {{"Cxyz"}, "bad chord \"Cxyz\""},
      {{"H7"}, "bad chord \"H7\""},
      {{"--capo", "30", "C"}, "bad --capo 30: use a fret from 0 to 12"},
      {{"--instrument", "ukulele", "C13#11"}, "C13#11 needs 6 different notes, but ukulele has 4 strings"},
      {{"--drop", "5", "Cmaj7"}, "bad --drop \"5\""},
      {{"--drop", "2", "C"}, "--drop voices a chord of four notes"},
      {{"--caged", "-t", "DADGAD", "C"}, "--caged is for the guitar in standard tuning"},
      {{"--key", "H"}, "bad --key \"H\""},
      {{"--key", "C", "--scale", "Major pentatonic"}, "has not seven notes"},
      {{}, "no chord given"},
      {{"-f", "png", "C"}, "bad --format \"png\""},
      {{"-t", "nonesuch", "C"}, "no tuning \"nonesuch\""},
      {{"--bogus"}, "see fretolux-chords --help"},
  };
  for (const auto& c : cases) {
    const ChordsRun run = Chords(c.arguments);
    // Failures are labelled with the expected text, since one case has no arguments to name it by.
    EXPECT_EQ(run.status, 2) << c.said;
    EXPECT_EQ(run.out, "") << c.said;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(run.err.rfind("fretolux-chords: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // No voicing within the limits: said, with the limit to relax.
  const ChordsRun narrow = Chords({"--span", "1", "--instrument", "ukulele", "C11"});
  EXPECT_EQ(narrow.status, 1);
  EXPECT_EQ(narrow.out, "");
  EXPECT_NE(narrow.err.find("no playable voicing of C11"), std::string::npos) << narrow.err;
  EXPECT_NE(narrow.err.find("--span 2 finds some"), std::string::npos) << narrow.err;
}

TEST(ChordsCommand, ColourSvgAndTheLeftHand) {
  // Colour follows the terminal unless noColor is set, and --color always brings it even where the
  // output is no terminal.
  CommandEnvironment terminal;
  terminal.outputIsTerminal = true;
  EXPECT_NE(Chords({"C"}, terminal).out.find("\x1b["), std::string::npos);
  CommandEnvironment noColor = terminal;
  noColor.noColor = true;
  EXPECT_EQ(Chords({"C"}, noColor).out.find("\x1b["), std::string::npos);
  EXPECT_EQ(Chords({"C"}).out.find("\x1b["), std::string::npos);
  EXPECT_NE(Chords({"--color", "always", "C"}).out.find("\x1b["), std::string::npos);

  const std::string svg = Chords({"-f", "svg", "--limit", "3", "C"}).out;
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  std::size_t groups = 0;
  // Each search resumes one character past the last match, so a box is counted once.
  for (std::size_t at = svg.find("<g class=\"chord-box\">"); at != std::string::npos;
       at = svg.find("<g class=\"chord-box\">", at + 1))
    ++groups;
  EXPECT_EQ(groups, 3u);
  EXPECT_NE(svg.find("<style>"), std::string::npos);

  // The chord sheets are fretolux-print's handouts: one picture a box.
  const std::string html = Chords({"-f", "html", "--limit", "3", "C"}).out;
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<title>C in Standard (E A D G B E)</title>"), std::string::npos);
  std::size_t pictures = 0;
  for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1))
    ++pictures;
  EXPECT_EQ(pictures, 3u);
  EXPECT_EQ(Chords({"-f", "pdf", "--limit", "3", "C"}).out.rfind("%PDF-", 0), 0u);
  // The PDF written without complaint above is refused when the output is a terminal, and the
  // error names the option to use.
  const ChordsRun onTerminal = Chords({"-f", "pdf", "C"}, terminal);
  EXPECT_EQ(onTerminal.status, 2);
  EXPECT_NE(onTerminal.err.find("give -o FILE"), std::string::npos) << onTerminal.err;

  // Left-handed, the lowest string is drawn on the right: C's third finger
  // on the A string stands second from the right.
  const std::string left = Chords({"--left-handed", "--limit", "1", "C"}).out;
  EXPECT_NE(left.find("\n   | | | | 3 |"), std::string::npos) << left;
  // Mirroring also moves the first finger on the B string from the fifth column to the second.
  EXPECT_NE(left.find("\n   | 1 | | | |"), std::string::npos) << left;
}

}  // namespace

namespace {

// Every shipped arpeggio, as a chord for the engine, has the arpeggio's own
// notes, and on a guitar in standard tuning voicings in every key.
TEST(ChordsCommand, EveryLibraryArpeggioIsVoicedInEveryKey) {
  LibraryLists library;
  std::string problem;
  std::vector<std::string> warnings;
  ASSERT_TRUE(ReadLibraryFolder(kShipped, library, problem, warnings)) << problem;
  // Keeps the loops below from passing on a library that was read but is nearly empty.
  ASSERT_GT(library.arpeggioCount, 40);
  const WrittenTuning standard = TuningOfRecord(StandardTuningRecord());
  // Slots, keys and the intervals within a record all count from 1, hence the inclusive bounds.
  for (int slot = 1; slot <= library.arpeggioCount; ++slot) {
    const ItemRecord& arpeggio = library.arpeggios[slot];
    for (NoteIndex key = 1; key <= 12; ++key) {
      const VoicedChord chord = VoicedChordOf(arpeggio, key);
      std::vector<int> semitones, expected;
      for (const VoicedTone& tone : chord.tones) semitones.push_back(tone.semitones);
      // A record stores the root as 1, so one is taken off to get semitones above it: a stored 5
      // becomes 4, a major third.
      for (int i = 1; i <= UsableCount(arpeggio); ++i) expected.push_back(arpeggio.intervals[i] - 1);
      // Only the expected list is sorted, so the comparison also requires the engine to give its
      // tones in rising order.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(semitones, expected) << NameText(arpeggio.name);
      EXPECT_EQ(chord.tones.front().role, ToneRole::kRoot);
      // The default limits apply, so a change to them can make an arpeggio fail here in some keys
      // and not in others.
      EXPECT_FALSE(FindVoicings(chord, standard, VoicingLimits{}).empty())
          << NameText(arpeggio.name) << " " << key;
    }
  }
}

}  // namespace
