#pragma once

#include <string>
#include <string_view>

// Key scripts for the headless device, as the key reader delivers them: a key
// with a character is its byte, a key without one is 0 and then its scan code.

inline std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

inline std::string Scan(int code, int times = 1) {
  return Repeat(std::string{'\0', static_cast<char>(code)}, times);
}

inline std::string Up(int times = 1) { return Scan(72, times); }
inline std::string Down(int times = 1) { return Scan(80, times); }
inline std::string Left(int times = 1) { return Scan(75, times); }
inline std::string Right(int times = 1) { return Scan(77, times); }
inline std::string PgUp() { return Scan(73); }
inline std::string PgDn() { return Scan(81); }
inline const std::string kF1 = Scan(59);
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
