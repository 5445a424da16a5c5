/*
 * Creates a new, empty file beside another by drawing random names until an exclusive create
 * succeeds.
 */
#include "library/records/temporary_file.h"

#include <fcntl.h>

#include <cerrno>
#include <random>

int CreateTemporaryBeside(int folder, const std::string& base, int access, std::string& name) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // sizeof counts the closing NUL: 63 - 2 = 61, the index of '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = "." + base + ".";
    // IsTemporaryName expects exactly six alphanumerics here, or stale leftovers are not removed.
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    const int fd = openat(folder, name.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // Only a name already taken is worth another draw.
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}
