/*
 * Records 16-bit mono sound from an ALSA device without blocking and hands it out as floats. Open
 * configures and starts the device, Read drains it and restarts it after an error, and Close drops
 * the handle. A null pcm_ means closed, and Read and Pending then give 0. A set pcm_ implies that
 * the library was loaded, so the later calls use its table unchecked.
 */
#include "screen/terminal/alsa_capture.h"

#include <cerrno>

#include "screen/terminal/alsa_library.h"

namespace {
// The capture buffer: long enough that a busy frame or two loses nothing.
constexpr unsigned kCaptureLatencyMicros = 200000;
}  // namespace

bool AlsaCapture::Open(const std::string& device, std::string& why) {
  Close();
  const AlsaFunctions* alsa = LoadedAlsa();
  if (alsa == nullptr) {
    why = "the sound library (libasound2) is not installed";
    return false;
  }
  if (alsa->open(&pcm_, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) {
    pcm_ = nullptr;
    why = "no capture device '" + device + "' (or it is busy)";
    return false;
  }
  // The 1 after RATE lets ALSA resample, so a device running at another rate can still be used.
  if (alsa->setParams(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, RATE, 1,
                      kCaptureLatencyMicros) < 0 ||
      alsa->start(pcm_) < 0) {
    alsa->close(pcm_);
    pcm_ = nullptr;
    why = "the capture device '" + device + "' does not record mono at 48 kHz";
    return false;
  }
  return true;
}

long AlsaCapture::Read(std::span<float> into) {
  if (pcm_ == nullptr || into.empty()) return 0;
  const AlsaFunctions& alsa = *LoadedAlsa();
  frames_.resize(into.size());
  long got = alsa.readi(pcm_, frames_.data(), frames_.size());
  // Nothing has arrived yet, which is normal for a non-blocking stream and needs no recovery.
  if (got == -EAGAIN) return 0;
  if (got < 0) {
    // An overrun: what the device dropped is gone; start again from now.
    const long pending = alsa.availUpdate(pcm_);
    // After an overrun recover only prepares the stream; without start it would capture nothing
    // more.
    if (alsa.recover(pcm_, static_cast<int>(got), 1) < 0 || alsa.start(pcm_) < 0) {
      Close();
      return 0;
    }
    lost_ += pending > 0 ? pending : 0;
    return 0;
  }
  // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5; the top value, 32767, stays just below
  // 1.
  for (long i = 0; i < got; ++i)
    into[static_cast<std::size_t>(i)] = frames_[static_cast<std::size_t>(i)] / 32768.0f;
  return got;
}

long AlsaCapture::Pending() {
  if (pcm_ == nullptr) return 0;
  const long available = LoadedAlsa()->availUpdate(pcm_);
  return available > 0 ? available : 0;
}

void AlsaCapture::Close() {
  if (pcm_ == nullptr) return;
  LoadedAlsa()->close(pcm_);
  pcm_ = nullptr;
}
