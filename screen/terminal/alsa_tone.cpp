#include "screen/terminal/alsa_tone.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "screen/terminal/alsa_library.h"
#include "sound/voice/pluck_voice.h"

namespace {

// Small enough that a tone starts and stops with the keys, large enough to
// ride over a busy moment.
constexpr unsigned kLatencyMicroseconds = 40000;
constexpr std::int16_t kAmplitude = 6000;
// The pluck's peak, at its first cycles; it is as loud as the square wave to
// the ear, which hears a square's harmonics as loudness.
constexpr double kPluckAmplitude = 9000;

const AlsaFunctions* alsa = nullptr;  // set once the library is loaded

}  // namespace

bool AlsaTone::Open() {
  if (pcm_ != nullptr) return true;
  if (openFailed_) return false;
  openFailed_ = true;  // one attempt per run: a missing device stays missing
  alsa = LoadedAlsa();
  if (alsa == nullptr) return false;
  pcm_ = OpenPlayback(*alsa, RATE, kLatencyMicroseconds);
  if (pcm_ == nullptr) return false;
  openFailed_ = false;
  return true;
}

void AlsaTone::GiveUp() {
  if (pcm_ != nullptr) alsa->close(pcm_);
  pcm_ = nullptr;
  openFailed_ = true;
  framesDue_ = 0;
  releaseLeft_ = 0;
  framesAhead_ = 0;
}

bool AlsaTone::Recover(long error) {
  if (error == -EAGAIN) return true;
  if (alsa->recover(pcm_, static_cast<int>(error), 1) == 0) return true;
  GiveUp();
  return false;
}

void AlsaTone::On(int hertz) {
  hertz_ = hertz;
  pluckFrame_ = 0;
  Open();
}

// A plucked tone is not cut: it fades over half a millisecond, so the wave
// never jumps, whether another tone follows or silence.
void AlsaTone::Off() {
  if (voice_ == Voice::kPluck && hertz_ != 0 && pcm_ != nullptr) {
    releaseHertz_ = hertz_;
    releaseFrame_ = pluckFrame_;
    releaseLeft_ = PLUCK_EDGE_FRAMES;
    hertz_ = 0;
    WriteRelease();
  }
  hertz_ = 0;
}

void AlsaTone::WriteRelease() {
  while (releaseLeft_ > 0 && pcm_ != nullptr) {
    const snd_pcm_sframes_t room = alsa->availUpdate(pcm_);
    if (room < 0) {
      if (!Recover(room) || room == -EAGAIN) return;
      continue;
    }
    if (room == 0) return;
    const long count = std::min<long>(room, releaseLeft_);
    Render(count);
    const snd_pcm_sframes_t written =
        alsa->writei(pcm_, samples_.data(), static_cast<snd_pcm_uframes_t>(count));
    if (written < 0) {
      if (!Recover(written) || written == -EAGAIN) return;
      continue;
    }
    Advance(written);
    framesAhead_ += written;
  }
}

void AlsaTone::Render(long count) {
  const double step = static_cast<double>(hertz_) / RATE;
  double phase = phase_;
  for (long i = 0; i < count; ++i) {
    double sample = 0;
    if (i < releaseLeft_) {
      const double fade = static_cast<double>(releaseLeft_ - i) / PLUCK_EDGE_FRAMES;
      sample = fade * PluckSample(releaseHertz_, releaseFrame_ + i, RATE, kPluckAmplitude);
    } else if (hertz_ != 0 && voice_ == Voice::kPluck) {
      sample = PluckSample(hertz_, pluckFrame_ + i - releaseLeft_, RATE, kPluckAmplitude);
    } else if (hertz_ != 0) {
      sample = phase < 0.5 ? kAmplitude : -kAmplitude;
    }
    samples_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(sample));
    phase += step;
    if (phase >= 1) phase -= 1;
  }
}

void AlsaTone::Advance(long frames) {
  const long released = std::min(frames, releaseLeft_);
  releaseLeft_ -= released;
  releaseFrame_ += released;
  if (hertz_ != 0) pluckFrame_ += frames - released;
  // Only the frames the device took move the wave on, so it stays continuous.
  phase_ += static_cast<double>(hertz_) / RATE * static_cast<double>(frames);
  phase_ -= std::floor(phase_);
}

void AlsaTone::BeginWait(int milliseconds) {
  const long thousandths = static_cast<long>(RATE) * std::max(milliseconds, 0) + frameThousandths_;
  frameThousandths_ = thousandths % 1000;
  framesDue_ = 0;
  if (pcm_ == nullptr) return;
  // Silence between tones only keeps a running stream fed; a stopped one is
  // left stopped, and the next tone starts it afresh.
  if (hertz_ == 0 && alsa->state(pcm_) != SND_PCM_STATE_RUNNING) return;
  framesDue_ = std::max(thousandths / 1000 - framesAhead_, 0L);
  framesAhead_ = 0;
}

bool AlsaTone::WriteDue() {
  while (framesDue_ > 0 && pcm_ != nullptr) {
    const snd_pcm_sframes_t room = alsa->availUpdate(pcm_);
    if (room < 0) {
      if (!Recover(room)) return false;
      if (room == -EAGAIN) return true;
      continue;
    }
    if (room == 0) return true;
    const long count = std::min<long>({room, framesDue_, static_cast<long>(samples_.size())});
    Render(count);
    const snd_pcm_sframes_t written =
        alsa->writei(pcm_, samples_.data(), static_cast<snd_pcm_uframes_t>(count));
    if (written < 0) {
      if (!Recover(written)) return false;
      if (written == -EAGAIN) return true;
      continue;
    }
    Advance(written);
    framesDue_ -= written;
  }
  return framesDue_ > 0;
}

void AlsaTone::EndWait() {
  WriteDue();
  framesDue_ = 0;
}

void AlsaTone::Close() {
  if (pcm_ == nullptr) return;
  alsa->nonblock(pcm_, 0);
  alsa->drain(pcm_);
  alsa->close(pcm_);
  pcm_ = nullptr;
}
