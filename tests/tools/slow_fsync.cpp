// Preloaded into the program (LD_PRELOAD) by the tests that need a slow
// save: every fsync takes 100 ms longer, as on a busy disk.
#include <dlfcn.h>
#include <unistd.h>

#include <ctime>

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  const timespec pause{0, 100 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  return real(fd);
}
