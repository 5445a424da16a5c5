#include "library/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "library/file_failure.h"
#include "library/io_errors.h"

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
  int Release() {
    const int released = fd;
    fd = -1;
    return released;
  }
};

// Removes the temporary file unless it was put in place.
struct TemporaryFile {
  std::string path;
  explicit TemporaryFile(std::string name) : path(std::move(name)) {}
  ~TemporaryFile() {
    if (!path.empty()) unlink(path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
};

// What a save writes to: the file the name leads to, a symbolic link
// followed, and the folder it is in.
struct Target {
  std::string path;
  std::string folder;
  std::string base;
  bool dangling = false;  // a link to nothing: written through, which makes its target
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

Target Resolve(RecordFile& file, const char* routine) {
  Target target;
  target.path = file.name;
  struct stat link;
  if (lstat(file.name, &link) != 0) {
    if (errno != ENOENT) FailOperation(file, errno, FileOperation::Create, routine);
  } else if (S_ISLNK(link.st_mode)) {
    if (char* real = realpath(file.name, nullptr)) {
      target.path = real;
      std::free(real);
    } else if (errno == ENOENT) {
      target.dangling = true;
    } else {
      FailOperation(file, errno, FileOperation::Create, routine);
    }
  }
  const std::size_t slash = target.path.rfind('/');
  target.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.path.substr(0, slash);
  target.base = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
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

bool ReadAll(int fd, std::size_t size, std::string& bytes) {
  bytes.assign(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, bytes.data() + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Extended attributes hold the ACLs too (system.posix_acl_access). False
// when one of them could not be carried over.
bool CopyExtendedAttributes(int from, int to) {
  const ssize_t listSize = flistxattr(from, nullptr, 0);
  if (listSize < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<std::size_t>(listSize));
  if (listSize > 0 && flistxattr(from, names.data(), names.size()) != listSize) return false;
  for (std::size_t at = 0; at < names.size(); at += std::char_traits<char>::length(&names[at]) + 1) {
    const char* name = &names[at];
    const ssize_t valueSize = fgetxattr(from, name, nullptr, 0);
    if (valueSize < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(valueSize));
    if (valueSize > 0 && fgetxattr(from, name, value.data(), value.size()) != valueSize) return false;
    if (fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// The entry of a rename is on the disk only once the folder is flushed; a
// file system that cannot flush folders says EINVAL. A folder that may be
// written but not read (mode -wx) cannot be opened to flush it: the rename
// stands all the same, as on such a file system.
int FlushFolder(const std::string& folder) {
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno == EACCES ? 0 : errno;
  int error = 0;
  if (fsync(directory) != 0 && errno != EINVAL) error = errno;
  close(directory);
  return error;
}

enum class Outcome { Done, Refused, NoRoom };

struct Attempt {
  Outcome outcome;
  int osError = 0;
  FileOperation operation = FileOperation::Create;
};

// Writes a complete copy beside the target and renames it over the target.
// `old` is the target's status, null when there is none yet.
Attempt Replace(RecordFile& file, const Target& target, const struct stat* old, int original,
                std::string_view bytes, const char* routine) {
  TemporaryFile leftover(target.folder + "/." + target.base + ".XXXXXX");
  Descriptor copy(mkostemp(leftover.path.data(), O_CLOEXEC));
  if (copy.fd < 0) {
    const int error = errno;
    leftover.path.clear();
    if (old != nullptr && IsRefusal(error)) return {Outcome::Refused};
    if (old != nullptr && IsNoRoom(error)) return {Outcome::NoRoom, error, FileOperation::Create};
    FailOperation(file, error, FileOperation::Create, routine);
  }
  if (old != nullptr) {
    // The owner first: a change of owner clears the set-id bits of the mode.
    if ((old->st_uid != geteuid() || old->st_gid != getegid()) &&
        fchown(copy.fd, old->st_uid, old->st_gid) != 0)
      return {Outcome::Refused};
    if (fchmod(copy.fd, old->st_mode & 07777) != 0) return {Outcome::Refused};
    if (!CopyExtendedAttributes(original, copy.fd)) return {Outcome::Refused};
  } else if (fchmod(copy.fd, CreationMode()) != 0) {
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
  if (rename(leftover.path.c_str(), target.path.c_str()) != 0) {
    if (old != nullptr && IsRefusal(errno)) return {Outcome::Refused};
    FailOperation(file, errno, FileOperation::Replace, routine);
  }
  leftover.path.clear();
  // From the rename on, the file on disk is the one this run wrote, even if
  // flushing the folder then fails: the next x must not take it for another
  // copy's save.
  file.identity = written;
  if (const int error = FlushFolder(target.folder); error != 0)
    FailOperation(file, error, FileOperation::Flush, routine);
  return {Outcome::Done};
}

// Writes the bytes over the file's own and cuts it to their length. Should
// that fail, the old bytes go back, so the file is as whole as it can be.
void RewriteInPlace(RecordFile& file, Descriptor& target, std::int64_t oldSize, std::string_view bytes,
                    const char* routine) {
  std::string previous;
  const bool canRestore = ReadAll(target.fd, static_cast<std::size_t>(oldSize), previous);
  FileIdentity before;
  const bool wasTheFileRead = OpenFileIdentity(target.fd, before) && SameFile(before, file.identity);
  int error = WriteAll(target.fd, bytes);
  FileOperation operation = FileOperation::Write;
  if (error == 0 && ftruncate(target.fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && fsync(target.fd) != 0) {
    error = errno;
    operation = FileOperation::Flush;
  }
  if (error != 0) {
    if (canRestore && WriteAll(target.fd, previous) == 0 &&
        ftruncate(target.fd, static_cast<off_t>(previous.size())) == 0 && fsync(target.fd) == 0 &&
        wasTheFileRead)
      OpenFileIdentity(target.fd, file.identity);  // the same records, so no one else's change
    FailOperation(file, error < 0 ? 0 : error, operation, routine);
  }
  FileIdentity written;
  if (!OpenFileIdentity(target.fd, written)) FailOperation(file, errno, FileOperation::Flush, routine);
  if (close(target.Release()) != 0 && errno != EINTR)
    FailOperation(file, errno, FileOperation::Flush, routine, "close");
  file.identity = written;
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

}  // namespace

SaveWay SaveWhole(RecordFile& file, std::string_view bytes, const char* routine) {
  const Target target = Resolve(file, routine);
  RemoveStaleTemporaries(target.folder.c_str(), target.base);
  const int openFlags = O_CLOEXEC | O_NOCTTY;
  struct stat old;
  if (stat(target.path.c_str(), &old) != 0) {
    if (errno != ENOENT) FailOperation(file, errno, FileOperation::Create, routine);
    if (target.dangling) {
      Descriptor created(open(target.path.c_str(), O_RDWR | O_CREAT | openFlags, CreationMode()));
      if (created.fd < 0) FailOperation(file, errno, FileOperation::Create, routine);
      RewriteInPlace(file, created, 0, bytes, routine);
      return SaveWay::InPlace;
    }
    Replace(file, target, nullptr, -1, bytes, routine);
    return SaveWay::Replaced;
  }
  if (S_ISDIR(old.st_mode)) FailOperation(file, EISDIR, FileOperation::Create, routine);
  if (!S_ISREG(old.st_mode))
    FailFile(file, ERROR_ACCESS_DENIED, routine, "create", 0, "it is not a regular file");
  // Opening the old file for writing refuses what the save must not do:
  // write a file that may not be written.
  Descriptor original(open(target.path.c_str(), O_RDWR | openFlags));
  if (original.fd < 0 && errno == EACCES) original.fd = open(target.path.c_str(), O_WRONLY | openFlags);
  if (original.fd < 0) FailOperation(file, errno, FileOperation::Create, routine);
  if (old.st_nlink == 1) {
    const Attempt attempt = Replace(file, target, &old, original.fd, bytes, routine);
    if (attempt.outcome == Outcome::Done) return SaveWay::Replaced;
    if (attempt.outcome == Outcome::NoRoom && !FitsInPlace(original.fd, old, bytes.size()))
      FailOperation(file, attempt.osError, attempt.operation, routine);
  }
  RewriteInPlace(file, original, old.st_size, bytes, routine);
  return SaveWay::InPlace;
}

bool IsTemporaryName(std::string_view entry, std::string_view fileName) {
  if (entry.size() != fileName.size() + 8 || entry[0] != '.' ||
      entry.substr(1, fileName.size()) != fileName || entry[fileName.size() + 1] != '.')
    return false;
  for (const char c : entry.substr(fileName.size() + 2))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void RemoveStaleTemporaries(const char* folder, std::string_view fileName) {
  DIR* directory = opendir(folder);
  if (directory == nullptr) return;
  const std::time_t aMinuteAgo = std::time(nullptr) - 60;
  while (const dirent* entry = readdir(directory)) {
    if (!IsTemporaryName(entry->d_name, fileName)) continue;
    struct stat status;
    if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(status.st_mode) && status.st_mtim.tv_sec < aMinuteAgo)
      unlinkat(dirfd(directory), entry->d_name, 0);
  }
  closedir(directory);
}
