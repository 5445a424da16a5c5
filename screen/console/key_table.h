#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/console/console.h"
#include "screen/console/help_panel.h"
#include "screen/console/key_codes.h"

// What a menu loop does once the command of a key has run.
enum class AfterKey : std::uint8_t {
  kReadNextKey,  // nothing to redraw: the loop reads the next key
  kRedrawPart,   // the loop redraws part of its screen (the main loop its diagram area, a menu its text)
  kRedrawAll,    // the loop redraws its whole screen (a menu its box too)
  kLeave,        // the loop ends
};

// One row of a menu's key table: the bytes that name the command (both cases
// where both act alike), which command it is, what follows it, and the help
// panel that comes first while help is on (null: none). Rows are plain data; each
// menu carries out its commands in one switch over its own command enum, so a
// command without a case is a compiler warning and a key cannot lose its
// command.
template <typename Command>
struct KeyBinding {
  std::string_view keys;
  Command command;
  AfterKey after;
  const HelpPanel* help;
};

// True when no byte is named by two rows; with two, the first row would win
// and the second never run. Tables check it with a static_assert.
template <typename Table>
constexpr bool EachKeyInOneRow(const Table& table) {
  for (std::size_t row = 0; row < table.size(); ++row)
    for (char key : table[row].keys)
      for (std::size_t later = row + 1; later < table.size(); ++later)
        if (table[later].keys.find(key) != std::string_view::npos) return false;
  return true;
}

// The row of the table that names the key, or null when no row does.
template <typename Table>
constexpr const typename Table::value_type* FindBinding(const Table& table, std::uint8_t key) {
  for (const auto& binding : table)
    if (IsOneOf(key, binding.keys)) return &binding;
  return nullptr;
}

// Reads keys until one that the table names arrives; the others are dropped
// without output.
template <typename Table>
const typename Table::value_type& ReadBoundKey(const Table& table, std::uint8_t& key) {
  for (;;) {
    key = ReadKeyCode();
    if (const auto* binding = FindBinding(table, key)) return *binding;
  }
}
