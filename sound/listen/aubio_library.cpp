#include "sound/listen/aubio_library.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// aubio writes its own errors to stderr, over the screen; the caller words
// every failure itself.
void QuietLog(sint_t, const char_t*, void*) {}

}  // namespace

const AubioFunctions* LoadAubio(std::string& why) {
  static AubioFunctions functions;
  static std::string failure;
  static const bool loaded = [] {
    void* library = dlopen("libaubio.so.5", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      failure = "the pitch library aubio (libaubio5) is not installed";
      return false;
    }
    AubioFunctions& f = functions;
    const bool bound =
        Bind(library, "new_fvec", f.newFvec) && Bind(library, "del_fvec", f.delFvec) &&
        Bind(library, "new_aubio_pitch", f.newPitch) && Bind(library, "del_aubio_pitch", f.delPitch) &&
        Bind(library, "aubio_pitch_do", f.pitchDo) && Bind(library, "aubio_pitch_set_unit", f.pitchSetUnit) &&
        Bind(library, "aubio_pitch_set_silence", f.pitchSetSilence) &&
        Bind(library, "aubio_pitch_get_confidence", f.pitchGetConfidence) &&
        Bind(library, "new_aubio_onset", f.newOnset) && Bind(library, "del_aubio_onset", f.delOnset) &&
        Bind(library, "aubio_onset_do", f.onsetDo) && Bind(library, "aubio_onset_get_last", f.onsetGetLast) &&
        Bind(library, "aubio_onset_set_silence", f.onsetSetSilence) &&
        Bind(library, "aubio_onset_set_minioi_ms", f.onsetSetMinioiMs) &&
        Bind(library, "new_aubio_source", f.newSource) && Bind(library, "del_aubio_source", f.delSource) &&
        Bind(library, "aubio_source_do", f.sourceDo) &&
        Bind(library, "aubio_log_set_function", f.logSetFunction);
    if (!bound) {
      failure = "the installed aubio lacks a function this program uses";
      return false;
    }
    f.logSetFunction(QuietLog, nullptr);
    return true;
  }();
  if (!loaded) why = failure;
  return loaded ? &functions : nullptr;
}
