#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_line_words.h"  // Quoted

// The small text helpers of every command's messages and lists.

inline std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

// Without the blanks and tabs at either end.
inline std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The choices a message offers, as a sentence says them: "a, b or c".
// NAME gives the word of each entry of CHOICES.
template <typename Choices, typename Name>
std::string ChoiceList(const Choices& choices, Name name) {
  std::string out;
  const std::size_t count = static_cast<std::size_t>(std::size(choices));
  std::size_t i = 0;
  for (const auto& choice : choices) {
    if (i > 0) out += i + 1 == count ? " or " : ", ";
    out += name(choice);
    ++i;
  }
  return out;
}
