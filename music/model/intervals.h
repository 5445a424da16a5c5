#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Intervals as written: the number of letters counted up from the root and
// how far the note is raised or lowered from the major scale's degree. The
// one interval table of the model: scales, arpeggios, chord roles and the
// names of two notes all take their interval names from here.

// "b3" is the third lowered once, "#11" the eleventh raised once; 1..7, 9,
// 11 and 13, with up to two sharps or flats.
struct WrittenInterval {
  int number = 1;
  int alteration = 0;
  constexpr bool operator==(const WrittenInterval&) const = default;
};

std::optional<WrittenInterval> ParseInterval(std::string_view text);
int SemitonesOf(const WrittenInterval& interval);  // 0..11
std::string IntervalText(const WrittenInterval& interval);
// "##", "b", "": the signs of an alteration or a note's accidentals.
std::string AccidentalSigns(int count);

// The letter the interval's note is on, counted from the root's: 1..7 (a
// ninth is on the second's letter).
constexpr int LetterDegree(const WrittenInterval& interval) { return (interval.number - 1) % 7 + 1; }
// The ninth, eleventh and thirteenth of the second, fourth and sixth.
constexpr WrittenInterval Compound(const WrittenInterval& interval) {
  return {interval.number < 8 ? interval.number + 7 : interval.number, interval.alteration};
}

// Each distance within the octave by the name the books give it first: the
// chromatic scale's 1 b2 2 b3 3 4 #4 5 b6 6 b7 7. Three distances have a
// second name in common use: the minor third is also the #2 (the #9 of a
// dominant chord), the tritone the b5 (a chord's flat fifth, the blues
// note), the minor sixth the #5 (an augmented fifth). Which a note takes is
// the rule of its context: a scale's letters, a chord's roles, the letters
// two notes were typed with.
struct IntervalNames {
  WrittenInterval plain;
  WrittenInterval other;  // the same as plain where there is no other
};

inline constexpr std::array<IntervalNames, 12> INTERVALS = {{
    {{1, 0}, {1, 0}},
    {{2, -1}, {2, -1}},
    {{2, 0}, {2, 0}},
    {{3, -1}, {2, 1}},
    {{3, 0}, {3, 0}},
    {{4, 0}, {4, 0}},
    {{4, 1}, {5, -1}},
    {{5, 0}, {5, 0}},
    {{6, -1}, {5, 1}},
    {{6, 0}, {6, 0}},
    {{7, -1}, {7, -1}},
    {{7, 0}, {7, 0}},
}};
