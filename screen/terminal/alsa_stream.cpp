#include "screen/terminal/alsa_stream.h"

#include <cerrno>

#include "screen/terminal/alsa_library.h"

namespace {

// Room for a busy moment of the machine, short enough that a change of tempo
// is heard within a frame or two of the screen.
constexpr unsigned kLatencyMicroseconds = 50000;

}  // namespace

bool AlsaStream::Open() {
  if (pcm_ != nullptr) return true;
  if (openFailed_) return false;
  openFailed_ = true;  // one attempt per run: a missing device stays missing
  const AlsaFunctions* alsa = LoadedAlsa();
  if (alsa == nullptr) return false;
  pcm_ = OpenPlayback(*alsa, RATE, kLatencyMicroseconds);
  if (pcm_ == nullptr) return false;
  openFailed_ = false;
  return true;
}

bool AlsaStream::Available() { return Open(); }

void AlsaStream::GiveUp() {
  if (pcm_ != nullptr) LoadedAlsa()->close(pcm_);
  pcm_ = nullptr;
  openFailed_ = true;
}

bool AlsaStream::Recover(long error) {
  if (error == -EAGAIN) return true;
  if (LoadedAlsa()->recover(pcm_, static_cast<int>(error), 1) == 0) return true;
  GiveUp();
  return false;
}

long AlsaStream::Room() {
  if (!Open()) return 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const snd_pcm_sframes_t room = LoadedAlsa()->availUpdate(pcm_);
    if (room >= 0) return room;
    if (room == -EAGAIN || !Recover(room)) return 0;
  }
  return 0;
}

long AlsaStream::Write(std::span<const std::int16_t> frames) {
  if (frames.empty() || !Open()) return 0;
  const snd_pcm_sframes_t written = LoadedAlsa()->writei(pcm_, frames.data(), frames.size());
  if (written >= 0) return written;
  Recover(written);
  return 0;
}

long AlsaStream::Queued() {
  if (pcm_ == nullptr) return -1;
  snd_pcm_sframes_t delay = 0;
  if (LoadedAlsa()->delay(pcm_, &delay) < 0) return -1;
  return delay;
}

void AlsaStream::Close() {
  if (pcm_ == nullptr) return;
  const AlsaFunctions* alsa = LoadedAlsa();
  alsa->nonblock(pcm_, 0);
  alsa->drain(pcm_);
  alsa->close(pcm_);
  pcm_ = nullptr;
}
