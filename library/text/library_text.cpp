/*
 * Converts library lists between readable text and records, in both directions. Going in,
 * ParseText cuts the text into lines, SplitEntry separates name from rest, AcceptName screens the
 * name, and a callback, ParseFormula or ParseTuning, reads the rest; a faulty line adds a message
 * and parsing goes on, so one run reports the faults of many lines. Going out, ItemText and
 * TuningText write one line for a record, with a comment line above it when a field is out of
 * range. EscapedName and SplitEntry must agree on the escapes, or printed names would not read
 * back.
 */
#include "library/text/library_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>

#include "base/ascii_case.h"
#include "base/text_words.h"
#include "music/model/pitch_class.h"
#include "music/model/string_names.h"

namespace {

// The name printed for each semitone: the common spelling in scale formulas.
constexpr std::array<std::string_view, 12> kPrintedIntervals{"1",  "b2", "2",  "b3", "3",  "4",
                                                             "b5", "5",  "b6", "6",  "b7", "7"};

// The carriage return counts as blank, so lines ending in CR LF parse like those ending in LF. A
// newline need not be here, since ParseText has already cut the text at them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at runs of blanks and commas, so "1, b3,,5" gives 1, b3 and 5. The tokens are views into
// the text and live only as long as it does.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == ',')) ++at;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',') ++end;
    // Separators at the end of the text leave end equal to at; without this test "1 5 " would give
    // an empty third token.
    if (end > at) tokens.push_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One entry line taken apart: the name (escapes resolved), the separator and
// what follows it.
struct EntryLine {
  // The name is an owned string because resolving escapes changes its bytes, while rest stays a
  // view into the parsed text.
  std::string name;
  char separator = 0;
  std::string_view rest;
};

// Works in two passes: the first finds the separator with escapes still in place, the second
// resolves them in the name. On false, problem holds the reason and entry may be partly filled.
bool SplitEntry(std::string_view line, EntryLine& entry, std::string& problem) {
  std::size_t at = 0;
  for (; at < line.size(); ++at) {
    if (line[at] == '\\') {
      // Steps over the escaped character, so "a\:b : 1" is split at the second colon. After a
      // backslash that ends the line, at passes the size, hence the >= in the test below.
      ++at;
      continue;
    }
    if (line[at] == ':' || line[at] == '=') break;
  }
  if (at >= line.size()) {
    problem = "no ':' or '=' after the name";
    return false;
  }
  entry.separator = line[at];
  entry.rest = line.substr(at + 1);
  // Trimming comes before the escapes are resolved, so a blank written as \x20 at either end
  // survives as part of the name.
  const std::string_view raw = Trim(line.substr(0, at));
  entry.name.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      entry.name += raw[i];
      continue;
    }
    if (i + 1 >= raw.size()) {
      problem = "a backslash ends the name";
      return false;
    }
    if (raw[i + 1] == 'x') {
      // The bounds are tested before each digit is read, and a digit beyond the end counts as a
      // bad one. For \x41 the digits 4 and 1 give 4 * 16 + 1 = 65.
      const int high = i + 2 < raw.size() ? HexDigit(raw[i + 2]) : -1;
      const int low = i + 3 < raw.size() ? HexDigit(raw[i + 3]) : -1;
      if (high < 0 || low < 0) {
        problem = "\\x needs two hex digits";
        return false;
      }
      entry.name += static_cast<char>(high * 16 + low);
      // Skips the x and both digits; the loop's own ++i leaves the last of the four characters.
      i += 3;
    } else {
      entry.name += raw[++i];
    }
  }
  return true;
}

// A name with its ASCII capitals made small: two names that differ only in
// case look alike in the browser, so a list keeps one of them.
std::string FoldedName(std::string_view name) { return AsciiLowered(name); }

// Keyed in the map by the folded name, this keeps the first spelling and its line for the message
// about a duplicate.
struct NameSeen {
  std::string name;
  int line;
};

// Checks a name and remembers it, so a second entry of that name, in any
// case, is refused.
bool AcceptName(const std::string& name, int line, std::map<std::string, NameSeen>& seen,
                std::string& problem) {
  if (name.empty()) {
    problem = "the name is empty";
    return false;
  }
  // The length is that of the resolved name, so \x41 counts as one character.
  if (name.size() > static_cast<std::size_t>(NAME_CAPACITY)) {
    problem = "the name " + Quoted(name) + " has " + std::to_string(name.size()) + " characters, more than " +
              std::to_string(NAME_CAPACITY);
    return false;
  }
  // emplace leaves an existing entry alone and returns it, so a third use of a name is still
  // reported against the first.
  const auto [it, added] = seen.emplace(FoldedName(name), NameSeen{name, line});
  if (!added) {
    problem = "the name " + Quoted(name) + " is already used on line " + std::to_string(it->second.line);
    if (it->second.name != name) problem += ", as " + Quoted(it->second.name);
    return false;
  }
  return true;
}

// from_chars stops at the first character that is no digit, so the end must be the token's end:
// "3b" is refused rather than read as 3.
bool ParseSemitoneNumber(std::string_view token, int& semitones) {
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), semitones);
  return error == std::errc{} && end == token.data() + token.size() && semitones >= 0 && semitones <= 11;
}

// Collects the semitones as a set, then writes them out in rising order, whatever the order in the
// text. "1 5 b3 b7" gives semitones 0 7 3 10 and the codes 1 4 8 11. The degrees as written are
// kept only for the ':' form, since semitones do not tell b5 from #4.
bool ParseFormula(const EntryLine& entry, WrittenItem& written, std::string& problem) {
  ItemRecord& item = written.record;
  std::array<std::string_view, 12> tokenOf{};
  PitchClassSet present;
  ItemFormula formula;
  for (std::string_view token : Tokens(entry.rest)) {
    int semitones = -1;
    if (entry.separator == '=') {
      if (!ParseSemitoneNumber(token, semitones)) {
        problem = "cannot read " + Quoted(token) + " as semitones 0..11";
        return false;
      }
    } else if ((semitones = IntervalSemitones(token)) < 0) {
      problem = "cannot read " + Quoted(token) +
                " as an interval (a degree 1 to 7, 9, 11 or 13 after up to two # or b: "
                "1 b2 #2 b3 3 4 #4 b5 5 #5 b6 6 bb7 b7 7 b9 9 #9 11 #11 b13 13)";
      return false;
    } else {
      formula.intervals[static_cast<std::size_t>(semitones)] = *ParseInterval(token);
    }
    const auto s = static_cast<std::size_t>(semitones);
    // Two spellings of one semitone count as a duplicate: in "1 #4 b5" the last two are both 6.
    // tokenOf remembers the earlier spelling for the message.
    if (present.Has(semitones)) {
      problem = Quoted(token) + " is the same note as " + Quoted(tokenOf[s]);
      return false;
    }
    present.Add(semitones);
    tokenOf[s] = token;
  }
  if (!present.Has(0)) {
    problem = "the formula has no root (1, or 0 semitones)";
    return false;
  }
  item.count = 0;
  // Slots are filled from 1, not 0, and a code is the semitone plus one, so the root is code 1.
  for (int s = 0; s < 12; ++s)
    if (present.Has(s)) item.intervals[++item.count] = static_cast<IntervalCode>(s + 1);
  if (entry.separator == ':') {
    formula.present = present;
    written.formula = formula;
  }
  return true;
}

bool ParseTuning(const EntryLine& entry, WrittenLibraryTuning& written, std::string& problem) {
  if (entry.separator != ':') {
    problem = "a tuning's notes follow ':'";
    return false;
  }
  // The count is checked first to give a clearer message; where there is none, ParseTuningNotes
  // judges the text and sets the problem.
  const std::optional<int> count = CountTuningNotes(entry.rest);
  if (count && *count != STRING_COUNT) {
    problem = "a tuning has " + std::to_string(STRING_COUNT) + " notes, this one " + std::to_string(*count);
    return false;
  }
  const std::optional<WrittenTuning> tuning = ParseTuningNotes(entry.rest, problem);
  if (!tuning) return false;
  written.tuning = *tuning;
  written.record = RecordOfTuning(*tuning);
  return true;
}

// Shared by items and tunings; parseRest fills the part of the record that differs. Good entries
// are appended to records even when others fail, so a caller must look at the result before using
// them. It is true only if this call added no error, whatever errors held before.
template <typename Record, typename ParseRest>
bool ParseText(std::string_view text, std::string_view source, std::vector<Record>& records,
               std::vector<std::string>& errors, ParseRest parseRest) {
  std::map<std::string, NameSeen> seen;
  int lineNumber = 0;
  const std::size_t errorsBefore = errors.size();
  while (!text.empty()) {
    // find gives npos on a last line without a newline; both min calls hold the cut within the
    // text, as remove_prefix may not go past the end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    EntryLine entry;
    Record record{};
    std::string problem;
    // The order matters: the name is recorded before the rest is read, so an entry with a bad
    // formula still claims its name, and a later one of that name is reported too.
    if (SplitEntry(line, entry, problem) && AcceptName(entry.name, lineNumber, seen, problem) &&
        parseRest(entry, record, problem)) {
      // AcceptName has already held the name to NAME_CAPACITY.
      record.record.name = MakeName(entry.name);
      records.push_back(record);
      continue;
    }
    errors.push_back(std::string(source) + ":" + std::to_string(lineNumber) + ": " + problem);
  }
  if (records.size() > static_cast<std::size_t>(LIST_CAPACITY))
    errors.push_back(std::string(source) + ": " + std::to_string(records.size()) +
                     " entries, more than a list holds (" + std::to_string(LIST_CAPACITY) + ")");
  return errors.size() == errorsBefore;
}

// A name as the parser reads it back: the separators, the escape character,
// a leading '#' and blanks at either end are escaped, and so is every byte
// that is not printable ASCII.
std::string EscapedName(std::string_view name) {
  std::string text;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Unsigned, so bytes from 0x80 up compare as large values and print as two hex digits, not as
    // a sign-extended number.
    const auto c = static_cast<unsigned char>(name[i]);
    const bool edge = i == 0 || i + 1 == name.size();
    if (c < 0x20 || c >= 0x7F || (c == ' ' && edge)) {
      // Room for the backslash, the x, two digits and the closing null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    } else if (c == '\\' || c == ':' || c == '=' || (c == '#' && i == 0)) {
      text += '\\';
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// Lines up the colons for names whose escaped form fits NAME_CAPACITY; a longer one is left whole,
// since cutting it could split an escape. The padding is trimmed when the text is read back.
std::string PaddedName(const NameString& name) {
  std::string text = EscapedName(NameText(name));
  if (text.size() < static_cast<std::size_t>(NAME_CAPACITY)) text.resize(NAME_CAPACITY, ' ');
  return text;
}

void NoteNameProblem(std::string& notes, const NameString& name) {
  if (name.length > NAME_CAPACITY)
    notes += "name length " + std::to_string(name.length) + " (shown cut to 20); ";
}

// Each problem ends in "; ", and the last two characters are cut off here; a problem added without
// that ending would lose its own text.
void AddWarning(std::string& text, int entry, std::string problems) {
  if (problems.empty()) return;
  problems.resize(problems.size() - 2);
  text += "# entry " + std::to_string(entry) + " is not valid: " + problems + "\n";
}

}  // namespace

int IntervalSemitones(std::string_view token) {
  const std::optional<WrittenInterval> interval = ParseInterval(token);
  return interval ? SemitonesOf(*interval) : -1;
}

bool ParseWrittenItems(std::string_view text, std::string_view source, std::vector<WrittenItem>& items,
                       std::vector<std::string>& errors) {
  return ParseText(text, source, items, errors, ParseFormula);
}

bool ParseWrittenTunings(std::string_view text, std::string_view source,
                         std::vector<WrittenLibraryTuning>& tunings, std::vector<std::string>& errors) {
  return ParseText(text, source, tunings, errors, ParseTuning);
}

bool ParseItemText(std::string_view text, std::string_view source, std::vector<ItemRecord>& items,
                   std::vector<std::string>& errors) {
  std::vector<WrittenItem> written;
  const bool read = ParseWrittenItems(text, source, written, errors);
  for (const WrittenItem& item : written) items.push_back(item.record);
  return read;
}

bool ParseTuningText(std::string_view text, std::string_view source, std::vector<TuningRecord>& tunings,
                     std::vector<std::string>& errors) {
  std::vector<WrittenLibraryTuning> written;
  const bool read = ParseWrittenTunings(text, source, written, errors);
  for (const WrittenLibraryTuning& tuning : written) tunings.push_back(tuning.record);
  return read;
}

// Each line is built first and added after its warning, so the comment stands above the entry it
// speaks of. Entry numbers count records from 1, not lines.
std::string ItemText(const std::vector<ItemRecord>& items) {
  std::string text = "# " + std::to_string(items.size()) + " entries: name : intervals above the root\n";
  int entry = 0;
  for (const ItemRecord& item : items) {
    ++entry;
    std::string problems;
    NoteNameProblem(problems, item.name);
    if (item.count != UsableCount(item))
      problems +=
          "count " + std::to_string(item.count) + " (shown as " + std::to_string(UsableCount(item)) + "); ";
    std::string line = PaddedName(item.name) + " :";
    int previous = 0;
    bool ordered = true;
    for (int k = 1; k <= UsableCount(item); ++k) {
      const int code = item.intervals[k];
      if (IsIntervalCode(code)) {
        line += " " + std::string(kPrintedIntervals[static_cast<std::size_t>(code - 1)]);
      } else {
        line += " code(" + std::to_string(code) + ")";
        problems += "code " + std::to_string(code) + "; ";
      }
      // Starting from 0, each code must exceed the one before: 1 4 4 fails at the second 4. A bad
      // code also becomes previous, so one stray value can bring this warning as well.
      if (code <= previous) ordered = false;
      previous = code;
    }
    if (!ordered) problems += "codes not distinct and ascending; ";
    // The count is tested first, because with no usable codes slot 1 says nothing about the root.
    if (UsableCount(item) == 0 || item.intervals[1] != 1) problems += "no root; ";
    AddWarning(text, entry, problems);
    text += line + "\n";
  }
  return text;
}

// Works like ItemText, but a note outside 1..12 is shown as a number and never cast to NoteIndex
// for StringName.
std::string TuningText(const std::vector<TuningRecord>& tunings) {
  std::string text =
      "# " + std::to_string(tunings.size()) + " entries: name : open strings, lowest string first\n";
  int entry = 0;
  for (const TuningRecord& tuning : tunings) {
    ++entry;
    std::string problems;
    NoteNameProblem(problems, tuning.name);
    std::string line = PaddedName(tuning.name) + " :";
    // The record holds the top row, the highest string, first.
    for (int s = STRING_COUNT; s >= 1; --s) {
      const int note = tuning.notes[s];
      if (note >= 1 && note <= 12) {
        line += " " + SpelledNoteText(StringName(static_cast<NoteIndex>(note)));
      } else {
        line += " note(" + std::to_string(note) + ")";
        problems += "note " + std::to_string(note) + "; ";
      }
    }
    AddWarning(text, entry, problems);
    text += line + "\n";
  }
  return text;
}
