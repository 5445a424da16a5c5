#pragma once

#include <string>
#include <vector>

#include "sound/listen/pitch_tracker.h"
#include "tests/listen/instrument_notes.h"

// How well the tracker hears a set of recorded notes: the notes of an
// instrument's strings at chosen frets, lengths and loudness, in room noise.
struct InstrumentSet {
  std::string name;
  int program = 0;
  std::vector<int> openStrings;  // MIDI notes, lowest string first
};
// Standard tuning: a guitar E2 A2 D3 G3 B3 E4; a five-string bass B0 E1 A1 D2 G2.
std::vector<InstrumentSet> GuitarsAndBasses();

struct TakeSettings {
  std::vector<int> frets;       // 0-24
  std::vector<double> lengths;  // seconds held
  std::vector<int> velocities;  // 1-127
  double snrDb = 20;
};

struct ListeningFigures {
  int notes = 0;
  int namedRight = 0;
  int octaveErrors = 0;             // named a whole number of octaves away
  int otherErrors = 0;              // named another note, or none
  std::vector<double> centsErrors;  // held notes: the readout against the measured pitch
  // From the note rising above the room noise to a stable, right answer.
  std::vector<double> stableMsAbove80;  // notes above 80 Hz
  std::vector<double> stableMsBelow80;
  // The same from the first sound within 40 dB of the note's peak, below
  // the noise where an attack opens softly.
  std::vector<double> firstSoundMsAbove80;
  std::vector<std::string> mistakes;  // "E2 fret 3 heard as G3", a few
};

ListeningFigures MeasureListening(const AubioFunctions& aubio, InstrumentPlayer& player,
                                  const InstrumentSet& instrument, const TakeSettings& takes);

double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double share);
