#include "library/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "library/file_failure.h"
#include "library/io_errors.h"
#include "library/records/bounded_read.h"
#include "library/records/link_walk.h"
#include "library/records/record_list.h"
#include "library/records/rewrite_mark.h"
#include "library/records/save_lock.h"
#include "library/records/temporary_file.h"

namespace {

// Closes the descriptor it holds when it goes out of scope.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Release() { return std::exchange(fd, -1); }
};

// Removes the temporary file from its folder unless it was put in place.
struct TemporaryFile {
  int folder;
  std::string name;
  TemporaryFile(int in, std::string entry) : folder(in), name(std::move(entry)) {}
  ~TemporaryFile() {
    if (!name.empty()) unlinkat(folder, name.c_str(), 0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
};

// A file size limit passed during a save must fail the write with EFBIG,
// which the save reports and survives, not end the program through SIGXFSZ.
struct FileSizeSignalIgnored {
  struct sigaction previous {};
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
};

// What a save writes to: the entry `base` in the folder open at `folder`.
// Every later step works relative to that descriptor, so a folder swapped on
// the path meanwhile cannot send the bytes elsewhere.
struct Target {
  int folder = -1;
  std::string base;
  bool dangling = false;  // a link, there at load, to nothing: written through, which makes its target
};

// A folder that refuses a new name or a rename, or a copy that cannot get
// the file's owner: the file itself may still be written.
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }
bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// The mode a newly created file gets, as the old library file is missing.
mode_t CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The folders a target's descriptor may be: the library folder, and the
// folder a link there leads to.
struct Folders {
  Descriptor here{-1};
  Descriptor beyond{-1};
};

// Where the name leads: the name itself, or, for the link read at load,
// where its chain of links leads, each link followed as the kernel's rule
// for shared folders has it (library/records/link_walk.h).
Target Resolve(RecordFile& file, Folders& place, const char* routine) {
  place.here.fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int here = place.here.fd;
  if (here < 0) FailOperation(file, errno, FileOperation::Create, routine);
  Target target{here, file.name, false};
  LinkIdentity now;
  if (!CurrentLinkIdentity(file.name, now)) {
    if (errno != ENOENT) FailOperation(file, errno, FileOperation::Create, routine);
    return target;
  }
  if (!now.isLink) return target;
  // A link that was not there when the library was read is replaced, never
  // followed: whoever made it may not choose what this run writes.
  if (!SameLink(now, file.link)) return target;
  WalkedName walked;
  bool refused = false;
  if (const int error = WalkLinks(file.name, walked, refused); error != 0) {
    if (refused) FailFile(file, ERROR_ACCESS_DENIED, routine, "create", EACCES, kRefusedLinkReason);
    FailOperation(file, error, FileOperation::Create, routine);
  }
  place.beyond.fd = walked.folder;
  target.folder = walked.folder;
  target.base = walked.base;
  target.dangling = !walked.exists;  // a link to nothing: written through, which makes its target
  return target;
}

// 0 when every byte was written, the errno otherwise, -1 when the system
// wrote nothing and said nothing.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + put, bytes.size() - put, static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return -1;
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

std::vector<std::string> AttributeNames(int fd, bool& supported) {
  supported = true;
  std::vector<std::string> names;
  const ssize_t size = flistxattr(fd, nullptr, 0);
  if (size < 0) {
    supported = errno != ENOTSUP;
    return names;
  }
  std::vector<char> list(static_cast<std::size_t>(size));
  const ssize_t got = size > 0 ? flistxattr(fd, list.data(), list.size()) : 0;
  if (got < 0) {
    supported = false;
    return names;
  }
  for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += names.back().size() + 1)
    names.emplace_back(&list[at]);
  return names;
}

// The copy ends with exactly the old file's extended attributes, its ACL
// among them (system.posix_acl_access): what the folder's default ACL gave
// the copy goes, or a save would widen who may read and write the file. The
// mark of a rewrite in place is no attribute of the file's. False when the
// attributes could not be made the same.
bool MatchExtendedAttributes(int from, int to) {
  bool fromSupported, toSupported;
  const std::vector<std::string> wanted = AttributeNames(from, fromSupported);
  const std::vector<std::string> got = AttributeNames(to, toSupported);
  if (!fromSupported || !toSupported) return false;
  for (const std::string& name : got)
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() || name == kRewriteAttribute)
      if (fremovexattr(to, name.c_str()) != 0) return false;
  for (const std::string& name : wanted) {
    if (name == kRewriteAttribute) continue;
    const ssize_t size = fgetxattr(from, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(size));
    if (size > 0 && fgetxattr(from, name.c_str(), value.data(), value.size()) != size) return false;
    if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// The inherited ACL of a copy made where there was no file.
bool DropInheritedAcl(int fd) {
  return fremovexattr(fd, "system.posix_acl_access") == 0 || errno == ENODATA || errno == ENOTSUP;
}

// The entry of a rename is on the disk only once the folder is flushed; a
// file system that cannot flush folders says EINVAL. A folder that may be
// written but not read (mode -wx) cannot be opened to flush it: the rename
// stands all the same, as on such a file system.
int FlushFolder(int folder) {
  const int directory = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno == EACCES ? 0 : errno;
  int error = 0;
  if (fsync(directory) != 0 && errno != EINVAL) error = errno;
  close(directory);
  return error;
}

// In a folder that only takes new entries (chattr +a) a copy could be made
// but neither renamed nor removed.
bool AppendOnly(int folder) {
  const int directory = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  int flags = 0;
  const bool known = ioctl(directory, FS_IOC_GETFLAGS, &flags) == 0;
  close(directory);
  return known && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

enum class Outcome { Done, Refused, NoRoom };

struct Attempt {
  Outcome outcome;
  int osError = 0;
  FileOperation operation = FileOperation::Create;
};

// Writes a complete copy beside the target and renames it over the target.
// `old` is the target's status, null when there is none yet (or the name is
// a link that is replaced, not followed).
Attempt Replace(RecordFile& file, const Target& target, const struct stat* old, int original,
                std::string_view bytes, const char* routine) {
  std::string name;
  const int created = CreateTemporaryBeside(target.folder, target.base, O_RDWR, name);
  if (created < 0) {
    const int error = errno;
    if (old != nullptr && IsRefusal(error)) return {Outcome::Refused};
    if (old != nullptr && IsNoRoom(error)) return {Outcome::NoRoom, error, FileOperation::Create};
    FailOperation(file, error, FileOperation::Create, routine);
  }
  TemporaryFile leftover(target.folder, name);
  Descriptor copy(created);
  if (old != nullptr) {
    // The owner first: a change of owner clears the set-id bits of the mode;
    // the attributes before the mode, as setting an ACL sets the group bits.
    if ((old->st_uid != geteuid() || old->st_gid != getegid()) &&
        fchown(copy.fd, old->st_uid, old->st_gid) != 0)
      return {Outcome::Refused};
    if (!MatchExtendedAttributes(original, copy.fd)) return {Outcome::Refused};
    if (fchmod(copy.fd, old->st_mode & 07777) != 0) return {Outcome::Refused};
  } else if (!DropInheritedAcl(copy.fd) || fchmod(copy.fd, CreationMode()) != 0) {
    FailOperation(file, errno, FileOperation::Create, routine);
  }
  if (const int error = WriteAll(copy.fd, bytes); error != 0) {
    if (old != nullptr && IsNoRoom(error)) return {Outcome::NoRoom, error, FileOperation::Write};
    FailOperation(file, error < 0 ? 0 : error, FileOperation::Write, routine);
  }
  if (fsync(copy.fd) != 0) {
    if (old != nullptr && IsNoRoom(errno)) return {Outcome::NoRoom, errno, FileOperation::Flush};
    FailOperation(file, errno, FileOperation::Flush, routine);
  }
  FileIdentity written;
  if (!OpenFileIdentity(copy.fd, written)) FailOperation(file, errno, FileOperation::Flush, routine);
  // A close that fails after writing means the records may not have arrived.
  if (close(copy.Release()) != 0 && errno != EINTR)
    FailOperation(file, errno, FileOperation::Flush, routine, "close");
  if (renameat(target.folder, name.c_str(), target.folder, target.base.c_str()) != 0) {
    if (old != nullptr && IsRefusal(errno)) return {Outcome::Refused};
    FailOperation(file, errno, FileOperation::Replace, routine);
  }
  leftover.name.clear();
  // From the rename on, the file on disk is the one this run wrote, even if
  // flushing the folder then fails: the next x must not take it for another
  // copy's save.
  file.identity = written;
  CurrentLinkIdentity(file.name, file.link);
  if (const int error = FlushFolder(target.folder); error != 0)
    FailOperation(file, error, FileOperation::Flush, routine);
  return {Outcome::Done};
}

// The most bytes a list file may hold: a file grown beyond that since it
// was read (through another of its names) is no list to keep a copy of.
std::size_t ListLimit(const RecordFile& file) {
  return static_cast<std::size_t>(LIST_CAPACITY) * std::max<std::size_t>(file.recordSize, ITEM_RECORD_BYTES);
}

[[noreturn]] void FailTooLarge(RecordFile& file, const char* routine) {
  FailFile(file, ERROR_DISK_WRITE, routine, "read", EFBIG, "it grew beyond any list since it was read");
}

// Writes the bytes over the file's own and cuts it to their length, marked
// until done (library/rewrite_mark.h). Should that fail, the old bytes go
// back, so the file is as whole as it can be.
void RewriteInPlace(RecordFile& file, const Target& target, Descriptor& opened, std::string_view bytes,
                    const char* routine) {
  struct stat status;
  if (fstat(opened.fd, &status) != 0) FailOperation(file, errno, FileOperation::Read, routine);
  if (static_cast<std::uint64_t>(status.st_size) > ListLimit(file)) FailTooLarge(file, routine);
  std::string previous;
  if (const int error = ReadAtMost(opened.fd, ListLimit(file) + 1, previous); error != 0)
    FailOperation(file, error, FileOperation::Read, routine);
  if (previous.size() > ListLimit(file)) FailTooLarge(file, routine);
  FileIdentity before;
  const bool wasTheFileRead = OpenFileIdentity(opened.fd, before) && SameFile(before, file.identity);
  RewriteMark mark;
  if (const int error = MarkRewrite(target.folder, target.base, opened.fd, previous, bytes, mark); error != 0)
    FailFile(file, IoErrorNumber(error, FileOperation::Write), routine, "mark", error,
             "a rewrite in place could not be marked here");
  int error = WriteAll(opened.fd, bytes);
  FileOperation operation = FileOperation::Write;
  if (error == 0 && ftruncate(opened.fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && fsync(opened.fd) != 0) {
    error = errno;
    operation = FileOperation::Flush;
  }
  if (error != 0) {
    if (WriteAll(opened.fd, previous) == 0 &&
        ftruncate(opened.fd, static_cast<off_t>(previous.size())) == 0 && fsync(opened.fd) == 0) {
      // The old records are back: the mark goes, and it is still the file
      // that was read, so no one else's change.
      ClearRewriteMark(opened.fd, mark);
      if (wasTheFileRead) OpenFileIdentity(opened.fd, file.identity);
    }
    FailOperation(file, error < 0 ? 0 : error, operation, routine);
  }
  ClearRewriteMark(opened.fd, mark);
  FileIdentity written;
  if (!OpenFileIdentity(opened.fd, written)) FailOperation(file, errno, FileOperation::Flush, routine);
  if (close(opened.Release()) != 0 && errno != EINTR)
    FailOperation(file, errno, FileOperation::Flush, routine, "close");
  file.identity = written;
  CurrentLinkIdentity(file.name, file.link);
}

// Room for the bytes where the file is: the space it already takes and
// what the disk has left, so that freeing less than a whole copy's worth is
// enough to save a list that grew.
bool FitsInPlace(int fd, const struct stat& old, std::size_t size) {
  const std::int64_t allocated = static_cast<std::int64_t>(old.st_blocks) * 512;
  std::uint64_t room = static_cast<std::uint64_t>(std::max<std::int64_t>(old.st_size, allocated));
  struct statvfs disk;
  if (fstatvfs(fd, &disk) == 0) room += static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  return size <= room;
}

// Opening the old file for writing refuses what the save must not do:
// write a file that may not be written.
int OpenOldForWriting(RecordFile& file, const Target& target, const char* routine) {
  const int openFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = openat(target.folder, target.base.c_str(), O_RDWR | openFlags);
  if (fd < 0 && errno == EACCES) fd = openat(target.folder, target.base.c_str(), O_WRONLY | openFlags);
  if (fd < 0) FailOperation(file, errno, FileOperation::Create, routine);
  return fd;
}

// Every save holds the file's write lock while it runs; a second copy of
// the program waits for it, and gives up with its reason after a while. A
// reader's lock holds no save up (library/records/save_lock.h).
constexpr auto kLockWait = std::chrono::seconds(3);

void LockForSave(RecordFile& file, int fd, const char* routine) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  while (TryLockForSave(fd) == SaveLock::Busy) {
    if (std::chrono::steady_clock::now() >= deadline)
      FailFile(file, ERROR_LOCK_VIOLATION, routine, "lock", EWOULDBLOCK,
               "another copy of the program is saving it");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

SaveWay SaveWhole(RecordFile& file, std::string_view bytes, const char* routine) {
  FileSizeSignalIgnored fileSizeSignal;
  Folders place;
  const Target target = Resolve(file, place, routine);
  RemoveStaleTemporaries(target.folder, target.base);
  struct stat old;
  if (fstatat(target.folder, target.base.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) FailOperation(file, errno, FileOperation::Create, routine);
    if (target.dangling) {
      Descriptor created(openat(target.folder, target.base.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                CreationMode()));
      if (created.fd < 0) FailOperation(file, errno, FileOperation::Create, routine);
      RewriteInPlace(file, target, created, bytes, routine);
      return SaveWay::InPlace;
    }
    Replace(file, target, nullptr, -1, bytes, routine);
    return SaveWay::Replaced;
  }
  if (S_ISLNK(old.st_mode)) {
    // A link in place of the file read: the link itself gives way to the
    // new file; what it points at is not touched.
    Replace(file, target, nullptr, -1, bytes, routine);
    return SaveWay::Replaced;
  }
  if (S_ISDIR(old.st_mode)) FailOperation(file, EISDIR, FileOperation::Create, routine);
  if (!S_ISREG(old.st_mode))
    FailFile(file, ERROR_ACCESS_DENIED, routine, "create", 0, "it is not a regular file");
  Descriptor original(OpenOldForWriting(file, target, routine));
  LockForSave(file, original.fd, routine);
  // Under the lock: the file is still the one this run read, last saved or
  // was told to overwrite, or another copy saved it while this one waited.
  // A copy that replaced the file let go of the lock on the old one, which
  // no name leads to any more.
  FileIdentity locked;
  if (!OpenFileIdentity(original.fd, locked)) FailOperation(file, errno, FileOperation::Create, routine);
  struct stat named;
  const bool stillNamed = fstatat(target.folder, target.base.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                          named.st_dev == old.st_dev && named.st_ino == old.st_ino;
  if (!stillNamed || locked.device != static_cast<std::uint64_t>(old.st_dev) ||
      locked.inode != static_cast<std::uint64_t>(old.st_ino) ||
      (file.identity.known && !SameFile(locked, file.identity)))
    FailFile(file, ERROR_LOCK_VIOLATION, routine, "lock", 0, "another copy saved it while this one waited");
  if (fstat(original.fd, &old) != 0) FailOperation(file, errno, FileOperation::Create, routine);
  if (old.st_nlink == 1 && !AppendOnly(target.folder)) {
    const Attempt attempt = Replace(file, target, &old, original.fd, bytes, routine);
    if (attempt.outcome == Outcome::Done) return SaveWay::Replaced;
    if (attempt.outcome == Outcome::NoRoom && !FitsInPlace(original.fd, old, bytes.size()))
      FailOperation(file, attempt.osError, attempt.operation, routine);
  }
  RewriteInPlace(file, target, original, bytes, routine);
  return SaveWay::InPlace;
}

void CheckCanSave(RecordFile& file, const char* routine) {
  Folders place;
  const Target target = Resolve(file, place, routine);
  struct stat old;
  if (fstatat(target.folder, target.base.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) FailOperation(file, errno, FileOperation::Create, routine);
    return;  // the save makes it
  }
  if (S_ISLNK(old.st_mode)) return;  // the save replaces the link
  if (S_ISDIR(old.st_mode)) FailOperation(file, EISDIR, FileOperation::Create, routine);
  if (!S_ISREG(old.st_mode))
    FailFile(file, ERROR_ACCESS_DENIED, routine, "create", 0, "it is not a regular file");
  const Descriptor opened(OpenOldForWriting(file, target, routine));
}

bool IsTemporaryName(std::string_view entry, std::string_view fileName) {
  if (entry.size() != fileName.size() + 8 || entry[0] != '.' ||
      entry.substr(1, fileName.size()) != fileName || entry[fileName.size() + 1] != '.')
    return false;
  for (const char c : entry.substr(fileName.size() + 2))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void RemoveStaleTemporaries(int folder, std::string_view fileName) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* directory = fdopendir(listing);
  if (directory == nullptr) {
    close(listing);
    return;
  }
  const std::time_t aMinuteAgo = std::time(nullptr) - 60;
  while (const dirent* entry = readdir(directory)) {
    if (!IsTemporaryName(entry->d_name, fileName)) continue;
    struct stat status;
    if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Only this user's own leftovers: in a shared folder another user's
    // file of that name is theirs to keep.
    if (S_ISREG(status.st_mode) && status.st_mtim.tv_sec < aMinuteAgo && status.st_uid == geteuid())
      unlinkat(dirfd(directory), entry->d_name, 0);
  }
  closedir(directory);
}
