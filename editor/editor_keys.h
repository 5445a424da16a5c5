#pragma once

#include <string_view>

#include "music/music_model.h"

inline constexpr KeyCode ENTER_KEY = 13;
inline constexpr KeyCode ESCAPE_KEY = 27;
// F1 arrives as 0 then 59, so its scan code and a typed ';' act alike.
inline constexpr KeyCode HELP_KEY = ';';

// Keys are compared as the byte read; the prefix 0 of a key without a
// character is never a member.
inline bool IsOneOf(KeyCode key, std::string_view set) {
  return key != 0 && set.find(static_cast<char>(key)) != std::string_view::npos;
}
