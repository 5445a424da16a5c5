#pragma once

#include <string>
#include <string_view>

// Text for a terminal or a file whose locale is not UTF-8: every character
// of a name outside ASCII becomes the ASCII stand-in the interactive program
// shows for it, so no byte of the output is read as a C1 control.
std::string AsciiStandIns(std::string_view utf8);

// Text as SVG or HTML character data or an attribute value: the five
// characters markup reads are written as their entities.
std::string MarkupEscaped(std::string_view text);

// The code points of UTF-8 text, for the renderers' own escapes; a byte
// that starts no whole character counts as U+FFFD.
template <typename Take>
void ForEachCodePoint(std::string_view utf8, Take take) {
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    char32_t code = 0xFFFD;
    std::size_t used = 1;
    if (length == 1) {
      code = lead;
    } else if (length > 1 && at + length <= utf8.size()) {
      char32_t value = lead & (0x7F >> length);
      bool whole = true;
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[at + k]);
        whole = whole && (next & 0xC0) == 0x80;
        value = (value << 6) | (next & 0x3F);
      }
      if (whole) {
        code = value;
        used = length;
      }
    }
    take(code);
    at += used;
  }
}

// Words of `text` on lines of at most `width` columns (a longer word keeps
// a line of its own); width 0 keeps it whole.
std::string Wrapped(const std::string& text, std::size_t width, const std::string& indent);
