/*
 * Lays chord boxes out as terminal text, with a table of chords above them when the sheet is for a
 * key. BoxLines turns each box into title lines and grid lines, and SideBySide sets as many next
 * to each other as the width holds. Every line carries its width in columns apart from its text,
 * because colour codes and UTF-8 make the byte length useless for padding. WindowOf and CostWords
 * also serve callers outside this renderer.
 */
#include <algorithm>

#include "commands/chords/chords_renderers.h"

namespace {

// Eight strings just fill it: the margin of 3, then 8 marks and 7 gaps.
constexpr std::size_t kBoxWidth = 18;
constexpr std::size_t kGap = 2;
constexpr std::size_t kMargin = 3;  // room for a fret number

const char kBold[] = "\x1b[1m";
const char kRoot[] = "\x1b[31m";
const char kReset[] = "\x1b[0m";

// A line of a box: the text and its width in columns (the colour codes take none).
struct Line {
  std::string text;
  std::size_t columns = 0;
};

// Columns of UTF-8 text: a byte that continues a character takes none.
std::size_t Columns(const std::string& text) {
  // The top bits 10 mark a continuing byte, so the two bytes of ° count once.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Line Plain(const std::string& text) { return {text, Columns(text)}; }

// Breaks greedily at spaces and gives no lines for empty text, so a box without a label has no
// blank line for it.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the joining space. At width 18, "3 fingers, barre, 1 muted" breaks after "barre,":
    // that is 17 long, and " 1" would make 19.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  // A single word longer than the width is cut, so that it cannot push the next box aside.
  for (std::string& l : lines)
    if (l.size() > width) l = l.substr(0, width);
  return lines;
}

// The strings in the order they are drawn, left to right: the lowest on the
// left, or on the right for a left-handed player.
std::vector<int> DrawnStrings(int count, bool leftHanded) {
  // Six strings for a left-handed player come out as 5, 4, 3, 2, 1, 0.
  std::vector<int> strings;
  for (int s = 0; s < count; ++s) strings.push_back(leftHanded ? count - 1 - s : s);
  return strings;
}

// A box: its title lines (name, label, frets, rank and cost, the cost's
// words) and its grid, apart, so the grids of a row line up.
struct BoxText {
  std::vector<Line> title;
  std::vector<Line> grid;
};

BoxText BoxLines(const ChordBox& box, bool leftHanded, bool colour) {
  BoxText text;
  std::vector<Line>& title = text.title;
  std::vector<Line>& lines = text.grid;
  const Voicing& v = box.voicing;
  // The codes go round the words only here, so widths have to be taken from the unpainted words,
  // as the name's is below.
  const auto paint = [colour](const std::string& words, const char* code) {
    return colour ? std::string(code) + words + kReset : words;
  };
  title.push_back({paint(box.name, kBold), Columns(box.name)});
  for (const std::string& l : Wrapped(box.label, kBoxWidth)) title.push_back(Plain(l));
  title.push_back(Plain(FretsText(v.frets)));
  title.push_back(Plain("#" + std::to_string(box.rank) + " cost " + std::to_string(v.cost.total)));
  for (const std::string& l : Wrapped(CostWords(v.cost), kBoxWidth)) title.push_back(Plain(l));

  const std::vector<int> strings = DrawnStrings(v.frets.count, leftHanded);
  // Marks plus the gaps between them: 11 columns for six strings. There must be at least one
  // string, as the type is unsigned.
  const std::size_t grid = 2 * strings.size() - 1;
  const BoxWindow window = WindowOf(v);
  // Builds one line from a margin, a mark for each string in drawn order and a filler between
  // neighbours. The columns are counted by hand because paint may add codes. The margin text must
  // not exceed kMargin.
  const auto row = [&](const std::string& margin, auto cell, auto between) {
    Line line{margin + std::string(kMargin - margin.size(), ' '), kMargin};
    for (std::size_t i = 0; i < strings.size(); ++i) {
      const auto [mark, root] = cell(strings[i]);
      line.text += root ? paint(mark, kRoot) : mark;
      line.columns += 1;
      if (i + 1 < strings.size()) {
        line.text += between(strings[i], strings[i + 1]);
        line.columns += 1;
      }
    }
    return line;
  };
  const auto none = [](int, int) { return std::string(" "); };
  lines.push_back(row(
      "",
      [&](int s) {
        // The line above the grid: a stopped string is left blank here, and only an open root is
        // painted, since a stopped one is painted in its fret row.
        const int fret = v.frets.frets[static_cast<std::size_t>(s)];
        return std::pair<std::string, bool>(fret == MUTED_STRING ? "x"
                                            : fret == 0          ? "o"
                                                                 : " ",
                                            fret == 0 && box.roots[static_cast<std::size_t>(s)]);
      },
      none));
  lines.push_back({std::string(kMargin, ' ') + std::string(grid, window.nut ? '=' : '-'), kMargin + grid});
  for (int r = 0; r < window.rows; ++r) {
    const int fret = window.first + r;
    // Only the first row is numbered, and only away from the nut, where the fret could not be told
    // otherwise.
    const std::string margin = r == 0 && !window.nut ? std::to_string(fret) : "";
    lines.push_back(row(
        margin,
        [&](int s) {
          const auto at = static_cast<std::size_t>(s);
          if (v.frets.frets[at] != fret) return std::pair<std::string, bool>("|", false);
          const int finger = v.fingering.fingers[at];
          // A star stands for a stopped note that has no finger number.
          return std::pair<std::string, bool>(finger > 0 ? std::to_string(finger) : "*", box.roots[at]);
        },
        [&](int a, int b) {
          const std::optional<Barre>& barre = v.fingering.barre;
          // The dash needs both neighbours inside the barre: with strings 0 to 4 barred, the gap
          // between 4 and 5 stays blank. Min and max are there because a is the higher string when
          // drawn left-handed.
          const bool across = barre && barre->fret == fret && std::min(a, b) >= barre->lowString &&
                              std::max(a, b) <= barre->highString;
          return std::string(across ? "-" : " ");
        }));
    lines.push_back({std::string(kMargin, ' ') + std::string(grid, '-'), kMargin + grid});
  }
  return text;
}

std::string SideBySide(const std::vector<BoxText>& texts, std::size_t width) {
  // The last box needs no gap after it, hence the added kGap: width 80 gives 82 / 20 = 4 boxes,
  // which take 78 columns. A narrower terminal still gets one.
  const std::size_t across = std::max<std::size_t>(1, (width + kGap) / (kBoxWidth + kGap));
  std::string out;
  for (std::size_t start = 0; start < texts.size(); start += across) {
    const std::size_t end = std::min(texts.size(), start + across);
    std::size_t titles = 0;
    for (std::size_t b = start; b < end; ++b) titles = std::max(titles, texts[b].title.size());
    std::vector<std::vector<Line>> boxes;
    // Empty entries stand in for the boxes already written, so that boxes and texts share the
    // index b.
    for (std::size_t b = 0; b < start; ++b) boxes.emplace_back();
    for (std::size_t b = start; b < end; ++b) {
      std::vector<Line> lines = texts[b].title;
      // Short titles are filled up with empty lines, so that the grids of this row start level.
      lines.resize(titles);
      lines.insert(lines.end(), texts[b].grid.begin(), texts[b].grid.end());
      boxes.push_back(std::move(lines));
    }
    std::size_t height = 0;
    for (std::size_t b = start; b < end; ++b) height = std::max(height, boxes[b].size());
    for (std::size_t r = 0; r < height; ++r) {
      std::string line;
      std::size_t pending = 0;  // blanks owed before the next text
      for (std::size_t b = start; b < end; ++b) {
        if (b > start) pending += kGap;
        const Line cell = r < boxes[b].size() ? boxes[b][r] : Line{};
        if (cell.columns > 0) {
          line += std::string(pending, ' ') + cell.text;
          pending = 0;
        }
        // Padding is owed, not written, so none trails after the last text of a line. A cell of 14
        // columns owes 4, and the gap makes it 6. The min keeps a name wider than the box from
        // wrapping the unsigned subtraction.
        pending += kBoxWidth - std::min(kBoxWidth, cell.columns);
      }
      out += line + "\n";
    }
    if (end < texts.size()) out += "\n";
  }
  return out;
}

}  // namespace

// Names only what applies, apart from the fingers, which are always given; distance and the total
// are left out.
std::string CostWords(const VoicingCost& cost) {
  std::vector<std::string> words;
  words.push_back(std::to_string(cost.fingers) + (cost.fingers == 1 ? " finger" : " fingers"));
  if (cost.barre) words.push_back("barre");
  // A stretch counts the frets beyond the first, so 3 reads "4 frets".
  if (cost.stretch > 0) words.push_back(std::to_string(cost.stretch + 1) + " frets");
  if (cost.rootNotBass) words.push_back("bass not root");
  const int muted = cost.mutedInside + cost.mutedBelow + cost.mutedAbove;
  // The three counts are added up, and "inside" is said if at least one is: one inside and one
  // below read "2 muted inside".
  if (muted > 0) words.push_back(std::to_string(muted) + " muted" + (cost.mutedInside > 0 ? " inside" : ""));
  if (cost.reach) words.push_back("a reach");
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

BoxWindow WindowOf(const Voicing& voicing) {
  int highest = 0;
  for (int s = 0; s < voicing.frets.count; ++s)
    highest = std::max(highest, voicing.frets.frets[static_cast<std::size_t>(s)]);
  BoxWindow window;
  // Nothing above fret 4 fits under the nut, so the default window stands, also for a shape of
  // open strings.
  if (highest <= 4) return window;
  window.first = voicing.lowestFret;
  window.nut = false;
  // Frets 5 to 7 still show four rows, 5 to 8, while 5 to 9 show five.
  window.rows = std::max(4, highest - window.first + 1);
  return window;
}

std::string RenderChordsText(const ChordSheet& sheet, std::size_t width, bool colour) {
  // A width of 0 is taken as 80 columns.
  if (width == 0) width = 80;
  std::string out = sheet.title + "\n\n";
  std::vector<BoxText> boxes;
  if (!sheet.key.empty()) {
    // A first pass finds the widest entry of each column, and the second pads to it. Both have to
    // measure an entry the same way, or the padding's unsigned subtraction could wrap.
    std::size_t numeral = 0, symbol = 0, notes = 0;
    std::vector<std::string> noteTexts;
    for (const KeyRow& row : sheet.key) {
      std::string text;
      for (const GivenNote& note : row.chord.notes)
        text += (text.empty() ? "" : " ") + SpelledNoteText(*note.typed);
      noteTexts.push_back(text);
      numeral = std::max(numeral, Columns(row.chord.numeral));
      symbol = std::max(symbol, row.chord.symbol.size());
      notes = std::max(notes, text.size());
    }
    for (std::size_t i = 0; i < sheet.key.size(); ++i) {
      const KeyRow& row = sheet.key[i];
      const std::size_t shown = Columns(row.chord.numeral);  // ° and ø: two bytes, one column
      // The 2 is the blank space between columns: with a widest numeral of 4 columns, "I" is
      // followed by 4 + 2 - 1 = 5 blanks.
      std::string line = "  " + row.chord.numeral + std::string(numeral + 2 - shown, ' ') + row.chord.symbol +
                         std::string(symbol + 2 - row.chord.symbol.size(), ' ') + noteTexts[i] +
                         std::string(notes + 2 - noteTexts[i].size(), ' ');
      std::string scales;
      for (const std::string& scale : row.scales) {
        const std::string next = scales.empty() ? scale : scales + ", " + scale;
        // Stops at the first scale that does not fit, so the list keeps its order and is never cut
        // inside a name.
        if (Columns(line) + next.size() > width) break;
        scales = next;
      }
      out += line + (scales.empty() ? "" : scales) + "\n";
      // A chord without a box keeps its line in the table and has no grid below.
      if (row.box) {
        ChordBox box = *row.box;
        box.name = row.chord.numeral + " " + row.chord.symbol;
        box.label.clear();
        boxes.push_back(BoxLines(box, sheet.leftHanded, colour));
      }
    }
    return out + "\n" + SideBySide(boxes, width);
  }
  for (const ChordBox& box : sheet.boxes) boxes.push_back(BoxLines(box, sheet.leftHanded, colour));
  out += SideBySide(boxes, width);
  // Said only for a chord's voicings, as a key's sheet has returned above.
  if (sheet.more > 0) out += "\n... and " + std::to_string(sheet.more) + " more (--limit 0 shows all)\n";
  return out;
}
