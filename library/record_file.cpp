/*
 * Opens, reads and closes library files through plain descriptors, and records what each file
 * looked like so that a later check can tell whether it changed. A load goes BindFile,
 * OpenExisting, AtEndOfFile, ReadListBytes, CloseFile, all sharing the one RecordFile. Failures
 * there go through FailFile, which releases the descriptor and throws. The identity helpers
 * instead return false, and leave the decision to the caller.
 */
#include "library/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "library/file_failure.h"
#include "library/io_errors.h"
#include "library/records/bounded_read.h"
#include "library/records/link_walk.h"
#include "library/records/save_lock.h"

namespace {

FileIdentity IdentityOf(const struct stat& status) {
  FileIdentity identity;
  identity.known = true;
  identity.device = status.st_dev;
  identity.inode = status.st_ino;
  identity.size = status.st_size;
  identity.modifiedSeconds = status.st_mtim.tv_sec;
  identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
  identity.owner = status.st_uid;
  return identity;
}

// A save holds the file's write lock (library/records/save_lock.h); a load
// waits for it, a while, so that it never reads a rewrite in place half done.
// A lock that stays held past that does not stop the load: the mark of a
// rewrite tells.
constexpr auto kLoadWait = std::chrono::seconds(3);

}  // namespace

// Overwrites the descriptor without closing it, so an open one must be closed first. The identity,
// link and readOnly fields are left alone: they must outlive CloseFile for the check before a
// save.
void BindFile(RecordFile& file, const char* name, std::size_t recordSize) {
  file.name = name;
  file.recordSize = recordSize;
  file.descriptor = -1;
}

void FailFile(RecordFile& file, int number, const char* routine, const char* what, int osError,
              const char* reason) {
  // Copied before BindFile clears the name. The location joins three parts, and the load advice
  // looks for its ending, such as ":rewrite".
  const std::string name = file.name ? file.name : "file";
  if (file.descriptor >= 0) close(file.descriptor);
  BindFile(file, nullptr, 0);
  throw FileFailure{number, std::string(routine) + ":" + name + ":" + what, name, osError, reason};
}

void FailOperation(RecordFile& file, int osError, FileOperation operation, const char* routine,
                   const char* what) {
  FailFile(file, IoErrorNumber(osError, operation), routine, what ? what : FileOperationName(operation),
           osError, FailureReason(osError, operation).c_str());
}

void OpenExisting(RecordFile& file, const char* routine) {
  // Reset on failure, since CurrentLinkIdentity may already have filled part of it and an earlier
  // load may have left its own.
  if (!CurrentLinkIdentity(file.name, file.link)) file.link = LinkIdentity{};
  // Through every link as the kernel's rule for shared folders has it, to
  // a regular file: a device, FIFO or socket in the file's place (or a link
  // to one) is no list, and opening it could wait or act on the device.
  WalkedName walked;
  bool refused = false;
  if (const int error = WalkLinks(file.name, walked, refused); error != 0) {
    if (refused)
      FailFile(file, IoErrorNumber(EACCES, FileOperation::Open), routine, "open", EACCES, kRefusedLinkReason);
    FailOperation(file, error, FileOperation::Open, routine);
  }
  struct stat status;
  const bool there = fstatat(walked.folder, walked.base.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  // Kept at once, as the close below may change errno.
  const int missing = errno;
  if (!there || !S_ISREG(status.st_mode)) {
    close(walked.folder);
    if (!there) FailOperation(file, missing, FileOperation::Open, routine);
    if (S_ISDIR(status.st_mode)) FailOperation(file, EISDIR, FileOperation::Open, routine);
    FailFile(file, IoErrorNumber(ESPIPE, FileOperation::Open), routine, "open", ESPIPE,
             "it is not a regular file");
  }
  // The walk has already followed the links, so one found here was put in since and must not be
  // followed. O_NONBLOCK keeps a FIFO swapped in after the check from holding up the open.
  const int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  int descriptor;
  do descriptor = openat(walked.folder, walked.base.c_str(), O_RDWR | flags);
  while (descriptor < 0 && errno == EINTR);
  file.readOnly = false;
  // A file that refuses writing is still loaded, read-only; other errors, such as ENOENT, are not
  // retried.
  if (descriptor < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
    do descriptor = openat(walked.folder, walked.base.c_str(), O_RDONLY | flags);
    while (descriptor < 0 && errno == EINTR);
    file.readOnly = descriptor >= 0;
  }
  const int openError = errno;
  close(walked.folder);
  if (descriptor < 0) FailOperation(file, openError, FileOperation::Open, routine);
  // Stored before the next check, so that FailFile closes it if anything below fails.
  file.descriptor = descriptor;
  if (fstat(descriptor, &status) != 0) FailOperation(file, errno, FileOperation::Open, routine);
  if (!S_ISREG(status.st_mode))  // swapped since the look above
    FailFile(file, IoErrorNumber(ESPIPE, FileOperation::Open), routine, "open", ESPIPE,
             "it is not a regular file");
  WaitForSaves(descriptor, kLoadWait);
  // Asked again after the wait: a save that finished meanwhile may have changed size and time, and
  // the older values would make the file look changed later.
  if (fstat(descriptor, &status) != 0) FailOperation(file, errno, FileOperation::Open, routine);
  file.identity = IdentityOf(status);
}

bool AtEndOfFile(RecordFile& file, const char* routine) {
  const off_t position = lseek(file.descriptor, 0, SEEK_CUR);
  if (position < 0) FailOperation(file, errno, FileOperation::EndTest, routine);
  struct stat status;
  if (fstat(file.descriptor, &status) != 0) FailOperation(file, errno, FileOperation::EndTest, routine);
  // An empty file is at its end at once (0 >= 0), so LoadList reads nothing from it.
  return position >= status.st_size;
}

void ReadListBytes(RecordFile& file, std::size_t most, std::string& bytes, const char* routine) {
  if (const int error = ReadAtMost(file.descriptor, most, bytes); error != 0)
    FailOperation(file, error, FileOperation::Read, routine);
}

void CloseFile(RecordFile& file, const char* routine) {
  const int descriptor = file.descriptor;
  // Cleared first, or FailFile would close the same number a second time.
  file.descriptor = -1;
  // Linux releases the descriptor even when close is interrupted.
  if (close(descriptor) != 0 && errno != EINTR) FailOperation(file, errno, FileOperation::Close, routine);
  BindFile(file, nullptr, 0);
}

bool CurrentIdentity(const char* name, FileIdentity& identity) {
  WalkedName walked;
  bool refused = false;
  if (WalkLinks(name, walked, refused) != 0) return false;
  struct stat status;
  const bool there = fstatat(walked.folder, walked.base.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  close(walked.folder);
  if (!there) return false;
  identity = IdentityOf(status);
  return true;
}

bool LeadsThroughARefusedLink(const char* name) {
  WalkedName walked;
  bool refused = false;
  // The walk leaves a folder open only when it succeeds, so only then is there one to close.
  if (WalkLinks(name, walked, refused) == 0) close(walked.folder);
  return refused;
}

bool CurrentLinkIdentity(const char* name, LinkIdentity& link) {
  struct stat status;
  if (lstat(name, &status) != 0) return false;
  link = LinkIdentity{};
  link.known = true;
  link.isLink = S_ISLNK(status.st_mode);
  link.device = status.st_dev;
  link.inode = status.st_ino;
  if (link.isLink) {
    char target[4096];
    const ssize_t length = readlink(name, target, sizeof target);
    // readlink cuts a long target without saying so: a length of 4095 is whole, while 4096 may be
    // cut and is refused.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) return false;
    link.target.assign(target, static_cast<std::size_t>(length));
  }
  return true;
}

bool SameLink(const LinkIdentity& a, const LinkIdentity& b) {
  // Unlike SameFile, two unknown links are not the same. The target is compared too, as a link
  // made anew can get the old inode number.
  return a.known && b.known && a.isLink == b.isLink && a.device == b.device && a.inode == b.inode &&
         a.target == b.target;
}

// Asks the descriptor, not the name, so the answer is for the open file even if its name now leads
// elsewhere.
bool OpenFileIdentity(int descriptor, FileIdentity& identity) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return false;
  identity = IdentityOf(status);
  return true;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  // The owner is left out; HowChanged compares it separately. A rewrite in place to the same
  // length keeps device, inode and size, so only the time shows it.
  return a.known == b.known && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedSeconds == b.modifiedSeconds && a.modifiedNanoseconds == b.modifiedNanoseconds;
}
