/*
 * Writes a WAV file in three stages: Open creates it with a header that counts no samples, Write
 * appends them, and Finish writes the header again with the real sizes. The header is 44 bytes
 * both times, so rewriting it leaves the samples untouched.
 */
#include "commands/practice/sound/wav_file.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "commands/practice/sound/sample_clock.h"

namespace {

// Shifting puts the low byte first whatever the machine's own byte order.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string SystemWords() { return std::strerror(errno); }

}  // namespace

WavWriter::~WavWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, std::string& problem) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    problem = "cannot write " + path + ": " + SystemWords();
    return false;
  }
  return WriteHeader(problem);
}

bool WavWriter::WriteHeader(std::string& problem) {
  const std::uint32_t dataBytes = frames_ * 2;
  std::string header = "RIFF";
  // This size leaves out the first 8 bytes of the file: 44 - 8 = 36, so 1000 samples give 2036.
  PutLittle(header, 36 + dataBytes, 4);
  header += "WAVEfmt ";
  PutLittle(header, 16, 4);
  PutLittle(header, 1, 2);  // plain PCM
  PutLittle(header, 1, 2);  // mono
  PutLittle(header, SAMPLE_RATE, 4);
  PutLittle(header, SAMPLE_RATE * 2, 4);
  PutLittle(header, 2, 2);
  PutLittle(header, 16, 2);
  header += "data";
  PutLittle(header, dataBytes, 4);
  // The last seek returns to the end, so the next Write appends instead of overwriting samples.
  if (std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), file_) != header.size() ||
      std::fseek(file_, 0, SEEK_END) != 0) {
    problem = "cannot write " + path_ + ": " + SystemWords();
    return false;
  }
  return true;
}

bool WavWriter::Write(std::span<const std::int16_t> samples, std::string& problem) {
  std::array<unsigned char, 8192> bytes{};
  std::size_t done = 0;
  while (done < samples.size()) {
    const std::size_t count = std::min(samples.size() - done, bytes.size() / 2);
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = static_cast<std::uint16_t>(samples[done + i]);
      bytes[2 * i] = static_cast<unsigned char>(value & 0xff);
      bytes[2 * i + 1] = static_cast<unsigned char>(value >> 8);
    }
    if (std::fwrite(bytes.data(), 1, count * 2, file_) != count * 2) {
      problem = "cannot write " + path_ + ": " + SystemWords();
      return false;
    }
    done += count;
  }
  // Counted only once the whole span is written, so a call that fails part way adds nothing.
  frames_ += static_cast<std::uint32_t>(samples.size());
  return true;
}

bool WavWriter::Finish(std::string& problem) {
  if (file_ == nullptr) return true;
  bool written = WriteHeader(problem);
  // Closes even if the header failed, but keeps that first problem. Closing can fail by itself
  // when buffered bytes are flushed.
  if (std::fclose(file_) != 0 && written) {
    problem = "cannot write " + path_ + ": " + SystemWords();
    written = false;
  }
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  return written;
}
