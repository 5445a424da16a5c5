/*
 * Converts text for output: to plain ASCII by way of code page 437, to lines of limited width, and
 * to escaped markup.
 */
#include "commands/print/printed_text.h"

#include "screen/console/cp437_glyphs.h"

std::string AsciiStandIns(std::string_view utf8) {
  std::string out;
  ForEachCodePoint(utf8, [&out](char32_t code) {
    if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
      return;
    }
    const int byte = UnicodeToCp437(code);
    // A character with no place in code page 437 becomes a question mark.
    out += byte < 0 ? '?' : Cp437ToAscii(static_cast<std::uint8_t>(byte));
  });
  return out;
}

// Width is counted in bytes. "a bb cc" at width 4 with a two-space indent gives "a bb", then "
// cc"; the first line gets no indent.
std::string Wrapped(const std::string& text, std::size_t width, const std::string& indent) {
  if (width == 0 || text.size() <= width) return text;
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line = indent;
    }
    // A line holding only the indent counts as empty, so its first word gets no extra space.
    line += (line.empty() || line == indent ? "" : " ") + word;
  }
  return out + line;
}

std::string MarkupEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}
