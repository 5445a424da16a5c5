#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

// The words the commands on CLI11 say about a bad command line. CLI11's
// messages start with a capital; ours, like our neighbours', do not.
inline std::string LowerFirstLetter(std::string text) {
  if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
      !std::isupper(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// The most bytes of one word, and of a whole message, that a message repeats
// from what it was given: an argument or a configuration value of megabytes
// must not come back whole on stderr.
inline constexpr std::size_t kLongestEchoedWord = 64;
inline constexpr std::size_t kLongestMessage = 400;

// The text's first `most` bytes and "..." when it is longer, never cut
// inside a UTF-8 character.
inline std::string CutText(const std::string& text, std::size_t most) {
  if (text.size() <= most) return text;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "...";
}

// Every run of characters without a space longer than kLongestEchoedWord is
// cut to its start and "...", never inside a UTF-8 character.
inline std::string CutLongWords(const std::string& text) {
  std::string out;
  std::size_t word = 0;  // bytes of the current word kept so far
  bool cut = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == ' ') {
      word = 0;
      cut = false;
      out += c;
      continue;
    }
    if (cut) continue;
    const bool continues = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (word >= kLongestEchoedWord && !continues) {
      out += "...";
      cut = true;
      continue;
    }
    out += c;
    ++word;
  }
  return out;
}

// A parse error of CLI11 in the commands' words.
inline std::string ParseErrorWords(const std::string& what) {
  return CutText(CutLongWords(LowerFirstLetter(what)), kLongestMessage);
}

// A value given by the user, in quotes and cut, for a message about it.
inline std::string Quoted(std::string_view text) {
  return "\"" + CutText(std::string(text), kLongestEchoedWord) + "\"";
}
