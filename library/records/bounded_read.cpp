/*
 * Gathers a file's bytes with pread at explicit offsets, so the descriptor's own position is
 * neither used nor moved.
 */
#include "library/records/bounded_read.h"

#include <unistd.h>

#include <cerrno>

int ReadAtMost(int descriptor, std::size_t most, std::string& bytes) {
  bytes.assign(most, '\0');
  std::size_t got = 0;
  while (got < most) {
    const ssize_t n = pread(descriptor, bytes.data() + got, most - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      bytes.resize(got);
      return error;
    }
    // The end of the file before `most` bytes is still a success.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return 0;
}
