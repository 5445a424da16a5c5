#include "screen/alsa_tone.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>

namespace {

// Small enough that a tone starts and stops with the keys, large enough to
// ride over a busy moment.
constexpr unsigned kLatencyMicroseconds = 40000;
constexpr std::int16_t kAmplitude = 6000;

// ALSA reports its troubles on stderr, which would land on the screen; a
// machine without sound is normal and the program simply stays silent.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool AlsaTone::Open() {
  if (pcm_ != nullptr) return true;
  if (openFailed_) return false;
  openFailed_ = true;  // one attempt per run: a missing device stays missing
  snd_lib_error_set_handler(IgnoreAlsaError);
  if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    pcm_ = nullptr;
    return false;
  }
  if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, RATE, 1,
                         kLatencyMicroseconds) < 0) {
    GiveUp();
    return false;
  }
  // Start playing as soon as one period is queued, so a short tone is not
  // held back until the whole buffer fills.
  snd_pcm_uframes_t bufferSize = 0, periodSize = 0;
  snd_pcm_sw_params_t* software = nullptr;
  if (snd_pcm_get_params(pcm_, &bufferSize, &periodSize) == 0 && snd_pcm_sw_params_malloc(&software) == 0) {
    if (snd_pcm_sw_params_current(pcm_, software) == 0 &&
        snd_pcm_sw_params_set_start_threshold(pcm_, software, periodSize) == 0)
      snd_pcm_sw_params(pcm_, software);
    snd_pcm_sw_params_free(software);
  }
  openFailed_ = false;
  return true;
}

void AlsaTone::GiveUp() {
  if (pcm_ != nullptr) snd_pcm_close(pcm_);
  pcm_ = nullptr;
  openFailed_ = true;
  framesDue_ = 0;
}

bool AlsaTone::Recover(long error) {
  if (error == -EAGAIN) return true;
  if (snd_pcm_recover(pcm_, static_cast<int>(error), 1) == 0) return true;
  GiveUp();
  return false;
}

void AlsaTone::On(int hertz) {
  hertz_ = hertz;
  Open();
}

void AlsaTone::Off() { hertz_ = 0; }

void AlsaTone::BeginWait(int milliseconds) {
  const long thousandths = static_cast<long>(RATE) * std::max(milliseconds, 0) + frameThousandths_;
  frameThousandths_ = thousandths % 1000;
  framesDue_ = 0;
  if (pcm_ == nullptr) return;
  // Silence between tones only keeps a running stream fed; a stopped one is
  // left stopped, and the next tone starts it afresh.
  if (hertz_ == 0 && snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING) return;
  framesDue_ = thousandths / 1000;
}

bool AlsaTone::WriteDue() {
  while (framesDue_ > 0 && pcm_ != nullptr) {
    const snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
    if (room < 0) {
      if (!Recover(room)) return false;
      if (room == -EAGAIN) return true;
      continue;
    }
    if (room == 0) return true;
    const long count = std::min<long>({room, framesDue_, static_cast<long>(samples_.size())});
    const double step = static_cast<double>(hertz_) / RATE;
    double phase = phase_;
    for (long i = 0; i < count; ++i) {
      samples_[static_cast<std::size_t>(i)] =
          hertz_ == 0 ? 0 : (phase < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude));
      phase += step;
      if (phase >= 1) phase -= 1;
    }
    const snd_pcm_sframes_t written =
        snd_pcm_writei(pcm_, samples_.data(), static_cast<snd_pcm_uframes_t>(count));
    if (written < 0) {
      if (!Recover(written)) return false;
      if (written == -EAGAIN) return true;
      continue;
    }
    // Only the frames the device took move the wave on, so it stays continuous.
    phase_ += step * static_cast<double>(written);
    phase_ -= static_cast<long>(phase_);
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
  snd_pcm_nonblock(pcm_, 0);
  snd_pcm_drain(pcm_);
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}
