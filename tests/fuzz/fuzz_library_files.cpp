// Library files of any bytes, then every command on them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunLibraryFilesCase(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
