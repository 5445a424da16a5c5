#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A model of the terminal the benchmark owns: enough of xterm to follow what
// ncurses sends for TERM=xterm-256color (cursor motion, SGR colours, erasing
// with the background colour, insert and delete of characters and lines,
// scroll regions, the alternate screen, repeat), so that the screen before and
// after a key can be compared cell by cell.
namespace bench {

constexpr int kColumns = 80;
constexpr int kRows = 25;

enum PenFlag : std::uint8_t {
  kBold = 1,
  kDim = 2,
  kItalic = 4,
  kUnderline = 8,
  kBlink = 16,
  kReverse = 32,
  kInvisible = 64,
};

// Colours: -1 is the terminal's default, 0..255 the indexed colours, and
// 0x1000000 | rgb a direct colour.
struct Pen {
  std::int32_t fg = -1;
  std::int32_t bg = -1;
  std::uint8_t flags = 0;
  bool operator==(const Pen&) const = default;
};

struct Cell {
  char32_t glyph = U' ';
  Pen pen;
  bool operator==(const Cell&) const = default;
};

using Row = std::array<Cell, kColumns>;
using Grid = std::array<Row, kRows>;

// Rows and columns are counted in int, as the escape sequences count them.
inline constexpr std::size_t At(int index) { return static_cast<std::size_t>(index); }

class VtScreen {
 public:
  VtScreen();

  // Bytes as the terminal receives them; a sequence may be split anywhere.
  void Feed(std::string_view bytes);

  const Grid& Cells() const { return onAlternate_ ? alternate_ : primary_; }
  const Pen& CurrentPen() const { return pen_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Cursor keys send \eOA.. instead of \e[A.. (DECCKM), as the program asked.
  bool ApplicationCursorKeys() const { return applicationCursorKeys_; }
  // Row 0..24 as UTF-8, or columns first..last (0-based, inclusive).
  std::string RowText(int row, int first = 0, int last = kColumns - 1) const;

  // Sequences the model does not know, with how often they came: a measurement
  // is only as good as the model, so the benchmark reports these.
  const std::map<std::string, int>& Unknown() const { return unknown_; }

  // What the terminal answers to requests in the bytes fed since the last
  // call: the cursor position report (Esc [ row ; column R) for Esc [ 6 n.
  std::string TakeAnswers() { return std::exchange(answers_, std::string()); }

 private:
  enum class State { kGround, kEscape, kEscapeIntermediate, kCsi, kString, kStringEscape };

  void Byte(unsigned char b);
  void Control(unsigned char b);
  void Escape(unsigned char final);
  void Csi(unsigned char final);
  void Sgr();
  void SetMode(bool on);
  void Print(char32_t glyph);
  void LineFeed();
  void ReverseIndex();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void MoveTo(int row, int column);
  Cell Blank() const;
  void EraseCells(int row, int first, int last);
  void SwitchScreen(bool alternate);
  void Reset();
  Grid& Shown() { return onAlternate_ ? alternate_ : primary_; }
  int Param(std::size_t index, int fallback) const;
  void NoteUnknown(const std::string& what);

  Grid primary_{};
  Grid alternate_{};
  bool onAlternate_ = false;
  Pen pen_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  bool autoWrap_ = true;
  bool insertMode_ = false;
  bool cursorVisible_ = true;
  bool applicationCursorKeys_ = false;
  int scrollTop_ = 0, scrollBottom_ = kRows - 1;
  std::array<bool, 2> graphicsSet_{};  // G0, G1 designated as DEC line drawing
  int shift_ = 0;                      // 0: G0 in use, 1: G1
  char32_t lastPrinted_ = U' ';
  struct Saved {
    int row = 0, column = 0;
    Pen pen;
    std::array<bool, 2> graphicsSet{};
    int shift = 0;
  } saved_;

  State state_ = State::kGround;
  std::string sequence_;  // the bytes of the escape sequence being read
  std::vector<int> params_;
  bool paramStarted_ = false;
  char privateMarker_ = 0;
  std::string intermediates_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  std::map<std::string, int> unknown_;
  std::string answers_;
};

}  // namespace bench
