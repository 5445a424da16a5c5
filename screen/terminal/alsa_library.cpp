/*
 * Binds the ALSA functions at run time and opens playback streams with them. The first LoadedAlsa
 * call loads the library and fills one static table; later calls return that same table, or
 * nullptr again if loading failed. OpenPlayback works through the table it is given and passes
 * ownership of the opened stream to its caller.
 */
#include "screen/terminal/alsa_library.h"

#include <dlfcn.h>

#include "base/system_facts.h"

namespace {

// ALSA reports its troubles on stderr, which would land on the screen; a
// machine without sound is normal and the program simply stays silent.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

const AlsaFunctions* LoadedAlsa() {
  static AlsaFunctions functions;
  // A static initialiser runs once, even with several threads calling, so a failure is remembered
  // too and not tried again.
  static const bool loaded = [] {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    AlsaFunctions& f = functions;
    // The chain stops at the first name that cannot be bound, and the whole table is then
    // withheld: callers never meet a half-filled one.
    const bool bound =
        BindFunction(library, "snd_lib_error_set_handler", f.errorSetHandler) &&
        BindFunction(library, "snd_pcm_avail_update", f.availUpdate) &&
        BindFunction(library, "snd_pcm_close", f.close) && BindFunction(library, "snd_pcm_delay", f.delay) &&
        BindFunction(library, "snd_pcm_drain", f.drain) && BindFunction(library, "snd_pcm_drop", f.drop) &&
        BindFunction(library, "snd_pcm_get_params", f.getParams) &&
        BindFunction(library, "snd_pcm_nonblock", f.nonblock) &&
        BindFunction(library, "snd_pcm_open", f.open) && BindFunction(library, "snd_pcm_readi", f.readi) &&
        BindFunction(library, "snd_pcm_recover", f.recover) &&
        BindFunction(library, "snd_pcm_set_params", f.setParams) &&
        BindFunction(library, "snd_pcm_start", f.start) && BindFunction(library, "snd_pcm_state", f.state) &&
        BindFunction(library, "snd_pcm_sw_params", f.swParams) &&
        BindFunction(library, "snd_pcm_sw_params_current", f.swParamsCurrent) &&
        BindFunction(library, "snd_pcm_sw_params_free", f.swParamsFree) &&
        BindFunction(library, "snd_pcm_sw_params_malloc", f.swParamsMalloc) &&
        BindFunction(library, "snd_pcm_sw_params_set_start_threshold", f.swParamsSetStartThreshold) &&
        BindFunction(library, "snd_pcm_writei", f.writei);
    if (bound) f.errorSetHandler(IgnoreAlsaError);
    return bound;
  }();
  return loaded ? &functions : nullptr;
}

// The latency sets the buffer's size: 40000 microseconds at 48000 Hz ask for about 1920 frames.
snd_pcm_t* OpenPlayback(const AlsaFunctions& alsa, unsigned rate, unsigned latencyMicroseconds) {
  snd_pcm_t* pcm = nullptr;
  if (alsa.open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  if (alsa.setParams(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                     latencyMicroseconds) < 0) {
    // The device is already open here, so it must be closed before giving up or it would stay
    // held.
    alsa.close(pcm);
    return nullptr;
  }
  // Start playing as soon as one period is queued, so a short sound is not
  // held back until the whole buffer fills.
  snd_pcm_uframes_t bufferSize = 0, periodSize = 0;
  snd_pcm_sw_params_t* software = nullptr;
  // This tuning is optional: if a step fails, the stream is still returned with the start
  // threshold that setParams chose.
  if (alsa.getParams(pcm, &bufferSize, &periodSize) == 0 && alsa.swParamsMalloc(&software) == 0) {
    // The current settings are read first so that only the threshold changes; nothing takes effect
    // until swParams installs them.
    if (alsa.swParamsCurrent(pcm, software) == 0 &&
        alsa.swParamsSetStartThreshold(pcm, software, periodSize) == 0)
      alsa.swParams(pcm, software);
    // Reached only when the allocation succeeded, and the settings are freed whether or not they
    // were installed.
    alsa.swParamsFree(software);
  }
  return pcm;
}
