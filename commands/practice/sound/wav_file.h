#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// A click track or a drill on disk: a WAV file of 16-bit mono samples at the
// clock's rate, written as it is rendered. The sizes in the header are put
// right at Finish, so a render cut short still leaves a file that says how
// much it holds up to its last complete write.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False with the reason (the system's words) when the file cannot be made.
  bool Open(const std::string& path, std::string& problem);
  bool Write(std::span<const std::int16_t> samples, std::string& problem);
  bool Finish(std::string& problem);

 private:
  bool WriteHeader(std::string& problem);
  std::FILE* file_ = nullptr;
  std::string path_;
  std::uint32_t frames_ = 0;
};
