#pragma once

#include <string>

// The benchmark's own library, written byte for byte in the record format, so
// that the figures do not move when the shipped library changes: 30 scales (a
// list that scrolls), a few arpeggios and tunings. The first scale is the
// major scale and the first tuning standard tuning.
namespace bench {

constexpr int kBenchScaleCount = 30;

void WriteBenchLibrary(const std::string& directory);

}  // namespace bench
