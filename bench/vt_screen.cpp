/*
 * Emulates a terminal closely enough to know which glyph and colours each cell shows after a
 * program's output. Feed hands bytes to a state machine in Byte, which passes finished glyphs to
 * Print, control codes to Control and complete sequences to Escape or Csi. These change the
 * cursor, the pen, the margins and the grid that Shown() gives. Sequences it does not know are
 * counted, and replies to cursor queries collect in answers_ for the owner to send.
 */
#include "bench/vt_screen.h"

#include <algorithm>

namespace bench {

namespace {

// The DEC special graphics set, bytes 0x60..0x7E, as ncurses uses it for line
// drawing when it does not send UTF-8 itself.
constexpr char32_t kDecGraphics[31] = {U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘',
                                       U'┐', U'┌', U'└', U'┼', U'⎺', U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤',
                                       U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·'};

// The lead byte carries the highest bits and each later byte six more: é, U+00E9, becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

VtScreen::VtScreen() { Reset(); }

// Puts the screen, cursor, pen, modes and margins back to their start values. The parser state,
// the count of unknown sequences and any pending answers are left as they are.
void VtScreen::Reset() {
  primary_ = Grid{};
  alternate_ = Grid{};
  onAlternate_ = false;
  pen_ = Pen{};
  row_ = column_ = 0;
  wrapPending_ = false;
  autoWrap_ = true;
  insertMode_ = false;
  cursorVisible_ = true;
  applicationCursorKeys_ = false;
  scrollTop_ = 0;
  scrollBottom_ = kRows - 1;
  graphicsSet_ = {};
  shift_ = 0;
  saved_ = Saved{};
}

// Both ends are included, so columns 0 to 2 give three glyphs, and the caller must keep them
// within the row.
std::string VtScreen::RowText(int row, int first, int last) const {
  std::string text;
  for (int c = first; c <= last; ++c) AppendUtf8(text, Cells()[At(row)][At(c)].glyph);
  return text;
}

// Parser state lives in the object, so a sequence or UTF-8 character may be split between two
// calls.
void VtScreen::Feed(std::string_view bytes) {
  for (char b : bytes) Byte(static_cast<unsigned char>(b));
}

// Counts by the sequence's text, so a repeated one adds to its entry.
void VtScreen::NoteUnknown(const std::string& what) { ++unknown_[what]; }

// A parameter of 0 counts as absent, as terminals treat it: \e[0A moves up one row just as \e[A
// does.
int VtScreen::Param(std::size_t index, int fallback) const {
  if (index >= params_.size() || params_[index] == 0) return fallback;
  return params_[index];
}

void VtScreen::Byte(unsigned char b) {
  switch (state_) {
    case State::kGround:
      if (utf8Left_ > 0) {
        if ((b & 0xC0) == 0x80) {
          // Each continuation byte adds six bits: E2 94 80 starts as 0x02, becomes 0x94 and then
          // 0x2500, the horizontal line.
          utf8_ = (utf8_ << 6) | (b & 0x3F);
          if (--utf8Left_ == 0) Print(utf8_);
          return;
        }
        // The character was cut short, so a replacement is printed and the current byte is then
        // handled afresh below.
        utf8Left_ = 0;
        Print(U'\uFFFD');
      }
      if (b < 0x20 || b == 0x7F) {
        Control(b);
      } else if (b < 0x80) {
        char32_t c = b;
        // While the line-drawing set is active, q (0x71) selects entry 17, the horizontal line.
        if (graphicsSet_[At(shift_)] && b >= 0x60 && b <= 0x7E) c = kDecGraphics[At(b - 0x60)];
        Print(c);
      } else if ((b & 0xE0) == 0xC0) {
        utf8_ = b & 0x1F;
        utf8Left_ = 1;
      } else if ((b & 0xF0) == 0xE0) {
        utf8_ = b & 0x0F;
        utf8Left_ = 2;
      } else if ((b & 0xF8) == 0xF0) {
        utf8_ = b & 0x07;
        utf8Left_ = 3;
      } else {
        Print(U'\uFFFD');
      }
      return;
    case State::kEscape:
      sequence_ += static_cast<char>(b);
      if (b == '[') {
        state_ = State::kCsi;
        // The parameters, marker and intermediates of the previous sequence must go, or Csi would
        // act on them.
        params_.clear();
        paramStarted_ = false;
        privateMarker_ = 0;
        intermediates_.clear();
      } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
        // These open strings such as window titles, whose content is skipped because it changes no
        // cells.
        state_ = State::kString;
      } else if (b >= 0x20 && b <= 0x2F) {
        intermediates_.assign(1, static_cast<char>(b));
        state_ = State::kEscapeIntermediate;
      } else if (b < 0x20) {
        // A control code inside a sequence acts at once and the sequence goes on, except that a
        // new escape character starts over.
        Control(b);
      } else {
        state_ = State::kGround;
        Escape(b);
      }
      return;
    case State::kEscapeIntermediate:
      sequence_ += static_cast<char>(b);
      if (b >= 0x20 && b <= 0x2F) {
        intermediates_ += static_cast<char>(b);
        return;
      }
      state_ = State::kGround;
      if (intermediates_ == "(" || intermediates_ == ")") {
        // Parenthesis open sets the first character set and parenthesis close the second; any
        // final byte but 0 turns line drawing off.
        graphicsSet_[intermediates_ == "(" ? 0 : 1] = b == '0';
      } else if (intermediates_ != "*" && intermediates_ != "+" && intermediates_ != "#") {
        NoteUnknown(sequence_);
      }
      return;
    case State::kCsi:
      sequence_ += static_cast<char>(b);
      if (b >= '0' && b <= '9') {
        if (!paramStarted_) {
          params_.push_back(0);
          paramStarted_ = true;
        }
        // The cap keeps a long run of digits from overflowing, and also keeps later sums with row
        // and column numbers in range.
        params_.back() = std::min(params_.back() * 10 + (b - '0'), 100000);
      } else if (b == ';' || b == ':') {
        // An empty place still counts as a parameter, so \e[;5H yields 0 and 5, and the column
        // stays second. A colon separates like a semicolon.
        if (!paramStarted_) params_.push_back(0);
        paramStarted_ = false;
      } else if (b >= 0x3C && b <= 0x3F) {
        privateMarker_ = static_cast<char>(b);
      } else if (b >= 0x20 && b <= 0x2F) {
        intermediates_ += static_cast<char>(b);
      } else if (b >= 0x40 && b <= 0x7E) {
        if (!paramStarted_ && !params_.empty()) params_.push_back(0);  // a trailing ';'
        state_ = State::kGround;
        Csi(b);
      } else if (b < 0x20) {
        Control(b);
      }
      return;
    case State::kString:
      if (b == 0x07)
        state_ = State::kGround;
      else if (b == 0x1B)
        state_ = State::kStringEscape;
      return;
    // Only a backslash after the escape character ends the string; with anything else the string
    // continues.
    case State::kStringEscape: state_ = b == '\\' ? State::kGround : State::kString; return;
  }
}

void VtScreen::Control(unsigned char b) {
  switch (b) {
    case 0x1B:
      state_ = State::kEscape;
      // The text starts with a printable backslash and e, since it later serves as the name of an
      // unknown sequence.
      sequence_ = "\\e";
      return;
    case '\r':
      column_ = 0;
      wrapPending_ = false;
      return;
    case '\n':
    case 0x0B:
    // A line feed keeps the column; programs that want the first one send a carriage return too.
    case 0x0C: LineFeed(); return;
    case '\b':
      if (column_ > 0) --column_;
      wrapPending_ = false;
      return;
    case '\t':
      // Tab stops are fixed at every eighth column: from 10 the cursor goes to 16, and from 78 to
      // the last column, 79.
      column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8);
      wrapPending_ = false;
      return;
    case 0x0E: shift_ = 1; return;
    case 0x0F: shift_ = 0; return;
    case 0x07:
    case 0x00:
    case 0x7F: return;
    default: NoteUnknown("control " + std::to_string(b)); return;
  }
}

void VtScreen::Escape(unsigned char final) {
  switch (final) {
    // There is one save slot, shared with \e[s and private modes 1048 and 1049, so a later save
    // replaces this one.
    case '7': saved_ = {row_, column_, pen_, graphicsSet_, shift_}; return;
    case '8':
      row_ = saved_.row;
      column_ = saved_.column;
      pen_ = saved_.pen;
      graphicsSet_ = saved_.graphicsSet;
      shift_ = saved_.shift;
      wrapPending_ = false;
      return;
    case 'D': LineFeed(); return;
    case 'E':
      column_ = 0;
      LineFeed();
      return;
    case 'M': ReverseIndex(); return;
    case 'c': Reset(); return;
    case '=':
    case '>':
    case 'H':
    case '\\': return;
    default: NoteUnknown(sequence_); return;
  }
}

// Callers pass unchecked sums, so the clamp is what keeps the cursor inside the grid.
void VtScreen::MoveTo(int row, int column) {
  row_ = std::clamp(row, 0, kRows - 1);
  column_ = std::clamp(column, 0, kColumns - 1);
  wrapPending_ = false;
}

Cell VtScreen::Blank() const {
  // Erasing fills with the current colours (the terminal has bce), without
  // the other attributes.
  Cell blank;
  blank.pen.fg = pen_.fg;
  blank.pen.bg = pen_.bg;
  blank.pen.flags = pen_.flags & kReverse;
  return blank;
}

// Columns outside the row are clipped and an empty range does nothing, so callers may pass a large
// count; the row must be valid.
void VtScreen::EraseCells(int row, int first, int last) {
  const Cell blank = Blank();
  for (int c = std::max(first, 0); c <= std::min(last, kColumns - 1); ++c) Shown()[At(row)][At(c)] = blank;
}

// Moves rows top..bottom up and blanks those that open at the bottom. Going from the top down
// copies each row before it is overwritten. With rows 2 to 5 and a count of 1, rows 3 to 5 land on
// 2 to 4, and row 5 is cleared.
void VtScreen::ScrollUp(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  for (int r = top; r + count <= bottom; ++r) Shown()[At(r)] = Shown()[At(r + count)];
  for (int r = bottom - count + 1; r <= bottom; ++r) EraseCells(r, 0, kColumns - 1);
}

// The mirror of ScrollUp: it has to run from the bottom up, or the first copied row would be
// repeated downwards.
void VtScreen::ScrollDown(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  for (int r = bottom; r - count >= top; --r) Shown()[At(r)] = Shown()[At(r - count)];
  for (int r = top; r < top + count; ++r) EraseCells(r, 0, kColumns - 1);
}

// Scrolls only on the bottom margin itself. A cursor below the region moves down and stops at the
// last row without scrolling.
void VtScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ == scrollBottom_)
    ScrollUp(scrollTop_, scrollBottom_, 1);
  else if (row_ < kRows - 1)
    ++row_;
}

void VtScreen::ReverseIndex() {
  wrapPending_ = false;
  if (row_ == scrollTop_)
    ScrollDown(scrollTop_, scrollBottom_, 1);
  else if (row_ > 0)
    --row_;
}

// A glyph in the last column leaves the cursor there with the wrap pending, and the next glyph
// performs it. Wrapping at once would scroll the screen whenever the bottom right cell was filled.
// Each glyph takes one cell.
void VtScreen::Print(char32_t glyph) {
  if (wrapPending_ && autoWrap_) {
    column_ = 0;
    LineFeed();
  }
  wrapPending_ = false;
  // Taken after the wrap, because LineFeed may have changed the row.
  Row& line = Shown()[At(row_)];
  // Insert mode moves the rest of the row one cell right, and the last cell drops out.
  if (insertMode_) std::copy_backward(line.begin() + column_, line.end() - 1, line.end());
  line[At(column_)] = Cell{glyph, pen_};
  lastPrinted_ = glyph;
  if (column_ == kColumns - 1)
    wrapPending_ = autoWrap_;
  else
    ++column_;
}

void VtScreen::SwitchScreen(bool alternate) {
  // A repeated request while the alternate screen is up must not wipe it.
  if (alternate && !onAlternate_) {
    onAlternate_ = true;
    // Erasing uses the current colours, so the pen is set to its defaults for the clearing and
    // then put back.
    const Pen keep = pen_;
    pen_ = Pen{};
    for (int r = 0; r < kRows; ++r) EraseCells(r, 0, kColumns - 1);
    pen_ = keep;
  } else if (!alternate) {
    onAlternate_ = false;
  }
}

void VtScreen::SetMode(bool on) {
  if (privateMarker_ == '?') {
    // Makes one pass even without parameters, so that a bare \e[?h is counted as unknown.
    for (std::size_t i = 0; i < std::max<std::size_t>(params_.size(), 1); ++i) {
      const int mode = i < params_.size() ? params_[i] : 0;
      switch (mode) {
        case 7: autoWrap_ = on; break;
        case 25: cursorVisible_ = on; break;
        case 1: applicationCursorKeys_ = on; break;
        case 1049:
          if (on) {
            // The cursor is saved before the switch and restored after the return, so the primary
            // screen continues where it was left.
            saved_ = {row_, column_, pen_, graphicsSet_, shift_};
            SwitchScreen(true);
          } else {
            SwitchScreen(false);
            row_ = saved_.row;
            column_ = saved_.column;
            pen_ = saved_.pen;
          }
          break;
        case 47:
        case 1047: SwitchScreen(on); break;
        case 1048:
          if (on)
            saved_ = {row_, column_, pen_, graphicsSet_, shift_};
          else
            MoveTo(saved_.row, saved_.column);
          break;
        // Modes that change nothing on the screen: cursor keys, blinking
        // cursor, meta key, bracketed paste, mouse, column mode left alone.
        case 12:
        case 1034:
        case 2004:
        case 1000:
        case 1002:
        case 1006:
        case 3:
        case 4:
        case 5:
        case 6:
        case 69: break;
        default: NoteUnknown(sequence_); break;
      }
    }
    return;
  }
  // Without the question mark only insert mode has an effect; mode 20 is accepted and ignored.
  for (int mode : params_) {
    if (mode == 4)
      insertMode_ = on;
    else if (mode != 20)
      NoteUnknown(sequence_);
  }
}

// Applies the parameters from left to right, so a 0 in the middle clears what came before it and
// later ones add to a fresh pen. An empty list means a reset.
void VtScreen::Sgr() {
  if (params_.empty()) params_.push_back(0);
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const int p = params_[i];
    // Consumes the parameters that belong to a palette or direct colour, so they are not read as
    // attributes. In 38;5;196;1 the colour becomes 196, i moves to 2, and the loop goes on with
    // the 1 for bold.
    const auto extended = [&](std::int32_t& colour) {
      if (i + 2 < params_.size() && params_[i + 1] == 5) {
        colour = params_[i + 2] & 0xFF;
        i += 2;
      } else if (i + 4 < params_.size() && params_[i + 1] == 2) {
        // The extra high bit keeps direct colours apart from palette numbers: black 0;0;0 becomes
        // 0x1000000 and not palette entry 0.
        colour = 0x1000000 | ((params_[i + 2] & 0xFF) << 16) | ((params_[i + 3] & 0xFF) << 8) |
                 (params_[i + 4] & 0xFF);
        i += 4;
      } else {
        NoteUnknown(sequence_);
        // The length of an incomplete colour is unknown, so the remaining parameters are skipped.
        i = params_.size();
      }
    };
    if (p == 0)
      pen_ = Pen{};
    else if (p == 1)
      pen_.flags |= kBold;
    else if (p == 2)
      pen_.flags |= kDim;
    else if (p == 3)
      pen_.flags |= kItalic;
    else if (p == 4)
      pen_.flags |= kUnderline;
    else if (p == 5)
      pen_.flags |= kBlink;
    else if (p == 7)
      pen_.flags |= kReverse;
    else if (p == 8)
      pen_.flags |= kInvisible;
    else if (p == 22)
      pen_.flags &= static_cast<std::uint8_t>(~(kBold | kDim));
    else if (p == 23)
      pen_.flags &= static_cast<std::uint8_t>(~kItalic);
    else if (p == 24)
      pen_.flags &= static_cast<std::uint8_t>(~kUnderline);
    else if (p == 25)
      pen_.flags &= static_cast<std::uint8_t>(~kBlink);
    else if (p == 27)
      pen_.flags &= static_cast<std::uint8_t>(~kReverse);
    else if (p == 28)
      pen_.flags &= static_cast<std::uint8_t>(~kInvisible);
    else if (p >= 30 && p <= 37)
      pen_.fg = p - 30;
    else if (p == 38)
      extended(pen_.fg);
    else if (p == 39)
      pen_.fg = -1;
    else if (p >= 40 && p <= 47)
      pen_.bg = p - 40;
    else if (p == 48)
      extended(pen_.bg);
    else if (p == 49)
      pen_.bg = -1;
    else if (p >= 90 && p <= 97)
      pen_.fg = p - 90 + 8;
    else if (p >= 100 && p <= 107)
      pen_.bg = p - 100 + 8;
    else
      NoteUnknown(sequence_);
  }
}

// Carries out one complete control sequence. Those with intermediates or another marker are dealt
// with first, and private ones may only set or reset modes, so the switch below does not mistake
// them for plain sequences with the same final byte.
void VtScreen::Csi(unsigned char final) {
  if (!intermediates_.empty() || (privateMarker_ && privateMarker_ != '?')) {
    // \e[!p (soft reset) is the only one of these that touches the screen
    // state ncurses relies on; \e[>...m and friends set keyboard options.
    if (intermediates_ == "!" && final == 'p') {
      pen_ = Pen{};
      insertMode_ = false;
      autoWrap_ = true;
      scrollTop_ = 0;
      scrollBottom_ = kRows - 1;
      cursorVisible_ = true;
    } else if (!(privateMarker_ == '>' || privateMarker_ == '=')) {
      NoteUnknown(sequence_);
    }
    return;
  }
  if (privateMarker_ == '?' && final != 'h' && final != 'l') {
    NoteUnknown(sequence_);
    return;
  }
  const int n = Param(0, 1);
  switch (final) {
    case '@': {
      Row& line = Shown()[At(row_)];
      const int count = std::min(n, kColumns - column_);
      // With the cursor in column 10 and a count of 3, cells 10 to 76 move to 13 to 79, and 10 to
      // 12 are blanked.
      std::copy_backward(line.begin() + column_, line.end() - count, line.end());
      EraseCells(row_, column_, column_ + count - 1);
      wrapPending_ = false;
      return;
    }
    // Stops at the top margin if the cursor starts at or below it, otherwise at row 0: from row 5
    // with the margin at 3, ten rows up ends on 3. Moving down mirrors this.
    case 'A': MoveTo(std::max(row_ - n, row_ >= scrollTop_ ? scrollTop_ : 0), column_); return;
    case 'B': MoveTo(std::min(row_ + n, row_ <= scrollBottom_ ? scrollBottom_ : kRows - 1), column_); return;
    case 'C': MoveTo(row_, column_ + n); return;
    case 'D': MoveTo(row_, column_ - n); return;
    case 'E': MoveTo(row_ + n, 0); return;
    case 'F': MoveTo(row_ - n, 0); return;
    case 'G':
    case '`': MoveTo(row_, n - 1); return;
    case 'd': MoveTo(n - 1, column_); return;
    case 'H':
    // Sequences count from 1 and the grid from 0, so \e[5H goes to row 4, column 0.
    case 'f': MoveTo(Param(0, 1) - 1, Param(1, 1) - 1); return;
    case 'I':
      for (int i = 0; i < n; ++i) column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8);
      wrapPending_ = false;
      return;
    case 'Z':
      // Subtracting one first makes a cursor already on a stop go to the one before: 10 goes to 8,
      // and 8 to 0.
      for (int i = 0; i < n; ++i) column_ = std::max(0, (column_ - 1) / 8 * 8);
      wrapPending_ = false;
      return;
    case 'J': {
      // Here 0 is a choice of its own, so n, which turns it into 1, cannot be used.
      const int how = params_.empty() ? 0 : params_[0];
      if (how == 0) {
        EraseCells(row_, column_, kColumns - 1);
        for (int r = row_ + 1; r < kRows; ++r) EraseCells(r, 0, kColumns - 1);
      } else if (how == 1) {
        for (int r = 0; r < row_; ++r) EraseCells(r, 0, kColumns - 1);
        EraseCells(row_, 0, column_);
      } else if (how == 2) {
        // Clears every row but leaves the cursor where it is.
        for (int r = 0; r < kRows; ++r) EraseCells(r, 0, kColumns - 1);
      }
      wrapPending_ = false;
      return;
    }
    case 'K': {
      const int how = params_.empty() ? 0 : params_[0];
      if (how == 0)
        EraseCells(row_, column_, kColumns - 1);
      else if (how == 1)
        EraseCells(row_, 0, column_);
      else if (how == 2)
        EraseCells(row_, 0, kColumns - 1);
      wrapPending_ = false;
      return;
    }
    case 'L':
      // Rows from the cursor to the bottom margin move down, and those above stay. Outside the
      // margins nothing moves, though the column still returns to 0.
      if (row_ >= scrollTop_ && row_ <= scrollBottom_) ScrollDown(row_, scrollBottom_, n);
      column_ = 0;
      wrapPending_ = false;
      return;
    case 'M':
      if (row_ >= scrollTop_ && row_ <= scrollBottom_) ScrollUp(row_, scrollBottom_, n);
      column_ = 0;
      wrapPending_ = false;
      return;
    case 'P': {
      Row& line = Shown()[At(row_)];
      const int count = std::min(n, kColumns - column_);
      // The reverse of inserting: at column 10 with a count of 3, cells 13 to 79 move to 10 to 76,
      // and 77 to 79 are blanked.
      std::copy(line.begin() + column_ + count, line.end(), line.begin() + column_);
      EraseCells(row_, kColumns - count, kColumns - 1);
      wrapPending_ = false;
      return;
    }
    case 'S': ScrollUp(scrollTop_, scrollBottom_, n); return;
    case 'T': ScrollDown(scrollTop_, scrollBottom_, n); return;
    case 'X':
      EraseCells(row_, column_, column_ + n - 1);
      wrapPending_ = false;
      return;
    case 'b':
      // Goes through Print, so repeated glyphs take the current pen and wrap like typed ones.
      for (int i = 0; i < n; ++i) Print(lastPrinted_);
      return;
    case 'm': Sgr(); return;
    case 'r': {
      const int top = Param(0, 1) - 1;
      const int bottom = Param(1, kRows) - 1;
      // A region needs at least two rows and must fit the screen; \e[3;10r gives rows 2 to 9. A
      // refused request keeps the old margins, but the cursor goes home either way.
      if (top < bottom && bottom < kRows) {
        scrollTop_ = top;
        scrollBottom_ = bottom;
      }
      MoveTo(0, 0);
      return;
    }
    case 'h': SetMode(true); return;
    case 'l': SetMode(false); return;
    case 's': saved_ = {row_, column_, pen_, graphicsSet_, shift_}; return;
    case 'u': MoveTo(saved_.row, saved_.column); return;
    case 'n':
      // Reports the cursor counted from 1, so row 4, column 9 is answered with \e[5;10R.
      if (Param(0, 0) == 6 && privateMarker_ == 0 && intermediates_.empty())
        answers_ += "\x1b[" + std::to_string(row_ + 1) + ";" +
                    std::to_string(std::min(column_, kColumns - 1) + 1) + "R";
      return;
    case 't':
    case 'c':
    case 'g':
    case 'q': return;  // window, status report and tab-stop requests: no cells change
    default: NoteUnknown(sequence_); return;
  }
}

}  // namespace bench
