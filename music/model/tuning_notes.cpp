/*
 * Turns text into open strings, and open strings into pitches, heights, text and library records.
 * Parsing runs in layers: separators cut the text into words, each word is read as one note or as
 * a run of notes, and ParseTuningNotes then checks the number of strings and their octaves. The
 * readers append to a list that may hold part of the text after a failure, so both public parsers
 * drop it then. A tuning runs lowest string first and a library record highest first from index 1,
 * so the two converters reverse the order.
 */
#include "music/model/tuning_notes.h"

#include <algorithm>
#include <vector>

#include "base/ascii_case.h"
#include "music/model/pitch_class.h"
#include "music/model/string_names.h"

namespace {

constexpr std::string_view kSharpSign = "\u266F";  // ♯
constexpr std::string_view kFlatSign = "\u266D";   // ♭

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r'; }

// The words are views into `text`, which must outlive them. Runs of separators give no empty word,
// so ReadNote can look at word[0] unchecked.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

char UpperLetter(char c) {
  const char upper = AsciiUpper(c);
  return upper >= 'A' && upper <= 'G' ? upper : '\0';
}

// Reads one note at `at` in `word`: a letter, its accidentals, an octave.
// `lowerCaseWord`: every letter is a note, so 'b' is never a flat.
bool ReadNote(std::string_view word, std::size_t& at, bool lowerCaseWord, OpenString& string) {
  const char letter = UpperLetter(word[at]);
  if (letter == '\0') return false;
  ++at;
  int sharps = 0, flats = 0;
  while (at < word.size()) {
    if (word[at] == '#') {
      ++sharps, ++at;
    } else if (word[at] == 'b' && !lowerCaseWord) {
      ++flats, ++at;
    } else if (word.substr(at).starts_with(kSharpSign)) {
      ++sharps, at += kSharpSign.size();
    } else if (word.substr(at).starts_with(kFlatSign)) {
      ++flats, at += kFlatSign.size();
    } else {
      break;
    }
  }
  // "E#b" mixes kinds and "Ebbb" has three flats, so both fail. `at` has moved on by then, and the
  // caller must start again.
  if ((sharps > 0 && flats > 0) || sharps > 2 || flats > 2) return false;
  string.name = SpelledNote{letter, sharps - flats};
  string.octave = NO_OCTAVE;
  // One digit is taken at most: in "E10" the 1 is the octave, and the 0 then fails as a letter.
  if (at < word.size() && word[at] >= '0' && word[at] <= '9') string.octave = word[at++] - '0';
  return true;
}

bool ReadWord(std::string_view word, std::vector<OpenString>& strings) {
  // One note alone reads 'b' as a flat in either case ("eb", "Bb").
  OpenString single;
  std::size_t at = 0;
  // The note must use up the whole word: "bb" is B flat here, while "eadgbe" stops after its first
  // letter and goes on to the run below.
  if (ReadNote(word, at, false, single) && at == word.size()) {
    strings.push_back(single);
    return true;
  }
  bool lowerCaseWord = true;
  // One capital makes every 'b' after a letter a flat: "EbAb" is two notes, "ebab" four (E B A B).
  for (char c : word)
    if (c >= 'A' && c <= 'Z') lowerCaseWord = false;
  at = 0;
  while (at < word.size()) {
    OpenString string;
    if (!ReadNote(word, at, lowerCaseWord, string)) return false;
    strings.push_back(string);
  }
  return true;
}

bool ReadNotes(std::string_view text, std::vector<OpenString>& strings, std::string& problem) {
  for (std::string_view word : Words(text)) {
    if (!ReadWord(word, strings)) {
      problem = "cannot read \"" + std::string(word) + "\" as notes (such as E, F#, Bb, E2)";
      return false;
    }
  }
  return true;
}

}  // namespace

// Text of separators alone gives 0, not an empty optional, so a caller that only tests for a value
// takes it as readable.
std::optional<int> CountTuningNotes(std::string_view text) {
  std::vector<OpenString> strings;
  std::string problem;
  if (!ReadNotes(text, strings, problem)) return std::nullopt;
  return static_cast<int>(strings.size());
}

std::optional<WrittenTuning> ParseTuningNotes(std::string_view text, std::string& problem) {
  std::vector<OpenString> strings;
  if (!ReadNotes(text, strings, problem)) return std::nullopt;
  const int count = static_cast<int>(strings.size());
  if (count < FEWEST_STRINGS || count > MOST_STRINGS) {
    problem = std::to_string(count) + (count == 1 ? " note" : " notes") + ": a tuning has " +
              std::to_string(FEWEST_STRINGS) + " to " + std::to_string(MOST_STRINGS);
    return std::nullopt;
  }
  int withOctave = 0;
  for (const OpenString& string : strings) withOctave += string.octave == NO_OCTAVE ? 0 : 1;
  if (withOctave != 0 && withOctave != count) {
    problem = "an octave is written for some strings only: give every string one, or none";
    return std::nullopt;
  }
  WrittenTuning tuning;
  tuning.count = count;
  for (int s = 0; s < count; ++s)
    tuning.strings[static_cast<std::size_t>(s)] = strings[static_cast<std::size_t>(s)];
  return tuning;
}

// Only the pitch counts: F# and Gb give the same note, and octave and nut play no part.
NoteIndex OpenNote(const OpenString& string) { return PitchOf(string.name); }

std::array<int, MOST_STRINGS> OpenStringHeights(const WrittenTuning& tuning) {
  constexpr int kLowestOctaveC = 36;  // C2, the octave of a guitar's low E
  std::array<int, MOST_STRINGS> heights{};
  int below = 0;
  for (int s = 0; s < std::clamp(tuning.count, 0, MOST_STRINGS); ++s) {
    const OpenString& open = tuning.strings[static_cast<std::size_t>(s)];
    const int semitones =
        LETTER_SEMITONES[static_cast<std::size_t>(LetterIndex(open.name.letter))] + open.name.accidental;
    int height = 0;
    if (open.octave != NO_OCTAVE) {
      // The octave belongs to the letter, so an accidental may cross into the next one: E2 is 36 +
      // 4 = 40, B#3 is 48 + 12 = 60, and Cb4 is 60 - 1 = 59.
      height = 12 * (open.octave + 1) + semitones;
    } else if (s == 0) {
      height = kLowestOctaveC + PitchClassOf(semitones);
    } else {
      // Standard tuning without octaves starts at 40, then A lies 5 higher at 45, and D, G, B, E
      // follow at 50, 55, 59, 64. A repeated note has step 0 and goes up 12, or two strings would
      // share one height.
      const int step = SemitonesAbove(below, semitones);
      height = below + (step == 0 ? 12 : step);
    }
    heights[static_cast<std::size_t>(s)] = height;
    below = height;
  }
  return heights;
}

std::string TuningNotesText(const WrittenTuning& tuning) {
  std::string text;
  for (int s = 0; s < tuning.count; ++s) {
    const OpenString& string = tuning.strings[static_cast<std::size_t>(s)];
    if (s > 0) text += ' ';
    text += SpelledNoteText(string.name);
    if (string.octave != NO_OCTAVE) text += std::to_string(string.octave);
  }
  return text;
}

bool SameOpenNotes(const WrittenTuning& a, const WrittenTuning& b) {
  if (a.count != b.count) return false;
  for (int s = 0; s < a.count; ++s)
    if (OpenNote(a.strings[static_cast<std::size_t>(s)]) != OpenNote(b.strings[static_cast<std::size_t>(s)]))
      return false;
  return true;
}

WrittenTuning Reversed(const WrittenTuning& tuning) {
  // Entries are read from `tuning`, not from the copy, as the loop would otherwise read slots it
  // has already overwritten.
  WrittenTuning reversed = tuning;
  for (int s = 0; s < tuning.count; ++s)
    reversed.strings[static_cast<std::size_t>(s)] =
        tuning.strings[static_cast<std::size_t>(tuning.count - 1 - s)];
  return reversed;
}

WrittenTuning TuningOfRecord(const TuningRecord& record) {
  WrittenTuning tuning;
  tuning.count = STRING_COUNT;
  // Row 1, the highest string, lands in strings[5] and row 6 in strings[0]. Octaves stay at
  // NO_OCTAVE, since none is set here.
  for (int s = 1; s <= STRING_COUNT; ++s)
    tuning.strings[static_cast<std::size_t>(STRING_COUNT - s)].name = StringName(UsableNote(record.notes[s]));
  return tuning;
}

TuningRecord RecordOfTuning(const WrittenTuning& tuning) {
  TuningRecord record{};
  // With four strings, notes[1] comes from strings[3] and notes[4] from strings[0]; slots 5 and 6
  // stay as record{} made them. Spelling and octaves are lost.
  for (int s = 1; s <= STRING_COUNT && s <= tuning.count; ++s)
    record.notes[s] = OpenNote(tuning.strings[static_cast<std::size_t>(tuning.count - s)]);
  return record;
}
