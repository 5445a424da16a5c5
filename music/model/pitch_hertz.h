#pragma once

#include <string>

// Pitches as sounding frequencies: MIDI note numbers (60 is middle C, C4;
// 69 is A4) in equal temperament against a reference A4. Pure.

inline constexpr double STANDARD_A4 = 440.0;
// The reference pitches a player may tune to, from baroque A4 = 415 to the
// brightest orchestras' 466.
inline constexpr double LOWEST_A4 = 415.0;
inline constexpr double HIGHEST_A4 = 466.0;

double HertzOfMidi(double midi, double a4 = STANDARD_A4);

// The equal-tempered note nearest a frequency and how far the frequency lies
// from it, in cents (-50 up to +50).
struct NearestNote {
  int midi = 0;
  double cents = 0;
};
NearestNote NearestNoteOf(double hertz, double a4 = STANDARD_A4);

// The octave of a MIDI note in scientific pitch (C4 = 60); its pitch class
// is PitchClassOf(midi).
int OctaveOfMidi(int midi);

// "E2" for MIDI 40, "F#4" for 66: the note in sharps (as a tuner names what
// it hears, in no key) and its octave.
std::string PitchWithOctave(int midi);
