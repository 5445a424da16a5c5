/*
 * Lays the report out for reading: the notes, then the interval, chords, voicings and library
 * items, each where it applies. The sections with several columns are collected as rows and
 * aligned by Table, which measures with Width. Nothing is sorted here: the headings that promise
 * an order rely on the one the report already has.
 */
#include <algorithm>

#include "base/text_words.h"
#include "commands/identify/identify_renderers.h"

namespace {

// Columns are counted in characters: a UTF-8 byte that continues a
// character takes no column.
std::size_t Width(const std::string& text) {
  // The two top bits of a continuing byte are 10, which the mask tests. "C♯" is four bytes, of
  // which two continue the sign, so its width is 2.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

using Row = std::vector<std::string>;

// Each column as wide as its widest cell, two blanks apart; the last cell of
// a row is not padded.
std::string Table(const std::vector<Row>& rows) {
  // All rows are measured before one is written, because the last row may hold the widest cell.
  // Rows may differ in length, and the list grows to the longest.
  std::vector<std::size_t> widths;
  for (const Row& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], Width(row[c]));
    }
  std::string out;
  for (const Row& row : rows) {
    // Empty cells at the end are dropped, so a chord without remarks leaves no trailing blanks.
    std::size_t last = row.size();
    while (last > 0 && row[last - 1].empty()) --last;
    std::string line = " ";
    for (std::size_t c = 0; c < last; ++c) {
      line += " " + row[c];
      // The padding adds one blank and the next cell brings its own. In a column 4 wide, a cell of
      // width 2 gets 3 blanks here and 1 more, so the next column starts 2 past the widest cell.
      if (c + 1 < last) line += std::string(widths[c] - Width(row[c]) + 1, ' ');
    }
    out += line + "\n";
  }
  return out;
}

std::string Remarks(const ChordName& chord) {
  std::vector<std::string> remarks;
  // The inversion is shown only beside a slash bass, whereas the JSON output gives it whenever it
  // is set.
  if (!chord.inversion.empty() && chord.bass) remarks.push_back(chord.inversion);
  // Degrees 1, 3 and 5 are put in words; others take the number, so "7" becomes "no 7th".
  for (const std::string& degree : chord.omitted)
    remarks.push_back(degree == "1"   ? "no root"
                      : degree == "3" ? "no third"
                      : degree == "5" ? "no fifth"
                                      : "no " + degree + "th");
  return Joined(remarks, ", ");
}

// Callers test for a count above 0 first, or the line would announce 0 more.
std::string More(int left, const char* what) {
  return "  ... and " + std::to_string(left) + " more " + what + " (--limit 0 shows all)\n";
}

}  // namespace

std::string RenderIdentifyText(const IdentifyReport& report) {
  std::string out = "Notes: " + Joined(report.notes, " ");
  if (report.bass) out += ", " + *report.bass + " in the bass";
  if (!report.shape.empty()) out += " (" + report.shape + " in " + report.tuning + ")";
  out += "\n";
  // BuildReport sets an interval only for exactly two notes, which is what makes both indexes
  // valid. The name must not be empty, since its first letter chooses between "a" and "an".
  if (report.interval)
    out += "Interval: " + report.notes[0] + " up to " + report.notes[1] +
           (report.interval->front() == 'a' ? ", an " : ", a ") + *report.interval + "\n";

  // Two notes show chords only where they make one (a power chord).
  if (report.notes.size() >= 3 || !report.chords.empty()) {
    out += "\n";
    if (report.chords.empty()) {
      out += "Chords: none; no note is a root that makes them a chord built in thirds.\n";
    } else {
      out += "Chords, most likely first:\n";
      std::vector<Row> rows;
      for (const ChordName& chord : report.chords) {
        std::vector<std::string> notes;
        for (const SpelledNote& note : chord.notes) notes.push_back(SpelledNoteText(note));
        rows.push_back({chord.name, Joined(notes, " "), Joined(chord.degrees, " "), Remarks(chord)});
      }
      out += Table(rows);
      if (report.chordsLeft > 0) out += More(report.chordsLeft, "names");
    }
  }

  if (report.voiced) {
    out += "\n";
    if (report.voicings.empty()) {
      // An empty list has two causes: no chord was named, or the named chord has no shape to offer
      // besides the one played.
      out += report.voicedChord.empty() ? "Voicings: no chord is named, so none is voiced.\n"
                                        : "Voicings of " + report.voicedChord + " in " + report.voicedTuning +
                                              ": none other within the limits.\n";
    } else {
      out += "Voicings of " + report.voicedChord + " in " + report.voicedTuning + ", cheapest first:\n";
      std::vector<Row> rows;
      for (const IdentifyReport::Voiced& v : report.voicings)
        rows.push_back({v.frets, "cost " + std::to_string(v.cost)});
      out += Table(rows);
    }
  }
  // Leaving here keeps the sections below from saying that the library holds no match when none
  // was read.
  if (!report.libraryRead) return out;
  for (const bool arpeggios : {true, false}) {
    const char* kind = arpeggios ? "arpeggio" : "scale";
    std::vector<Row> rows;
    // Both kinds share one list, so each pass picks out its own and keeps their order. The kind is
    // a C string, and making it a std::string compares the text, not the pointers.
    for (const ReportedItem& item : report.items)
      if (std::string(item.kind) == kind)
        rows.push_back({item.key + " " + item.name, Joined(item.notes, " "),
                        item.extra.empty() ? "" : "+ " + Joined(item.extra, " ")});
    const char* title = arpeggios ? "Arpeggios" : "Scales";
    out += "\n";
    // No rows means nothing fitted, not that the limit hid it: BuildReport keeps at least one item
    // of a kind before it counts any as left over.
    if (rows.empty()) {
      out += std::string(title) + ": none of the library's holds every note.\n";
      continue;
    }
    out += std::string(title) + " that hold every note, smallest first:\n" + Table(rows);
    const int left = arpeggios ? report.arpeggiosLeft : report.scalesLeft;
    if (left > 0) out += More(left, arpeggios ? "arpeggios" : "scales");
  }
  return out;
}
