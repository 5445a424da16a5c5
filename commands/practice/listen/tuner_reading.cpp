#include "commands/practice/listen/tuner_reading.h"

#include <cmath>

#include "music/model/pitch_class.h"
#include "music/model/pitch_hertz.h"

TunerReading ReadTuner(double hertz, const OpenStrings& strings, double a4, double toleranceCents) {
  TunerReading reading;
  const NearestNote nearest = NearestNoteOf(hertz, a4);
  reading.midi = nearest.midi;
  reading.note = PitchWithOctave(nearest.midi);
  reading.cents = nearest.cents;
  // The string a player is tuning is the one whose open pitch lies nearest,
  // a string's own nut counted (the banjo's short fifth sounds at fret 5).
  const double heard = nearest.midi + nearest.cents / 100.0;
  double best = 1e9;
  for (int s = 0; s < strings.count; ++s) {
    const auto index = static_cast<std::size_t>(s);
    const double open = strings.pitches[index] + strings.nuts[index];
    if (std::fabs(heard - open) < std::fabs(best)) {
      best = heard - open;
      reading.string = s;
    }
  }
  reading.stringCents = best * 100.0;
  reading.inTune = std::fabs(reading.stringCents) <= toleranceCents;
  return reading;
}
