#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sound/listen/aubio_library.h"

// The sound of a recording, mono at the rate asked for (aubio reads WAV and
// the other formats its build knows, mixes the channels down and resamples).
// None where the file cannot be read as sound, with `why` in words for a
// one-line message.
std::optional<std::vector<float>> ReadAudioFile(const AubioFunctions& aubio, const std::string& path,
                                                int sampleRate, std::string& why);
