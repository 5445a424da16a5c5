#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every byte of the grid reaches the terminal through this table, so bytes
// from library files are shown as glyphs and never act as terminal control.
char32_t Cp437ToUnicode(std::uint8_t byte);
std::string Cp437ToUtf8(std::string_view bytes);
// A printable ASCII stand-in for each byte, for locales without these glyphs.
char Cp437ToAscii(std::uint8_t byte);
// The code page 437 byte of a typed character, or -1 where there is none.
int UnicodeToCp437(char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);
