#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

// Fills the file system of the current directory with a file "filler" but
// for `pages` pages of 4 KiB.
inline void LeavePagesFree(int pages) {
  const int filler = open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'f');
  long written = 0;
  while (write(filler, block.data(), block.size()) == static_cast<ssize_t>(block.size())) written += 4096;
  close(filler);
  ASSERT_GE(written, 4096L * pages);
  std::filesystem::resize_file("filler", static_cast<std::uintmax_t>(written - 4096L * pages));
}
