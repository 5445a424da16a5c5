#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "music/model/pitch_hertz.h"
#include "sound/listen/aubio_library.h"

// Hears one note at a time in a stream of samples: where each note begins
// (its onset), which note it is once the estimate has held still for a few
// frames (a stable note: the readout never jumps with a frame's guess), how
// far it lies from its equal-tempered pitch, and where it ends. Estimates
// come from aubio's YIN (the fast, spectral form) on windows of the signal
// since the onset, so an attack is never judged together with the note
// before it: short windows answer quickly for high notes, the longest (85 ms
// at 48 kHz) holds two and a half periods of a five-string bass's low B.
// A young note is named early, before YIN is sure, where every window
// hears the same note and its period is plain; the frames before, heard so
// by windows still too short to name it, count toward its steadiness.
// A check of the normalised autocorrelation at half, a third and twice the
// period puts right the octave slips YIN makes on strings whose fundamental
// is weak. Chords and several notes at once are not heard as such.
struct ListenSettings {
  int sampleRate = 48000;
  double a4 = STANDARD_A4;
  double silenceDb = -55;      // quieter hops (dB below full scale) are silence
  double minConfidence = 0.9;  // YIN's own confidence, 0-1
  int stableFrames = 4;        // frames that must agree before a note is named
  double lowestHertz = 29;     // below a five-string bass's low B (30.9 Hz)
  double highestHertz = 1500;  // above the 24th fret of a guitar's high E (1319 Hz)
};

struct NoteEvent {
  enum class Kind : std::uint8_t { kOnset, kStable, kRelease };
  Kind kind = Kind::kOnset;
  std::int64_t sample = 0;       // when it happened, counted from the first sample fed
  std::int64_t onsetSample = 0;  // where the note it belongs to began
  int midi = 0;                  // the note (stable and release)
  double hertz = 0;
  double cents = 0;
};

class PitchTracker {
 public:
  static constexpr int kHop = 128;  // samples a frame (2.7 ms at 48 kHz)

  PitchTracker(const AubioFunctions& aubio, const ListenSettings& settings);
  ~PitchTracker();
  PitchTracker(const PitchTracker&) = delete;
  PitchTracker& operator=(const PitchTracker&) = delete;

  // Takes samples (mono, -1 to 1) in any amounts; appends what they complete.
  void Feed(const float* samples, std::size_t count, std::vector<NoteEvent>& events);

  // The note held now, if any: its hertz smoothed over its last frames.
  bool Sounding() const { return stable_.midi != 0; }
  NoteEvent Current() const { return stable_; }
  const ListenSettings& Settings() const { return settings_; }

 private:
  struct Window {
    aubio_pitch_t* pitch = nullptr;
    fvec_t* input = nullptr;
    int size = 0;
    bool sure = false;  // may give a sure answer, not only an early one
  };
  // The windows of this frame whose estimate they hold enough periods of.
  struct EarlyEstimates {
    struct Seen {
      const Window* window = nullptr;
      double hertz = 0;
    };
    std::array<Seen, 32> seen{};
    std::size_t count = 0;
  };

  void Frame(std::vector<NoteEvent>& events);
  void Begin(std::int64_t onset, std::vector<NoteEvent>& events);
  double Estimate();                           // hertz of the frame, 0 where none is sure enough
  double EarlyEstimate(double periodsNeeded);  // 0 where none holds
  void Hold(int midi, double hertz, std::vector<NoteEvent>& events);

  const AubioFunctions& aubio_;
  ListenSettings settings_;
  std::vector<Window> windows_;  // shortest first
  EarlyEstimates early_;
  fvec_t* output_ = nullptr;
  aubio_onset_t* strokes_ = nullptr;  // aubio's onset detector: a string struck again
  fvec_t* hopInput_ = nullptr;
  std::vector<float> history_;  // the last samples, as long as the longest window
  std::array<float, kHop> hop_{};
  int hopFill_ = 0;
  std::int64_t sample_ = 0;            // samples fed so far
  std::int64_t onset_ = -1;            // the current note's onset, or none
  std::int64_t sinceOnset_ = 0;        // samples heard since it
  std::array<double, 16> recentDb_{};  // the levels of the last hops (42 ms)
  std::int64_t frame_ = 0;
  float peakBefore_ = 0;  // the loudest sample of the hop before
  int quietFrames_ = 0;
  double candidateHertz_ = 0;
  int candidateFrames_ = 0;
  bool provisional_ = false;             // this frame's estimate may count, not name
  std::array<double, 8> recentHertz_{};  // the stable note's latest estimates
  int recentCount_ = 0;
  NoteEvent stable_{};
};
