#include "library/records/save_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <thread>

namespace {

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

// The lock that stands in the way of one of `type`, F_UNLCK when none.
short LockInTheWay(int descriptor, short type) {
  struct flock lock = WholeFile(type);
  if (fcntl(descriptor, F_OFD_GETLK, &lock) != 0) return F_UNLCK;
  return lock.l_type;
}

}  // namespace

bool WaitForSaves(int descriptor, std::chrono::milliseconds longest) {
  const auto deadline = std::chrono::steady_clock::now() + longest;
  // A read lock's only rival is a write lock: a save's.
  while (LockInTheWay(descriptor, F_RDLCK) == F_WRLCK) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

SaveLock TryLockForSave(int descriptor) {
  struct flock lock = WholeFile(F_WRLCK);
  if (fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return SaveLock::Held;
  if (errno != EAGAIN && errno != EACCES && errno != EINTR) return SaveLock::Unlocked;
  const short inTheWay = LockInTheWay(descriptor, F_WRLCK);
  if (inTheWay == F_WRLCK) return SaveLock::Busy;
  if (inTheWay == F_UNLCK) return SaveLock::Busy;  // let go meanwhile: the next attempt takes it
  return SaveLock::Unlocked;                       // a reader's lock
}
