#pragma once

#include <cctype>
#include <string>

// The words the commands on CLI11 say about a bad command line. CLI11's
// messages start with a capital; ours, like our neighbours', do not.
inline std::string LowerFirstLetter(std::string text) {
  if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
      !std::isupper(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}
