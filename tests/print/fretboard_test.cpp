#include "commands/print/fretboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "commands/print/print_library.h"
#include "commands/print/renderers.h"
#include "music/model/instruments.h"
#include "tests/support/sweep_sample.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int PitchOfName(const std::string& name) {
  const auto note = ParseNoteName(name);
  EXPECT_TRUE(note.has_value()) << name;
  return note ? PitchOf(*note) : 0;
}

// Every item of the shipped library in every key a user can type, on a
// spread of tunings over the whole neck: the JSON names each note by its own
// pitch, and its positions are exactly the places where a string sounds one
// of the item's notes, worked out here from the record alone.
TEST(Fretboard, JsonPositionsAreExactlyWhereTheStringsSoundTheItem) {
  PrintLibrary library;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(ReadPrintLibrary(FRETOLUX_LIBRARY_DIR, library, error, warnings)) << error;
  ASSERT_TRUE(warnings.empty());
  ASSERT_GT(library.tuningCount, 10);
  // Under the sanitizers one board in four.
  SweepSample sample(4);
  int boards = 0;
  for (const std::string& keyName : Words(KEY_NAMES_ACCEPTED)) {
    const SpelledKey key = *ParseKeyName(keyName);
    for (const ItemKind kind : {ItemKind::kScale, ItemKind::kArpeggio}) {
      const ItemList& items = kind == ItemKind::kScale ? library.scales : library.arpeggios;
      const int count = kind == ItemKind::kScale ? library.scaleCount : library.arpeggioCount;
      for (int slot = 1; slot <= count; ++slot) {
        if (!sample.Takes()) continue;
        const ItemRecord& item = items[slot];
        std::set<int> pitches;
        for (int k = 1; k <= item.count; ++k) pitches.insert((key.note - 1 + item.intervals[k] - 1) % 12 + 1);
        const TuningRecord& tuning = library.tunings[1 + (slot * 7) % library.tuningCount];

        FretboardRequest request;
        request.item = item;
        request.kind = kind;
        request.key = key;
        request.tuning.notes = TuningOfRecord(tuning);
        request.window = {0, HIGHEST_FRET};
        const nlohmann::json json = nlohmann::json::parse(RenderJson(BuildFretboard(request), -1, false));
        const std::string where = keyName + " " + ShownName(item.name) + sample.SeedText();

        std::set<int> named;
        for (const auto& note : json["notes"]) named.insert(PitchOfName(note));
        EXPECT_EQ(named, pitches) << where;
        EXPECT_EQ(json["notes"].size(), pitches.size()) << where;
        EXPECT_EQ(json["intervals"].size(), pitches.size()) << where;
        EXPECT_EQ(PitchOfName(json["notes"][0]), key.note) << where;  // every shipped item has its root

        std::set<std::tuple<int, int>> expected, found;
        for (int s = 1; s <= STRING_COUNT; ++s)
          for (int fret = 0; fret <= HIGHEST_FRET; ++fret)
            if (pitches.count((tuning.notes[s] - 1 + fret) % 12 + 1)) expected.emplace(s, fret);
        for (const auto& p : json["positions"]) {
          const int s = p["string"], fret = p["fret"];
          found.emplace(s, fret);
          const int sounding = (tuning.notes[s] - 1 + fret) % 12 + 1;
          EXPECT_EQ(PitchOfName(p["note"]), sounding) << where;
          EXPECT_EQ(p["root"], sounding == key.note) << where;
          EXPECT_EQ(p["interval"] == "1", sounding == key.note) << where;
        }
        EXPECT_EQ(found, expected) << where;
        // The tuning lowest string first; the record and the positions top row first.
        for (int s = 0; s < STRING_COUNT; ++s)
          EXPECT_EQ(PitchOfName(json["tuning"]["strings"][static_cast<std::size_t>(s)]),
                    tuning.notes[STRING_COUNT - s]);
        ++boards;
      }
    }
  }
  EXPECT_GT(boards, sample.AtLeast(21 * 90));
}

BoardTuning Tuned(const std::string& notes, bool spelled) {
  std::string problem;
  BoardTuning tuning;
  tuning.notes = *ParseTuningNotes(notes, problem);
  tuning.spelled = spelled;
  return tuning;
}

ItemRecord MajorScale() {
  ItemRecord item{};
  item.count = 7;
  const IntervalCode major[] = {1, 3, 5, 6, 8, 10, 12};
  for (int k = 1; k <= 7; ++k) item.intervals[k] = major[k - 1];
  return item;
}

std::string OpenMarker(const Fretboard& board, int row) {
  for (const Position& p : board.positions)
    if (p.string == row && p.fret == 0) return p.note;
  return "";
}

// A string is named as the player tuned it, in every key: as written where
// the tuning is spelled, else from the fixed table. Only a marker at fret 0
// takes the item's spelling: in Gb major the B string is labelled B and its
// open marker reads Cb; in F# major an open F string is E#.
TEST(Fretboard, StringsAreNamedAsTunedAndOnlyOpenMarkersFollowTheItem) {
  const struct {
    const char* key;
    const char* tuning;
    bool spelled;
    std::vector<std::string> labels;  // top row first
    std::vector<std::string> open;    // the marker at fret 0, top row first
  } cases[] = {
      {"Gb", "Gb A Db G B E", false, {"E", "B", "G", "C#", "A", "F#"}, {"", "Cb", "", "Db", "", "Gb"}},
      {"Gb", "Gb A Db G B E", true, {"E", "B", "G", "Db", "A", "Gb"}, {"", "Cb", "", "Db", "", "Gb"}},
      {"F#", "F# A C# Bb B F", false, {"F", "B", "Bb", "C#", "A", "F#"}, {"E#", "B", "A#", "C#", "", "F#"}},
      {"C", "Eb Ab Db Gb Bb Eb", true, {"Eb", "Bb", "Gb", "Db", "Ab", "Eb"}, {"", "", "", "", "", ""}},
      {"C", "D# G# C# F# A# D#", false, {"Eb", "Bb", "F#", "C#", "Ab", "Eb"}, {"", "", "", "", "", ""}},
      {"E", "E A D G", true, {"G", "D", "A", "E"}, {"", "", "A", "E"}},
      {"A", "G C E A", true, {"A", "E", "C", "G"}, {"A", "E", "", ""}},
  };
  for (const auto& c : cases) {
    FretboardRequest request;
    request.item = MajorScale();
    request.key = *ParseKeyName(c.key);
    request.tuning = Tuned(c.tuning, c.spelled);
    const Fretboard board = BuildFretboard(request);
    EXPECT_EQ(board.strings, c.labels) << c.key << " " << c.tuning;
    for (std::size_t row = 0; row < c.open.size(); ++row)
      EXPECT_EQ(OpenMarker(board, static_cast<int>(row) + 1), c.open[row])
          << c.key << " " << c.tuning << " row " << row;
  }
}

// Every instrument's tuning, in every format, right- and left-handed: as
// many rows as strings, each position on a string that sounds its note.
TEST(Fretboard, EveryInstrumentDrawsEachOfItsStrings) {
  for (const Instrument& instrument : Instruments()) {
    FretboardRequest request;
    request.item = MajorScale();
    request.key = *ParseKeyName("G");
    request.tuning = Tuned(std::string(instrument.tuning), true);
    request.tuning.notes = InstrumentStrings(instrument);
    const int count = request.tuning.notes.count;
    for (const bool left : {false, true}) {
      request.leftHanded = left;
      const Fretboard board = BuildFretboard(request);
      ASSERT_EQ(static_cast<int>(board.strings.size()), count) << instrument.name;
      const std::string text = RenderText(board, RenderSettings{});
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + count + 2) << instrument.name << "\n" << text;
      const std::string svg = RenderSvg({board}, RenderSettings{});
      std::size_t strings = 0;
      for (std::size_t at = svg.find("class=\"string\""); at != std::string::npos;
           at = svg.find("class=\"string\"", at + 1))
        ++strings;
      EXPECT_EQ(static_cast<int>(strings), count) << instrument.name;
      const nlohmann::json json = nlohmann::json::parse(RenderJson(board, -1, false));
      ASSERT_EQ(static_cast<int>(json["tuning"]["strings"].size()), count);
      for (const auto& p : json["positions"]) {
        const int row = p["string"], fret = p["fret"];
        ASSERT_GE(row, 1);
        ASSERT_LE(row, count);
        const OpenString& open = request.tuning.notes.strings[static_cast<std::size_t>(count - row)];
        ASSERT_GE(fret, open.nut) << instrument.name;
        EXPECT_EQ(PitchOfName(p["note"]), (OpenNote(open) - 1 + fret - open.nut) % 12 + 1) << instrument.name;
      }
    }
  }
}

// The banjo's short fifth string (g, the bottom row) has its own nut at the
// fifth fret: G major on it is G open at neck fret 5, then A at 7, B at 9, C
// at 10, D at 12, E at 14, F# at 16, G at 17; nothing below fret 5, and
// the row is blank there.
TEST(Fretboard, TheBanjosFifthStringStartsAtTheFifthFret) {
  FretboardRequest request;
  request.item = MajorScale();
  request.key = *ParseKeyName("G");
  request.tuning.notes = InstrumentStrings(*FindInstrument("banjo"));
  request.tuning.spelled = true;
  request.window = {0, 17};
  const Fretboard board = BuildFretboard(request);
  ASSERT_EQ(board.strings.size(), 5u);
  std::vector<std::pair<int, std::string>> fifth;
  for (const Position& p : board.positions)
    if (p.string == 5) fifth.emplace_back(p.fret, p.note);
  EXPECT_EQ(fifth,
            (std::vector<std::pair<int, std::string>>{
                {5, "G"}, {7, "A"}, {9, "B"}, {10, "C"}, {12, "D"}, {14, "E"}, {16, "F#"}, {17, "G"}}));
  EXPECT_EQ(board.nuts, (std::vector<int>{0, 0, 0, 0, 5}));
  const std::string text = RenderText(board, RenderSettings{});
  std::istringstream rows(text);
  std::vector<std::string> lines;
  for (std::string row; std::getline(rows, row);) lines.push_back(row);
  ASSERT_GE(lines.size(), 7u);  // the notes line, a blank line, five strings
  const std::string& lowD = lines[5];
  const std::string& shortString = lines[6];
  // Its open G stands where the low D string's fifth fret plays G.
  const std::size_t open = shortString.find("(G)");
  EXPECT_EQ(open, lowD.find("(G)")) << text;
  EXPECT_EQ(shortString.substr(0, open).find_first_not_of(" G"), std::string::npos) << text;
  const nlohmann::json json = nlohmann::json::parse(RenderJson(board, -1, false));
  EXPECT_EQ(json["tuning"]["nuts"], (std::vector<int>{5, 0, 0, 0, 0}));
}

TEST(Fretboard, AnItemWithoutNotesHasNoPositions) {
  FretboardRequest request;
  request.tuning = Tuned("E A D G B E", true);
  const Fretboard board = BuildFretboard(request);
  EXPECT_TRUE(board.positions.empty());
  EXPECT_EQ(NotesLine(board), "The notes of C  are");
  const std::string text = RenderText(board, RenderSettings{});
  EXPECT_NE(text.find("----||----|"), std::string::npos);
}

}  // namespace
