/*
 * Converts between hertz and MIDI numbers on a logarithmic scale anchored at 69, and names notes
 * by octave.
 */
#include "music/model/pitch_hertz.h"

#include <cmath>

#include "music/model/music_model.h"
#include "music/model/pitch_class.h"

double HertzOfMidi(double midi, double a4) { return a4 * std::exp2((midi - 69.0) / 12.0); }

NearestNote NearestNoteOf(double hertz, double a4) {
  // Needs hertz above zero, as the logarithm must be finite; 450 Hz against 440 gives 69.389, so
  // note 69 and +38.9 cents.
  const double exact = 69.0 + 12.0 * std::log2(hertz / a4);
  const double nearest = std::round(exact);
  return {static_cast<int>(nearest), (exact - nearest) * 100.0};
}

// Floor division, so notes below C-1 (never heard) still land in an octave.
int OctaveOfMidi(int midi) { return (midi >= 0 ? midi / 12 : (midi - 11) / 12) - 1; }

std::string PitchWithOctave(int midi) {
  return std::string(NoteNameText(SharpNames[NoteOfPitchClass(midi)])) + std::to_string(OctaveOfMidi(midi));
}
