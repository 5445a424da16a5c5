#include "music/model/chord_qualities.h"

#include <algorithm>
#include <array>

namespace {

// The rows, from the chord-symbol tables of jazz and pop harmony books. The
// flat-fifth forms of the major-third chords count their b5 as an
// alteration, so a reading without one goes first.
constexpr ChordQuality kQualities[] = {
    // name, tones, prefix, number, suffix, extends, rank, alterations, other symbols, common
    {"major", "1 3 5", "", 0, "", false, 0, 0, "M maj"},
    {"minor", "1 b3 5", "m", 0, "", false, 1, 0, "min mi -"},
    {"suspended fourth", "1 4 5", "sus4", 0, "", false, 2, 0, "sus"},
    {"suspended second", "1 2 5", "sus2", 0, "", false, 3, 0, ""},
    {"diminished", "1 b3 b5", "dim", 0, "", false, 4, 0, "° o mb5"},
    {"augmented", "1 3 #5", "aug", 0, "", false, 5, 0, "+ +5"},
    {"dominant seventh", "1 (3) (5) b7", "", 7, "", true, 6, 0, "dom7"},
    {"minor seventh", "1 b3 (5) b7", "m", 7, "", true, 7, 0, "min7 mi7 -7"},
    {"major seventh", "1 (3) (5) 7", "maj", 7, "", true, 8, 0, "M7 Maj7 ma7 Δ Δ7"},
    {"half-diminished seventh", "1 b3 b5 b7", "m", 7, "b5", true, 9, 0, "ø ø7 min7b5 mi7b5 -7b5"},
    {"diminished seventh", "1 b3 b5 bb7", "dim", 7, "", false, 10, 0, "°7 o7"},
    {"major sixth", "1 3 5 6", "", 6, "", false, 11, 0, "M6 maj6"},
    {"minor sixth", "1 b3 5 6", "m", 6, "", false, 12, 0, "min6 mi6 -6"},
    {"minor major seventh", "1 b3 (5) 7", "m(maj", 7, ")", true, 13, 0, "mM7 m/maj7 mmaj7 -maj7 mMaj7"},
    {"augmented seventh", "1 3 #5 b7", "", 7, "#5", true, 14, 0, "+7 aug7 7+5 7+"},
    {"augmented major seventh", "1 3 #5 7", "maj", 7, "#5", true, 15, 0, "+maj7 maj7+5 M7#5 M7+5", false},
    {"diminished major seventh", "1 b3 b5 7", "dim(maj7)", 0, "", false, 16, 0, "°maj7 mM7b5", false},
    {"dominant seventh suspended fourth", "1 4 5 b7", "", 7, "sus4", true, 17, 0, "7sus"},
    {"dominant seventh suspended second", "1 2 5 b7", "", 7, "sus2", true, 18, 0, "", false},
    {"major seventh suspended fourth", "1 4 5 7", "maj", 7, "sus4", true, 19, 0, "maj7sus", false},
    {"major seventh suspended second", "1 2 5 7", "maj", 7, "sus2", true, 20, 0, "", false},
    {"sixth suspended fourth", "1 4 5 6", "", 6, "sus4", false, 21, 0, "", false},
    {"sixth suspended second", "1 2 5 6", "", 6, "sus2", false, 22, 0, "", false},
    {"six-nine", "1 3 5 6 9", "", 6, "/9", false, 11, 0, "69 6add9"},
    {"minor six-nine", "1 b3 5 6 9", "m", 6, "/9", false, 12, 0, "m69 -6/9"},
    {"dominant seventh flat fifth", "1 3 b5 b7", "", 7, "b5", true, 6, 1, "7-5"},
    {"major seventh flat fifth", "1 3 b5 7", "maj", 7, "b5", true, 8, 1, "M7b5", false},
    {"major sixth flat fifth", "1 3 b5 6", "", 6, "b5", false, 11, 1, "", false},
    {"major flat fifth", "1 3 b5", "", 0, "(b5)", false, 0, 1, "", false},
    // Two notes name a chord only as the guitarist's root and fifth.
    {"power chord", "1 5", "5", 0, "", false, 23, 0, ""},
};

// The tensions are the compound intervals of the interval table's names,
// the minor third taking its other name: over a major third it is the #9.
constexpr ChordTension Tension(int semitones, bool otherName, bool altered) {
  const IntervalNames& names = INTERVALS[static_cast<std::size_t>(semitones)];
  return {semitones, Compound(otherName ? names.other : names.plain), altered};
}
constexpr ChordTension kTensions[] = {
    Tension(1, false, true), Tension(2, false, false), Tension(3, true, true),   Tension(5, false, false),
    Tension(6, false, true), Tension(8, false, true),  Tension(9, false, false),
};

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    if (space != 0) words.push_back(text.substr(0, space));
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return words;
}

// The tail of a symbol after its stem: altered or added tensions ("b9#11",
// "(b9,#11)", "add9", "(add9,11)") and left-out tones ("(no3)", "no5").
bool ReadTail(std::string_view tail, std::vector<ChordTone>& tones) {
  const auto take = [&tones](std::string_view word) {
    const std::optional<WrittenInterval> interval = ParseInterval(word);
    if (!interval) return false;
    const int n = interval->number;
    if (n != 2 && n != 4 && n != 6 && n != 9 && n != 11 && n != 13) return false;
    const int semitones = SemitonesOf(*interval);
    for (const ChordTone& tone : tones)
      if (tone.semitones == semitones) return false;
    tones.push_back({*interval, semitones, false});
    return true;
  };
  const auto leaveOut = [&tones](char number) {
    for (auto it = tones.begin(); it != tones.end(); ++it)
      if (it->optional && it->interval.number == number - '0') {
        tones.erase(it);
        return true;
      }
    return false;
  };
  while (!tail.empty()) {
    const bool open = tail.front() == '(';
    std::string_view rest = open ? tail.substr(1) : tail;
    if (rest.starts_with("no") && rest.size() >= 3) {
      if (!leaveOut(rest[2])) return false;
      rest.remove_prefix(3);
    } else {
      if (rest.starts_with("add")) rest.remove_prefix(3);
      // One interval, or with parentheses a list of them.
      for (bool more = true; more;) {
        std::size_t end = 0;
        while (end < rest.size() && (rest[end] == '#' || rest[end] == 'b')) ++end;
        const std::size_t digits = end;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9' && end - digits < 2) ++end;
        // "b913" is no symbol anyone writes; a 1 before 1 or 3 is an eleventh or a thirteenth.
        if (end - digits == 2 && rest[digits] != '1') --end;
        if (!take(rest.substr(0, end))) return false;
        rest.remove_prefix(end);
        more = open && rest.starts_with(",");
        if (more) rest.remove_prefix(1);
      }
    }
    if (open) {
      if (!rest.starts_with(")")) return false;
      rest.remove_prefix(1);
    }
    tail = rest;
  }
  return true;
}

// The tones a stem's number adds to an extending quality: 9 its ninth, 11
// the ninth and eleventh, 13 the ninth and thirteenth, and the eleventh
// too over a minor third (over a major third books leave it out, as it
// clashes with the third).
void AddNumberTones(int number, bool minorThird, std::vector<ChordTone>& tones) {
  const auto add = [&tones](WrittenInterval interval) {
    tones.push_back({interval, SemitonesOf(interval), false});
  };
  if (number >= 9) add({9, 0});
  if (number == 11 || (number == 13 && minorThird)) add({11, 0});
  if (number == 13) add({13, 0});
}

}  // namespace

std::span<const ChordQuality> ChordQualities() { return kQualities; }
std::span<const ChordTension> ChordTensions() { return kTensions; }

std::vector<ChordTone> ChordTonesOf(const ChordQuality& quality) {
  std::vector<ChordTone> tones;
  for (std::string_view word : Words(quality.tones)) {
    const bool optional = word.starts_with("(");
    if (optional) word = word.substr(1, word.size() - 2);
    const std::optional<WrittenInterval> interval = ParseInterval(word);
    if (interval) tones.push_back({*interval, SemitonesOf(*interval), optional});
  }
  return tones;
}

std::string ChordQualitySymbol(const ChordQuality& quality) {
  return std::string(quality.prefix) + (quality.number > 0 ? std::to_string(quality.number) : "") +
         std::string(quality.suffix);
}

bool HasMinorThird(const ChordQuality& quality) {
  for (const ChordTone& tone : ChordTonesOf(quality))
    if (tone.interval.number == 3 && tone.interval.alteration == -1) return true;
  return false;
}

std::optional<ChordSymbol> ParseChordSymbol(std::string_view typed) {
  const std::string ascii = WithAsciiAccidentals(typed);
  std::string_view text = ascii;
  if (text.empty()) return std::nullopt;
  const std::size_t rootLength = text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
  const std::optional<SpelledNote> root = ParseNoteName(text.substr(0, rootLength));
  if (!root || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  text.remove_prefix(rootLength);

  ChordSymbol symbol;
  symbol.root = *root;
  // A slash before a note name is the bass; before a number it is part of
  // the quality (6/9).
  const std::size_t slash = text.rfind('/');
  if (slash != std::string_view::npos) {
    const std::optional<SpelledNote> bass = ParseNoteName(text.substr(slash + 1));
    if (bass && text[slash + 1] >= 'A' && text[slash + 1] <= 'G') {
      symbol.bass = bass;
      text = text.substr(0, slash);
    }
  }

  // Of the stems the text starts with and whose tail reads, the longest.
  std::size_t bestStem = 0;
  bool found = false;
  for (const ChordQuality& quality : kQualities) {
    std::vector<std::pair<std::string, int>> stems{{ChordQualitySymbol(quality), quality.number}};
    if (quality.extends)
      for (int number : {9, 11, 13})
        stems.push_back(
            {std::string(quality.prefix) + std::to_string(number) + std::string(quality.suffix), number});
    for (std::string_view other : Words(quality.otherSymbols))
      stems.push_back({std::string(other), quality.number});
    for (const auto& [stem, number] : stems) {
      if (!text.starts_with(stem) || (found && stem.size() <= bestStem)) continue;
      std::vector<ChordTone> tones = ChordTonesOf(quality);
      AddNumberTones(number, HasMinorThird(quality), tones);
      if (!ReadTail(text.substr(stem.size()), tones)) continue;
      found = true;
      bestStem = stem.size();
      symbol.quality = &quality;
      symbol.intervals.clear();
      for (const ChordTone& tone : tones) symbol.intervals.push_back(tone.interval);
    }
  }
  if (!found) return std::nullopt;
  std::stable_sort(symbol.intervals.begin(), symbol.intervals.end(),
                   [](const WrittenInterval& a, const WrittenInterval& b) { return a.number < b.number; });
  return symbol;
}

std::vector<SpelledNote> ChordSymbolNotes(const ChordSymbol& symbol) {
  const SpelledKey root{PitchOf(symbol.root), symbol.root};
  std::vector<SpelledNote> notes;
  for (const WrittenInterval& interval : symbol.intervals)
    notes.push_back(SpellDegree(root, LetterDegree(interval), UsableNote(root.note + SemitonesOf(interval))));
  return notes;
}
