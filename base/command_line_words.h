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
// CLI11 says an unknown option as it says a word too many ("The following
// argument was not expected: --bogus"); every command says it one way,
// "unknown option --bogus", as fretolux-library and fretolux-seed always did.
inline std::string ParseErrorWords(const std::string& what) {
  constexpr std::string_view kOne = "The following argument was not expected: ";
  constexpr std::string_view kMany = "The following arguments were not expected: ";
  std::string words = what;
  for (const std::string_view lead : {kOne, kMany}) {
    if (!words.starts_with(lead)) continue;
    const std::string rest = words.substr(lead.size());
    if (rest.starts_with('-') && rest != "-" && rest.find(' ') == std::string::npos)
      words = "unknown option " + rest;
  }
  return CutText(CutLongWords(LowerFirstLetter(words)), kLongestMessage);
}

// A value given by the user, in quotes and cut, for a message about it.
inline std::string Quoted(std::string_view text) {
  return "\"" + CutText(std::string(text), kLongestEchoedWord) + "\"";
}
