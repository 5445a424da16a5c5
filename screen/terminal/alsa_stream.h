#pragma once

#include <cstdint>
#include <span>

typedef struct _snd_pcm snd_pcm_t;

// One continuous stream of samples to ALSA's default device, for a caller
// that mixes its own sound by sample count (the practice program's clock).
// It never blocks and never times anything: the caller asks how much room
// there is, hands over what it has, and learns how much of what it gave is
// still queued, so it can tell which sample is being heard now. The stream
// is opened at the first write; a machine without sound takes nothing and
// reports nothing queued, and the caller's wall clock stands in.
//
// A capture stream that must share this clock (listening to the player)
// opens beside it at the same rate and counts its own frames from the same
// start; nothing here is shared with the single-tone generator.
class AlsaStream {
 public:
  static constexpr unsigned RATE = 48000;  // mono, signed 16-bit little-endian

  AlsaStream() = default;
  ~AlsaStream() { Close(); }
  AlsaStream(const AlsaStream&) = delete;
  AlsaStream& operator=(const AlsaStream&) = delete;

  // False once the device could not be opened (or was lost): the caller
  // keeps its clock by the wall.
  bool Available();
  // Frames the device takes now without blocking.
  long Room();
  // Hands frames over; returns how many the device took.
  long Write(std::span<const std::int16_t> frames);
  // Frames given but not yet heard, or -1 when the device cannot say.
  long Queued();
  // Lets what is queued play out (at most what the buffer holds), then closes.
  void Close();

 private:
  bool Open();
  bool Recover(long error);
  void GiveUp();

  snd_pcm_t* pcm_ = nullptr;
  bool openFailed_ = false;
};
