#pragma once

#include <span>
#include <string>
#include <string_view>

#include "music/model/tuning_notes.h"

// The standard tuning of each instrument a player names, lowest string
// first, written as that instrument's players write it.
struct Instrument {
  std::string_view name;
  std::string_view tuning;       // for ParseTuningNotes
  std::string_view description;  // for help and the manual
  // The fret the first string as written starts at: the banjo's short fifth
  // string has its own nut at the fifth fret. 0 for every other instrument.
  int firstStringNut = 0;
};

// The instrument's strings, lowest as written first, with their nuts.
WrittenTuning InstrumentStrings(const Instrument& instrument);

// guitar, bass, bass5, ukulele, guitar7, guitar8, mandolin, banjo; null
// when `name` is none of them.
const Instrument* FindInstrument(std::string_view name);
std::span<const Instrument> Instruments();
// "guitar, bass, ... or banjo"
std::string InstrumentChoices();
