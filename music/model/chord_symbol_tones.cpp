#include "music/model/chord_symbol_tones.h"

#include <array>
#include <map>

#include "music/model/chord_names.h"

namespace {

// Every quality the namer writes, as the notes above C that it names so:
// the union of all the note sets that take that symbol (C13 over C E G Bb
// D F A). The namer is the one vocabulary; this only reads it backwards.
using QualityNotes = std::map<std::string, std::array<std::string, 12>>;

const QualityNotes& Qualities() {
  static const QualityNotes qualities = [] {
    QualityNotes found;
    for (unsigned set = 0; set < (1u << 11); ++set) {
      std::vector<GivenNote> notes{{1, SpelledNote{'C', 0}}};
      for (int semitones = 1; semitones < 12; ++semitones)
        if ((set >> (semitones - 1)) & 1u)
          notes.push_back({static_cast<NoteIndex>(1 + semitones), std::nullopt});
      if (notes.size() < 3 || notes.size() > 7) continue;
      for (const ChordName& name : NameChords(notes, false)) {
        if (PitchOf(name.root) != 1) continue;
        std::array<std::string, 12>& degrees = found[name.name.substr(1)];
        for (std::size_t i = 0; i < notes.size(); ++i)
          degrees[static_cast<std::size_t>(notes[i].pitch - 1)] = name.degrees[i];
      }
    }
    return found;
  }();
  return qualities;
}

ToneRole RoleOf(const std::string& degree, bool suspended) {
  if (degree == "1") return ToneRole::kRoot;
  if (degree == "3" || degree == "b3") return ToneRole::kThird;
  if (suspended && (degree == "2" || degree == "4")) return ToneRole::kSuspension;
  if (degree == "5" || degree == "b5" || degree == "#5") return ToneRole::kFifth;
  if (degree == "7" || degree == "b7" || degree == "bb7") return ToneRole::kSeventh;
  return ToneRole::kExtension;
}

// A note name at the start of `text`: a letter and at most one accidental.
std::optional<SpelledKey> LeadingNote(std::string_view text, std::size_t& length) {
  if (text.empty()) return std::nullopt;
  length = text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
  std::optional<SpelledKey> key = ParseKeyName(text.substr(0, length));
  if (!key && length == 2) {
    length = 1;
    key = ParseKeyName(text.substr(0, 1));
  }
  return key;
}

}  // namespace

std::optional<ChordTones> ChordTonesOfSymbol(std::string_view typed, std::string& problem) {
  const std::string symbol = WithAsciiAccidentals(typed);
  std::size_t length = 0;
  const std::optional<SpelledKey> root = LeadingNote(symbol, length);
  if (!root || symbol[0] < 'A' || symbol[0] > 'G') {
    problem = "a chord symbol starts with its root, a letter A to G (then # or b): C, F#m7, Bbmaj7";
    return std::nullopt;
  }
  std::string quality = symbol.substr(length);
  ChordTones chord;
  chord.symbol = symbol;
  chord.root = root->note;
  // A slash before a note is the bass; before a number (6/9) it is part of
  // the quality.
  const std::size_t slash = quality.rfind('/');
  if (slash != std::string::npos && slash + 1 < quality.size() && quality[slash + 1] >= 'A' &&
      quality[slash + 1] <= 'G') {
    std::size_t bassLength = 0;
    const std::string bassText = quality.substr(slash + 1);
    const std::optional<SpelledKey> bass = LeadingNote(bassText, bassLength);
    if (!bass || bassLength != bassText.size()) {
      problem = "\"" + bassText + "\" after the slash is no bass note: write one as C/E or D/F#";
      return std::nullopt;
    }
    chord.bass = bass->note;
    quality = quality.substr(0, slash);
  }
  if (quality == "5") {
    chord.tones = {{0, ToneRole::kRoot}, {7, ToneRole::kFifth}};
    return chord;
  }
  const auto found = Qualities().find(quality);
  if (found == Qualities().end()) {
    problem = "\"" + quality +
              "\" is no chord quality Fretolux names: write them as C, Cm, C7, Cmaj7, Cm7b5, "
              "Cdim7, Csus4, C9, C13, C7#9, C6/9, C5";
    return std::nullopt;
  }
  const bool suspended = quality.find("sus") != std::string::npos;
  for (int semitones = 0; semitones < 12; ++semitones) {
    const std::string& degree = found->second[static_cast<std::size_t>(semitones)];
    if (!degree.empty()) chord.tones.push_back({semitones, RoleOf(degree, suspended)});
  }
  return chord;
}
