#pragma once

#include <string>
#include <vector>

// The tones of p as they reach the sound device: ALSA's file plugin writes
// every sample the program plays to a file, and the tone splitter of the
// end-to-end tests finds each tone's pitch, start and length in it.
namespace bench {

struct Tone {
  double hertz = 0;
  double startMs = 0;
  double lengthMs = 0;
};

struct ExpectedTone {
  int hertz;
  int lengthMs;
};

struct ToneReport {
  std::vector<Tone> tones;
  std::vector<ExpectedTone> expected;
  std::string problem;  // empty when the audio was captured and analysed
};

// A home whose .asoundrc makes the default device a file of raw samples.
void WriteAudioCapture(const std::string& home, const std::string& audioPath);

// The major scale in C: seven tones of 200 ms rising from middle C, then the
// C above for 100 ms.
ToneReport AnalyseTones(const std::string& toneSegments, const std::string& audioPath);

}  // namespace bench
