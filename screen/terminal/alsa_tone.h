#pragma once

#include <array>
#include <cstdint>

typedef struct _snd_pcm snd_pcm_t;

// A tone generator on ALSA's default device: a square wave, or a plucked
// string (sound/voice/pluck_voice.h) that plays the same notes for the same times. The caller's clock
// owns the timing: each wait makes exactly its length's worth of samples due
// (the fraction of a frame carried to the next wait), and they are handed to
// the device without blocking as it takes them. So a device that swallows
// samples at once and one that paces them both sound each tone for its time,
// and a machine without sound stays silent with the same timing.
class AlsaTone {
 public:
  static constexpr int RATE = 48000;  // mono, signed 16-bit little-endian

  enum class Voice : std::uint8_t { kSquare, kPluck };

  AlsaTone() = default;
  ~AlsaTone() { Close(); }
  AlsaTone(const AlsaTone&) = delete;
  AlsaTone& operator=(const AlsaTone&) = delete;

  // The voice of the program's tones, chosen once at start-up (the terminal
  // device owns the generator).
  static void UseVoice(Voice voice) { voice_ = voice; }

  // The device is opened at the first tone and kept open across tones, so
  // consecutive tones follow each other with no gap.
  void On(int hertz);
  void Off();

  // A wait of this length begins: its samples (the tone, or silence while
  // the stream runs between tones) become due.
  void BeginWait(int milliseconds);
  // Hands the device what it takes now; true while samples of the wait remain.
  bool WriteDue();
  // The wait is over: samples the device could not take are dropped rather
  // than delaying the next tone.
  void EndWait();

  // Lets what is queued play out, then closes the device.
  void Close();

 private:
  bool Open();
  void GiveUp();
  bool Recover(long error);
  // The next `count` samples, from the wave's place now.
  void Render(long count);
  // The wave moves on by the frames the device took.
  void Advance(long frames);
  // Hands a plucked tone's fade-out to the device at once, as far as it takes
  // it now; the frames given count against the next wait.
  void WriteRelease();

  snd_pcm_t* pcm_ = nullptr;
  bool openFailed_ = false;
  int hertz_ = 0;
  double phase_ = 0;  // 0..1 through the square wave's period
  long framesDue_ = 0;
  long frameThousandths_ = 0;  // fraction of a frame carried between waits
  std::array<std::int16_t, 1024> samples_{};
  static inline Voice voice_ = Voice::kSquare;
  long pluckFrame_ = 0;    // frames since the current pluck
  int releaseHertz_ = 0;   // the plucked tone that is fading out
  long releaseFrame_ = 0;  // its frames since its pluck
  long releaseLeft_ = 0;   // frames of its fade still to play
  long framesAhead_ = 0;   // fade frames given before the wait they belong to
};
