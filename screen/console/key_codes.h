#pragma once

#include <cstdint>
#include <string_view>

// Bytes of the key protocol that dialogues test for. A key without a
// character arrives as 0 and then its scan code, and every test is made on the
// byte as read: Up is "H", Down "P", Left "K", Right "M", F1 ";".
inline constexpr std::uint8_t BACKSPACE_KEY = 8;
inline constexpr std::uint8_t ENTER_KEY = 13;
inline constexpr std::uint8_t ESCAPE_KEY = 27;
inline constexpr std::uint8_t UP_KEY = 'H';
inline constexpr std::uint8_t DOWN_KEY = 'P';
inline constexpr std::uint8_t LEFT_KEY = 'K';
inline constexpr std::uint8_t RIGHT_KEY = 'M';
inline constexpr std::uint8_t HELP_KEY = ';';

// The prefix 0 of a key without a character is never a member of a set.
constexpr bool IsOneOf(std::uint8_t key, std::string_view set) {
  return key != 0 && set.find(static_cast<char>(key)) != std::string_view::npos;
}
