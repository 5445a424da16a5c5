#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "commands/print/library_spellings.h"
#include "music/model/spelling.h"

namespace {

std::string Spelled(const ItemSpelling& spelling) {
  std::string text;
  for (int k = 0; k < spelling.count; ++k) {
    const SpelledItemNote& note = spelling.notes[static_cast<std::size_t>(k)];
    text += (text.empty() ? "" : " ") + SpelledNoteText(note.name) + "(" + note.interval + ")";
  }
  return text;
}

// fretolux-print names an item from the degrees the shipped text writes;
// the screen and fretolux-identify from the spelling engine, which has only
// the semitones. Every shipped item must come out the same both ways, in
// every key a user can type.
TEST(ShippedSpelling, EveryItemIsSpelledAlikeByTheTextAndTheEngineInEveryKey) {
  std::vector<std::string> warnings;
  const LibrarySpellings spellings = ReadLibrarySpellings(FRETOLUX_LIBRARY_DIR, "", warnings);
  EXPECT_TRUE(warnings.empty());
  ASSERT_FALSE(spellings.scales.empty());
  ASSERT_FALSE(spellings.arpeggios.empty());
  std::istringstream keys(KEY_NAMES_ACCEPTED);
  std::vector<SpelledKey> keyNames;
  for (std::string word; keys >> word;) keyNames.push_back(*ParseKeyName(word));
  for (const ItemKind kind : {ItemKind::kScale, ItemKind::kArpeggio}) {
    const std::vector<WrittenItem>& items = kind == ItemKind::kScale ? spellings.scales : spellings.arpeggios;
    for (const WrittenItem& item : items) {
      const std::optional<ItemFormula> written = WrittenFormulaOf(spellings, item.record, kind);
      if (!written) continue;
      for (const SpelledKey& key : keyNames)
        EXPECT_EQ(Spelled(SpellFormula(*written, key)), Spelled(SpellItem(item.record, kind, key)))
            << NameText(item.record.name) << " in " << SpelledNoteText(key.name);
    }
  }
}

// No shipped item in any key a user can type writes a double sharp or flat
// on a letter another of its notes holds (a theorist respells it: Eb minor
// blues has A beside Bb, not Bbb), and every name sounds its note.
TEST(ShippedSpelling, NoDoubleAccidentalSharesItsLetterInAnyItemInAnyKey) {
  std::vector<std::string> warnings;
  const LibrarySpellings spellings = ReadLibrarySpellings(FRETOLUX_LIBRARY_DIR, "", warnings);
  std::istringstream keys(KEY_NAMES_ACCEPTED);
  std::vector<SpelledKey> keyNames;
  for (std::string word; keys >> word;) keyNames.push_back(*ParseKeyName(word));
  ASSERT_FALSE(spellings.scales.empty());
  for (const ItemKind kind : {ItemKind::kScale, ItemKind::kArpeggio}) {
    for (const WrittenItem& item : kind == ItemKind::kScale ? spellings.scales : spellings.arpeggios) {
      for (const SpelledKey& key : keyNames) {
        const ItemSpelling spelling = SpellItem(item.record, kind, key);
        std::array<int, 7> onLetter{};
        for (int k = 0; k < spelling.count; ++k)
          ++onLetter[static_cast<std::size_t>(
              std::string("CDEFGAB").find(spelling.notes[static_cast<std::size_t>(k)].name.letter))];
        for (int k = 0; k < spelling.count; ++k) {
          const SpelledItemNote& note = spelling.notes[static_cast<std::size_t>(k)];
          EXPECT_EQ(PitchOf(note.name), note.note)
              << NameText(item.record.name) << " in " << SpelledNoteText(key.name);
          const bool shared =
              onLetter[static_cast<std::size_t>(std::string("CDEFGAB").find(note.name.letter))] > 1;
          EXPECT_FALSE(std::abs(note.name.accidental) == 2 && shared)
              << NameText(item.record.name) << " in " << SpelledNoteText(key.name) << ": "
              << Spelled(spelling);
        }
      }
    }
  }
}

}  // namespace
