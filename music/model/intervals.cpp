/*
 * Reads and writes intervals such as b3 or #11 and measures them in semitones from the root.
 */
#include "music/model/intervals.h"

#include "music/model/pitch_class.h"
#include "music/model/spelling.h"

std::string AccidentalSigns(int count) {
  return count < 0 ? std::string(static_cast<std::size_t>(-count), 'b')
                   : std::string(static_cast<std::size_t>(count), '#');
}

// Signs come first, then one or two digits: bb7 gives {7, -2}. Mixed signs, a leading zero or
// anything after the digits is refused, and two digits keep the sum far from overflow.
std::optional<WrittenInterval> ParseInterval(std::string_view typed) {
  const std::string text = WithAsciiAccidentals(typed);
  std::size_t at = 0;
  int sharps = 0, flats = 0;
  for (; at < text.size() && (text[at] == '#' || text[at] == 'b'); ++at) (text[at] == '#' ? sharps : flats)++;
  if ((sharps > 0 && flats > 0) || sharps > 2 || flats > 2) return std::nullopt;
  const std::string_view digits = std::string_view(text).substr(at);
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // The octave itself is no interval of an item; 9, 11 and 13 are the
  // compound second, fourth and sixth.
  if (number > 13 || number == 8 || number == 10 || number == 12) return std::nullopt;
  return WrittenInterval{number, sharps - flats};
}

// A #9 is on the second's letter, so 2 semitones plus 1 give 3; a lowered root wraps from -1 to
// 11. The number must be at least 1, or the index leaves the table.
int SemitonesOf(const WrittenInterval& interval) {
  return PitchClassOf(LETTER_SEMITONES[static_cast<std::size_t>(LetterDegree(interval) - 1)] +
                      interval.alteration);
}

std::string IntervalText(const WrittenInterval& interval) {
  return AccidentalSigns(interval.alteration) + std::to_string(interval.number);
}
