/*
 * Turns the text of a quiz's settings into a range, lists the places in it and judges typed names.
 * What ParseStringSet and ParseFretRange return fits the fields of a QuizRange; QuizPlaces walks
 * that range over the instrument's strings, and PlacesOf narrows its list to one pitch class.
 */
#include "commands/practice/quiz/neck_quiz.h"

#include <algorithm>
#include <charconv>

#include "music/model/pitch_class.h"
#include "music/model/spelling.h"

namespace {

// The number must fill the whole text: "3x", " 3" and empty text all fail.
bool ReadNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The major scale's steps: the notes a key allows.
constexpr std::uint16_t kMajorSteps = 0b101010110101;

// Bit n of the mask stands for n semitones above the key: 4 above is allowed, 3 above is not.
// Without a key every note passes.
bool InKey(int pitchClass, const std::optional<int>& key) {
  if (!key) return true;
  return (kMajorSteps >> SemitonesAbove(*key, pitchClass) & 1) != 0;
}

}  // namespace

// "1-3,6" sets bits 0 to 2 and then bit 5, which makes 39; naming a string twice changes nothing.
// The set has 16 bits, so strings must not be more than 16.
std::optional<std::uint16_t> ParseStringSet(std::string_view text, int strings) {
  std::uint16_t set = 0;
  std::size_t start = 0;
  // Start may equal the size, so empty text or a trailing comma yields an empty part, which is
  // refused.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    const std::size_t dash = part.find('-');
    int first = 0, last = 0;
    if (dash == std::string_view::npos) {
      if (!ReadNumber(part, first)) return std::nullopt;
      last = first;
    } else if (!ReadNumber(part.substr(0, dash), first) || !ReadNumber(part.substr(dash + 1), last)) {
      return std::nullopt;
    }
    if (first < 1 || last > strings || first > last) return std::nullopt;
    for (int string = first; string <= last; ++string)
      set = static_cast<std::uint16_t>(set | 1u << (string - 1));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return set;
}

std::optional<std::pair<int, int>> ParseFretRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  int first = 0, last = 0;
  if (dash == std::string_view::npos) {
    if (!ReadNumber(text, first)) return std::nullopt;
    last = first;
  } else if (!ReadNumber(text.substr(0, dash), first) || !ReadNumber(text.substr(dash + 1), last)) {
    return std::nullopt;
  }
  if (first < 0 || last > HIGHEST_FRET || first > last) return std::nullopt;
  return std::make_pair(first, last);
}

std::vector<QuizPlace> QuizPlaces(const QuizRange& range, const OpenStrings& strings) {
  std::vector<QuizPlace> places;
  for (int string = 1; string <= strings.count; ++string) {
    if (range.strings != 0 && (range.strings >> (string - 1) & 1) == 0) continue;
    // Players' string 1 is the highest: the model's last.
    const int open = strings.pitches[static_cast<std::size_t>(strings.count - string)];
    // A string that starts up the neck (the banjo's short one) has no
    // places below its own nut.
    const int nut = strings.nuts[static_cast<std::size_t>(strings.count - string)];
    // Frets count from the main nut, so a short string begins at its own nut even when the range
    // starts lower.
    for (int fret = std::max(range.firstFret, nut); fret <= range.lastFret; ++fret) {
      const int pitchClass = PitchClassOf(open + fret);
      if (InKey(pitchClass, range.key)) places.push_back({string, fret, pitchClass});
    }
  }
  return places;
}

// Compares pitch classes rather than spellings; text that is no name counts as a wrong answer.
bool NameIsRight(std::string_view typed, int pitchClass) {
  const auto key = ParseKeyName(typed);
  return key && PitchClassOfNote(key->note) == PitchClassOf(pitchClass);
}

// The value is compared as it stands, so it must be in the form PitchClassOf returns.
std::vector<QuizPlace> PlacesOf(int pitchClass, const QuizRange& range, const OpenStrings& strings) {
  std::vector<QuizPlace> out;
  for (const QuizPlace& place : QuizPlaces(range, strings))
    if (place.pitchClass == pitchClass) out.push_back(place);
  return out;
}
