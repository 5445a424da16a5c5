/*
 * Renders a voicing as samples: the pitches of the unmuted strings are gathered, each plucked
 * sound is added to one shared buffer from its own start frame, and the sum becomes 16-bit only at
 * the end, so it is rounded once.
 */
#include "commands/chords/chord_strum.h"

#include <algorithm>
#include <cmath>

#include "music/model/pitch_hertz.h"
#include "sound/voice/pluck_voice.h"

std::vector<std::int16_t> StrumSamples(const Voicing& voicing, int rate) {
  std::vector<int> pitches;
  for (int s = 0; s < voicing.frets.count; ++s) {
    const auto index = static_cast<std::size_t>(s);
    if (voicing.frets.frets[index] != MUTED_STRING) pitches.push_back(voicing.heights[index]);
  }
  // At 48000 frames a second the gap is 1440 frames, and six strings take 6 * 1440 + 96000 =
  // 104640 frames.
  const long gap = static_cast<long>(rate) * STRUM_GAP_MS / 1000;
  const long length =
      gap * static_cast<long>(pitches.size()) + static_cast<long>(rate) * STRUM_RING_MS / 1000;
  std::vector<double> mix(static_cast<std::size_t>(std::max(length, 0L)), 0.0);
  // Six strings together stay inside full scale.
  const double amplitude =
      pitches.empty() ? 0.0 : 0.8 / static_cast<double>(std::max<std::size_t>(pitches.size(), 3));
  for (std::size_t p = 0; p < pitches.size(); ++p) {
    const double hertz = HertzOfMidi(pitches[p]);
    const long start = gap * static_cast<long>(p);
    for (long frame = start; frame < length; ++frame)
      mix[static_cast<std::size_t>(frame)] += PluckSample(hertz, frame - start, rate, amplitude);
  }
  std::vector<std::int16_t> samples(mix.size());
  // Clamped before scaling, since a larger sum would not fit 16 bits.
  for (std::size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
  return samples;
}
