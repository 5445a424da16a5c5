/*
 * Joins words with a separator and strips spaces and tabs from both ends of a text.
 */
#pragma once

#include <string>
#include <vector>

#include "base/command_line_words.h"

// Small text helpers for the messages and lists of fretolux-print.

inline std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  // The separator depends on the output so far, so leading empty words leave none behind.
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

inline std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
