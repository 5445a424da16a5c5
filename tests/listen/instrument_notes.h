#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Notes of recorded instruments for the listening tests: the General MIDI
// sound fonts Debian packages (samples of real guitars and basses), played
// by FluidSynth into memory at the tracker's rate, with room noise mixed in
// at a chosen signal-to-noise ratio. No effects: what is heard is the
// instrument's own samples.
struct SoundFont {
  std::string path;  // empty where none is installed
  std::string why;   // then, what to install
};
SoundFont FindSoundFont();

// General MIDI programs (numbered from 0).
inline constexpr int kNylonGuitar = 24;
inline constexpr int kSteelGuitar = 25;
inline constexpr int kCleanGuitar = 27;
inline constexpr int kFingerBass = 33;
inline constexpr int kPickedBass = 34;

struct RenderedNote {
  std::vector<float> samples;
  std::int64_t onset = 0;  // the sample where the note is struck
  // Where its sound begins: sampled attacks open with a few milliseconds
  // of near silence (the first sample within 40 dB of the note's peak).
  std::int64_t soundStart = 0;
  // Where it rises above the room noise AddRoomNoise lays under it (the
  // first millisecond louder than the noise): before it nothing in the take
  // tells the note from the room. A picked bass opens with up to 20 ms of
  // pick sound some 40 dB under the note, below the noise of a 20 dB take.
  std::int64_t audibleStart = 0;
  int midi = 0;
};

class InstrumentPlayer {
 public:
  InstrumentPlayer(const std::string& soundFont, int sampleRate);
  ~InstrumentPlayer();
  InstrumentPlayer(const InstrumentPlayer&) = delete;
  InstrumentPlayer& operator=(const InstrumentPlayer&) = delete;

  // Silence for `leadSeconds`, the note struck at `velocity` (1-127) and
  // held `seconds`, then `tailSeconds` of its release.
  RenderedNote Play(int program, int midi, int velocity, double seconds, double leadSeconds = 0.2,
                    double tailSeconds = 0.2);

  // A take: each note struck at its sample and held until the next, as a
  // player runs through a line one note at a time; `seconds` long in all.
  // (Notes ringing on under the next are chords to the listener, which
  // hears one note at a time.)
  struct Stroke {
    std::int64_t at = 0;
    int midi = 0;
  };
  // `cents` bends every note off its pitch (a string out of tune).
  std::vector<float> PlayTake(int program, const std::vector<Stroke>& strokes, double seconds,
                              int velocity = 100, double cents = 0);

 private:
  struct Synth;
  std::unique_ptr<Synth> synth_;
  int sampleRate_;
};

// Pink noise (a room's hum and hiss) scaled so that the note's own power
// over its held part stands `snrDb` above it.
void AddRoomNoise(RenderedNote& note, double heldSeconds, int sampleRate, double snrDb, std::uint32_t seed);

// The pitch a held note really sounds, measured apart from the tracker: the
// frequency within a semitone of the nominal one at which the first four
// harmonics together are strongest, over `count` samples from `start`.
double MeasuredHertz(const std::vector<float>& samples, std::int64_t start, std::int64_t count,
                     int sampleRate, double nominalHertz);

// A 16-bit mono WAV file of the samples.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
