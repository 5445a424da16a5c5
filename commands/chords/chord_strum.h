#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "music/model/voicing_search.h"

// A voicing strummed as a guitarist strums it: the strings plucked one
// after another from the lowest sounding string up, a few milliseconds
// apart, each ringing on under the next, in the program's plucked voice.
// Mono, signed 16-bit, at `rate` frames a second; pure, so the tests hear
// it as samples.
inline constexpr int STRUM_GAP_MS = 30;
inline constexpr int STRUM_RING_MS = 2000;  // from the last string's pluck
std::vector<std::int16_t> StrumSamples(const Voicing& voicing, int rate);

// Where a strum is played: the sound device (the command's main hands it
// ALSA), or a recorder in the tests; a machine without sound plays nothing.
using SoundOut = std::function<void(const std::vector<std::int16_t>& samples, int rate)>;
