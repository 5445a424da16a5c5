// Any keys, against the shipped library or a hostile one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/fuzz_cases.h"

namespace {

// Loaded once, on the first input, before the case switches to its scratch directory; later inputs
// share the same copy.
const fuzz::LibraryBytes& ShippedLibrary() {
  static const fuzz::LibraryBytes shipped = [] {
    fuzz::LibraryBytes library = fuzz::ReadLibrary(FRETOLUX_LIBRARY_DIR);
    // ReadWhole yields an empty string for a file that cannot be opened, so a wrong directory
    // shows up here.
    if (library.scales.empty() || library.arpeggios.empty() || library.tunings.empty()) {
      std::fprintf(stderr, "the shipped library is missing from %s\n", FRETOLUX_LIBRARY_DIR);
      std::abort();
    }
    return library;
  }();
  return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunKeyStreamCase(std::string_view(reinterpret_cast<const char*>(data), size), ShippedLibrary());
  return 0;
}
