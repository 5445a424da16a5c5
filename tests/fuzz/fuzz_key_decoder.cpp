// Terminal input bytes of any kind, with any timing, through the key decoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/key_decoder_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunKeyDecoderCase(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
