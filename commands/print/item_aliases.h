#pragma once

#include <optional>
#include <string>
#include <string_view>

// The other names players give the shipped scales and arpeggios: mode names
// (Ionian is Major), the common other names (Super Locrian, Spanish
// Phrygian) and chord symbols (m7, maj7, 7#9, dim7, m7b5, sus4). A word
// alias matches in either case; a chord symbol only as written, since m7
// and M7 are two chords. The sharp and flat signs read as # and b.
// Gives the library name an alias stands for, or none.
std::optional<std::string> AliasedItemName(std::string_view typed);
