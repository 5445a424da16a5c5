#include "app/print/fretboard.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "app/print/print_library.h"
#include "app/print/renderers.h"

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
  int boards = 0;
  for (const std::string& keyName : Words(KEY_NAMES_ACCEPTED)) {
    const SpelledKey key = *ParseKeyName(keyName);
    for (const ItemKind kind : {ItemKind::kScale, ItemKind::kArpeggio}) {
      const ItemList& items = kind == ItemKind::kScale ? library.scales : library.arpeggios;
      const int count = kind == ItemKind::kScale ? library.scaleCount : library.arpeggioCount;
      for (int slot = 1; slot <= count; ++slot) {
        const ItemRecord& item = items[slot];
        std::set<int> pitches;
        for (int k = 1; k <= item.count; ++k) pitches.insert((key.note - 1 + item.intervals[k] - 1) % 12 + 1);
        const TuningRecord& tuning = library.tunings[1 + (slot * 7) % library.tuningCount];

        FretboardRequest request;
        request.item = item;
        request.kind = kind;
        request.key = key;
        request.tuning = tuning;
        request.window = {0, HIGHEST_FRET};
        const nlohmann::json json = nlohmann::json::parse(RenderJson(BuildFretboard(request), -1));
        const std::string where = keyName + " " + ShownName(item.name);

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
        for (int s = 0; s < STRING_COUNT; ++s)
          EXPECT_EQ(PitchOfName(json["tuning"]["strings"][static_cast<std::size_t>(s)]), tuning.notes[s + 1]);
        ++boards;
      }
    }
  }
  EXPECT_GT(boards, 21 * 90);
}

// An open string is named as the item spells that note, else from the key's
// side: in Gb major the B string is Cb, and the E string, outside the scale,
// stays E; in F# major an F string is E#.
TEST(Fretboard, OpenStringsTakeTheItemsSpellingOrTheKeysSide) {
  FretboardRequest request;
  request.item.count = 7;
  const IntervalCode major[] = {1, 3, 5, 6, 8, 10, 12};
  for (int k = 1; k <= 7; ++k) request.item.intervals[k] = major[k - 1];
  request.key = *ParseKeyName("Gb");
  const NoteIndex tuning[] = {5, 12, 8, 2, 10, 7};  // E B G Db A Gb
  for (int s = 1; s <= STRING_COUNT; ++s) request.tuning.notes[s] = tuning[s - 1];
  const Fretboard board = BuildFretboard(request);
  const std::array<std::string, STRING_COUNT> expected = {"E", "Cb", "G", "Db", "A", "Gb"};
  EXPECT_EQ(board.strings, expected);
  request.key = *ParseKeyName("F#");
  request.tuning.notes[1] = 6;   // F
  request.tuning.notes[3] = 11;  // A# / Bb
  const std::array<std::string, STRING_COUNT> sharp = {"E#", "B", "A#", "C#", "A", "F#"};
  EXPECT_EQ(BuildFretboard(request).strings, sharp);
}

TEST(Fretboard, AnItemWithoutNotesHasNoPositions) {
  FretboardRequest request;
  request.tuning.notes[1] = 5;
  const Fretboard board = BuildFretboard(request);
  EXPECT_TRUE(board.positions.empty());
  EXPECT_EQ(NotesLine(board), "The notes of C  are");
  const std::string text = RenderText(board, false);
  EXPECT_NE(text.find("----||----|"), std::string::npos);
}

}  // namespace
