#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "music/model/voiced_chord.h"

// The chord a symbol stands for, as players write it ("C", "Am7", "F#m7b5",
// "Bb13", "E7#9", "C/E", "G6/9", "A5"), read by the chord-quality table
// (chord_qualities.h): its root, its tones each with its part in the chord,
// and the bass after a slash. Where the text is no chord, `problem` says why.
std::optional<VoicedChord> VoicedChordOf(std::string_view symbol, std::string& problem);
