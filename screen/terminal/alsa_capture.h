#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

typedef struct _snd_pcm snd_pcm_t;

// Sound from a capture device (the player's instrument through the sound
// card), mono at the output stream's rate, read without blocking. The
// caller counts the frames it has read; the device says how many more it
// holds (Pending), so the caller can place each frame on its own clock.
class AlsaCapture {
 public:
  static constexpr unsigned RATE = 48000;

  AlsaCapture() = default;
  ~AlsaCapture() { Close(); }
  AlsaCapture(const AlsaCapture&) = delete;
  AlsaCapture& operator=(const AlsaCapture&) = delete;

  // Opens ALSA's device by name ("default", "hw:1", a name from .asoundrc)
  // and starts it; false with `why` in a few words where it cannot.
  bool Open(const std::string& device, std::string& why);
  bool IsOpen() const { return pcm_ != nullptr; }
  // The frames captured so far that fit, as samples from -1 to 1; 0 when
  // none have come. An overrun (the caller was late) is put right and the
  // frames lost are counted in Lost().
  long Read(std::span<float> into);
  // Frames captured and not yet read.
  long Pending();
  std::int64_t Lost() const { return lost_; }
  void Close();

 private:
  snd_pcm_t* pcm_ = nullptr;
  std::int64_t lost_ = 0;
  std::vector<std::int16_t> frames_;  // the device's samples, before scaling
};
