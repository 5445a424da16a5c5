/*
 * Reads a typed chord shape into one fret per string and works out which notes it sounds. Parsing
 * splits the text into words, one a string, then checks them in turn; the first bad one ends it
 * with nullopt and a message. SoundingNotes adds the frets to the open strings' heights, sorts by
 * height and drops repeated pitch classes.
 */
#include "music/model/fret_shape.h"

#include <algorithm>

#include "music/model/pitch_class.h"

namespace {

bool IsSeparator(char c) { return c == '-' || c == ' ' || c == ',' || c == '\t'; }

}  // namespace

std::optional<FretShape> ParseFretShape(std::string_view text, std::string& problem) {
  std::vector<std::string> words;
  // One separator anywhere switches the whole text to words: 10-12 is two strings, while 1012 is
  // four, with frets 1, 0, 1 and 2.
  const bool parted = std::any_of(text.begin(), text.end(), IsSeparator);
  if (parted) {
    std::string word;
    for (char c : text) {
      if (IsSeparator(c)) {
        // Runs of separators must leave no empty word: it would pass the digit check below and
        // make std::stoi throw.
        if (!word.empty()) words.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back(word);
  } else {
    for (char c : text) words.emplace_back(1, c);
  }
  if (words.empty()) {
    problem = "no frets: write one a string from the lowest, x for a string not played, such as x32010";
    return std::nullopt;
  }
  // Has to come before the loop below, which writes into an array of MOST_STRINGS frets.
  if (words.size() > static_cast<std::size_t>(MOST_STRINGS)) {
    problem = std::to_string(words.size()) + " strings: a shape has at most " + std::to_string(MOST_STRINGS);
    return std::nullopt;
  }
  FretShape shape;
  for (const std::string& word : words) {
    int fret = 0;
    if (word == "x" || word == "X") {
      fret = MUTED_STRING;
    } else {
      if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        problem = "\"" + word + "\" is no fret: use 0 to " + std::to_string(HIGHEST_FRET) + " or x" +
                  (parted ? "" : ", and part the frets with '-' where one is above 9");
        return std::nullopt;
      }
      // Three digits or more count as too high unconverted, so a long run of digits cannot
      // overflow std::stoi.
      fret = word.size() > 2 ? HIGHEST_FRET + 1 : std::stoi(word);
      if (fret > HIGHEST_FRET) {
        problem = "fret " + word + " is above " + std::to_string(HIGHEST_FRET);
        return std::nullopt;
      }
    }
    shape.frets[static_cast<std::size_t>(shape.count++)] = fret;
  }
  return shape;
}

std::vector<NoteIndex> SoundingNotes(const FretShape& shape, const WrittenTuning& tuning) {
  struct Sounding {
    int height;
    NoteIndex note;
  };
  std::vector<Sounding> sounding;
  const std::array<int, MOST_STRINGS> heights = OpenStringHeights(tuning);
  for (int s = 0; s < std::min(shape.count, tuning.count); ++s) {
    const auto at = static_cast<std::size_t>(s);
    const int fret = shape.frets[at];
    if (fret != MUTED_STRING) sounding.push_back({heights[at] + fret, NoteOfPitchClass(heights[at] + fret)});
  }
  // String order is not pitch order: the seventh fret of a low E string sounds above an open A.
  std::stable_sort(sounding.begin(), sounding.end(),
                   [](const Sounding& a, const Sounding& b) { return a.height < b.height; });
  std::vector<NoteIndex> notes;
  // Going upward, the first of each pitch class is its lowest: x32010 on a standard guitar sounds
  // C E G C E and gives C E G.
  for (const Sounding& s : sounding)
    if (std::find(notes.begin(), notes.end(), s.note) == notes.end()) notes.push_back(s.note);
  return notes;
}
