#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// Mounts a tmpfs of the given size over a fresh directory and works in it, for
// tests that fill a disk. Mounting needs root: callers skip with Error() when
// Mounted() is false.
class TinyFileSystem {
 public:
  explicit TinyFileSystem(const char* options) : outside_(std::filesystem::current_path()) {
    std::filesystem::create_directory("tiny");
    if (mount("tmpfs", "tiny", "tmpfs", 0, options) != 0) {
      error_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
    std::filesystem::current_path("tiny");
  }
  ~TinyFileSystem() {
    std::filesystem::current_path(outside_);
    if (mounted_) umount("tiny");
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path outside_;
  bool mounted_ = false;
  std::string error_;
};
