/*
 * Opens the aubio shared library at run time and fills one process-wide table of function
 * pointers, which LoadAubio hands out only when every name in its list was bound. The outcome of
 * the first call, success or failure, is kept, so later calls give the same table or the same
 * reason without trying again.
 */
#include "sound/listen/aubio_library.h"

#include <dlfcn.h>

#include "base/system_facts.h"

namespace {

// aubio writes its own errors to stderr, over the screen; the caller words
// every failure itself.
void QuietLog(sint_t, const char_t*, void*) {}

}  // namespace

const AubioFunctions* LoadAubio(std::string& why) {
  static AubioFunctions functions;
  static std::string failure;
  // A static local's initialiser runs once, even when threads arrive together; it stands after
  // functions and failure because it writes to both.
  static const bool loaded = [] {
    // RTLD_NOW resolves the library's undefined functions here, so a gap shows as a failed load
    // and not in the middle of a later call. RTLD_LOCAL keeps its symbols from resolving
    // references in libraries loaded afterwards.
    void* library = dlopen("libaubio.so.5", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      failure = "the pitch library aubio (libaubio5) is not installed";
      return false;
    }
    AubioFunctions& f = functions;
    const bool bound = BindFunction(library, "new_fvec", f.newFvec) &&
                       BindFunction(library, "del_fvec", f.delFvec) &&
                       BindFunction(library, "new_aubio_pitch", f.newPitch) &&
                       BindFunction(library, "del_aubio_pitch", f.delPitch) &&
                       BindFunction(library, "aubio_pitch_do", f.pitchDo) &&
                       BindFunction(library, "aubio_pitch_set_unit", f.pitchSetUnit) &&
                       BindFunction(library, "aubio_pitch_set_silence", f.pitchSetSilence) &&
                       BindFunction(library, "aubio_pitch_get_confidence", f.pitchGetConfidence) &&
                       BindFunction(library, "new_aubio_onset", f.newOnset) &&
                       BindFunction(library, "del_aubio_onset", f.delOnset) &&
                       BindFunction(library, "aubio_onset_do", f.onsetDo) &&
                       BindFunction(library, "aubio_onset_get_last", f.onsetGetLast) &&
                       BindFunction(library, "aubio_onset_set_silence", f.onsetSetSilence) &&
                       BindFunction(library, "aubio_onset_set_minioi_ms", f.onsetSetMinioiMs) &&
                       BindFunction(library, "new_aubio_source", f.newSource) &&
                       BindFunction(library, "del_aubio_source", f.delSource) &&
                       BindFunction(library, "aubio_source_do", f.sourceDo) &&
                       BindFunction(library, "aubio_log_set_function", f.logSetFunction);
    if (!bound) {
      failure = "the installed aubio lacks a function this program uses";
      return false;
    }
    f.logSetFunction(QuietLog, nullptr);
    return true;
  }();
  if (!loaded) why = failure;
  // The library is not closed after a successful load, so the pointers stay valid for as long as
  // the process runs.
  return loaded ? &functions : nullptr;
}
