#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "music/model/chord_tones.h"

// The chord a symbol stands for, as players write it ("C", "Am7", "F#m7b5",
// "Bb13", "E7#9", "C/E", "G6/9", "A5"): its root, the notes of the quality
// the chord namer gives that symbol, and the bass after a slash. Where the
// text is no chord, `problem` says why.
std::optional<ChordTones> ChordTonesOfSymbol(std::string_view symbol, std::string& problem);
