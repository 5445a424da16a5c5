#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

// A fixed array numbered from 1, as notes, intervals, strings and list entries
// are counted. Indexing is checked: a stray index ends the run with a range
// check error instead of touching memory outside the array.
template <typename T, std::size_t N>
struct OneBasedArray {
  std::array<T, N> slots{};

  static constexpr int Size() { return static_cast<int>(N); }

  T& operator[](int index) { return slots.at(static_cast<std::size_t>(index - 1)); }
  const T& operator[](int index) const { return slots.at(static_cast<std::size_t>(index - 1)); }

  friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;
};
