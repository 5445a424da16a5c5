#pragma once

#include <aubio/aubio.h>

#include <string>

// aubio, the pitch and audio-file library, loaded at the first use rather
// than linked: it pulls in some hundred and forty libraries (codecs among
// them), and most runs of the practice program never listen. Every call
// into aubio goes through these functions, bound once (its header gives
// their types).

struct AubioFunctions {
  decltype(&new_fvec) newFvec = nullptr;
  decltype(&del_fvec) delFvec = nullptr;
  decltype(&new_aubio_pitch) newPitch = nullptr;
  decltype(&del_aubio_pitch) delPitch = nullptr;
  decltype(&aubio_pitch_do) pitchDo = nullptr;
  decltype(&aubio_pitch_set_unit) pitchSetUnit = nullptr;
  decltype(&aubio_pitch_set_silence) pitchSetSilence = nullptr;
  decltype(&aubio_pitch_get_confidence) pitchGetConfidence = nullptr;
  decltype(&new_aubio_onset) newOnset = nullptr;
  decltype(&del_aubio_onset) delOnset = nullptr;
  decltype(&aubio_onset_do) onsetDo = nullptr;
  decltype(&aubio_onset_get_last) onsetGetLast = nullptr;
  decltype(&aubio_onset_set_silence) onsetSetSilence = nullptr;
  decltype(&aubio_onset_set_minioi_ms) onsetSetMinioiMs = nullptr;
  decltype(&new_aubio_source) newSource = nullptr;
  decltype(&del_aubio_source) delSource = nullptr;
  decltype(&aubio_source_do) sourceDo = nullptr;
  decltype(&aubio_log_set_function) logSetFunction = nullptr;
};

// The bound functions, or none with `why` saying what is missing.
const AubioFunctions* LoadAubio(std::string& why);
