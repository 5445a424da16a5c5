#include "screen/terminal/cursor_report.h"

#include <cctype>

namespace {

// Digits from at, at least one and at most a few: a row or column. Returns
// the index after them, or npos.
std::size_t SkipNumber(const std::string& bytes, std::size_t at, int& value) {
  const std::size_t first = at;
  value = 0;
  while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) != 0 && at - first < 5) {
    value = value * 10 + (bytes[at] - '0');
    ++at;
  }
  return at == first ? std::string::npos : at;
}

}  // namespace

std::optional<int> TakeCursorReport(std::string& bytes) {
  for (std::size_t start = bytes.find('\x1b'); start != std::string::npos;
       start = bytes.find('\x1b', start + 1)) {
    if (start + 1 >= bytes.size() || bytes[start + 1] != '[') continue;
    int row = 0, column = 0;
    std::size_t at = SkipNumber(bytes, start + 2, row);
    if (at == std::string::npos || at >= bytes.size() || bytes[at] != ';') continue;
    at = SkipNumber(bytes, at + 1, column);
    if (at == std::string::npos || at >= bytes.size() || bytes[at] != 'R' || row < 1 || column < 1) continue;
    bytes.erase(start, at + 1 - start);
    return column;
  }
  return std::nullopt;
}
