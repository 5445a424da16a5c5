/*
 * Checks the path, then has aubio decode it block by block into one growing vector, and frees the
 * block and the source before returning.
 */
#include "sound/listen/audio_file.h"

#include <sys/stat.h>

namespace {
constexpr uint_t kReadBlock = 4096;
}

std::optional<std::vector<float>> ReadAudioFile(const AubioFunctions& aubio, const std::string& path,
                                                int sampleRate, std::string& why) {
  // Only a regular file: a FIFO or a device would block or never end.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    why = "cannot be read";
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    why = "is not a regular file";
    return std::nullopt;
  }
  aubio_source_t* source = aubio.newSource(path.c_str(), static_cast<uint_t>(sampleRate), kReadBlock);
  if (source == nullptr) {
    why = "is not a sound file this program can read";
    return std::nullopt;
  }
  fvec_t* block = aubio.newFvec(kReadBlock);
  std::vector<float> samples;
  uint_t read = kReadBlock;
  // A block shorter than asked for marks the end: 10000 samples arrive as 4096, 4096 and 1808. A
  // length of exactly 8192 takes a third read, which gives 0 and adds nothing.
  while (read == kReadBlock) {
    aubio.sourceDo(source, block, &read);
    samples.insert(samples.end(), block->data, block->data + read);
  }
  aubio.delFvec(block);
  aubio.delSource(source);
  return samples;
}
