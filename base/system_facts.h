#pragma once

#include <dlfcn.h>
#include <langinfo.h>

#include <cstring>

// Small facts of the system every layer asks alike.

// Whether the locale's character set (set with setlocale) is UTF-8.
inline bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// One function of a library opened with dlopen, into FUNCTION; false where
// the library lacks it. The libraries loaded only where they are used (ALSA
// at the first tone, librsvg and cairo at the first PNG or PDF) bind theirs so.
template <typename Function>
bool BindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}
