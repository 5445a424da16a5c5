#pragma once

#include <alsa/asoundlib.h>

// The sound library is loaded at the first sound, not at start-up: many runs
// play nothing, and loading it with the program made every start about a
// fifth slower. A machine without it stays silent, like one without sound.
struct AlsaFunctions {
  decltype(&snd_lib_error_set_handler) errorSetHandler = nullptr;
  decltype(&snd_pcm_avail_update) availUpdate = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  decltype(&snd_pcm_delay) delay = nullptr;
  decltype(&snd_pcm_drain) drain = nullptr;
  decltype(&snd_pcm_drop) drop = nullptr;
  decltype(&snd_pcm_get_params) getParams = nullptr;
  decltype(&snd_pcm_nonblock) nonblock = nullptr;
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_readi) readi = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_start) start = nullptr;
  decltype(&snd_pcm_state) state = nullptr;
  decltype(&snd_pcm_sw_params) swParams = nullptr;
  decltype(&snd_pcm_sw_params_current) swParamsCurrent = nullptr;
  decltype(&snd_pcm_sw_params_free) swParamsFree = nullptr;
  decltype(&snd_pcm_sw_params_malloc) swParamsMalloc = nullptr;
  decltype(&snd_pcm_sw_params_set_start_threshold) swParamsSetStartThreshold = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
};

// The library's functions, or nullptr where it cannot be loaded; loaded once
// per run, with ALSA's own messages (which would land on the screen) silenced.
const AlsaFunctions* LoadedAlsa();

// Opens ALSA's default playback device without blocking, mono signed 16-bit
// at `rate`, holding about `latencyMicroseconds`, started as soon as one
// period is queued. nullptr where there is no device.
snd_pcm_t* OpenPlayback(const AlsaFunctions& alsa, unsigned rate, unsigned latencyMicroseconds);
