#include "library/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "library/io_errors.h"

namespace {

[[noreturn]] void Fail(RecordFile& file, int osError, FileOperation operation, const char* routine) {
  FailFile(file, IoErrorNumber(osError, operation), routine, FileOperationName(operation));
}

bool HasTemporary(const RecordFile& file) { return file.temporaryName[0] != '\0'; }

// The mode a newly created file gets, as the old library file is missing.
mode_t CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The directory entry of a rename is on the disk only once the directory is
// flushed; a file system that cannot flush directories says EINVAL.
int FlushCurrentDirectory() {
  const int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno;
  int error = 0;
  if (fsync(directory) != 0 && errno != EINVAL) error = errno;
  close(directory);
  return error;
}

}  // namespace

void BindFile(RecordFile& file, const char* name, std::size_t recordSize) {
  file.name = name;
  file.recordSize = recordSize;
  file.descriptor = -1;
  file.temporaryName[0] = '\0';
}

void FailFile(RecordFile& file, int number, const char* routine, const char* what) {
  char location[80];
  std::snprintf(location, sizeof location, "%s:%s:%s", routine, file.name ? file.name : "file", what);
  if (file.descriptor >= 0) close(file.descriptor);
  if (HasTemporary(file)) unlink(file.temporaryName.data());
  BindFile(file, nullptr, 0);
  RuntimeError(number, location);
}

void OpenExisting(RecordFile& file, const char* routine) {
  int descriptor;
  do descriptor = open(file.name, O_RDWR | O_CLOEXEC | O_NOCTTY);
  while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) Fail(file, errno, FileOperation::Open, routine);
  file.descriptor = descriptor;
}

bool AtEndOfFile(RecordFile& file, const char* routine) {
  const off_t position = lseek(file.descriptor, 0, SEEK_CUR);
  if (position < 0) Fail(file, errno, FileOperation::EndTest, routine);
  struct stat status;
  if (fstat(file.descriptor, &status) != 0) Fail(file, errno, FileOperation::EndTest, routine);
  return position >= status.st_size;
}

void ReadRecord(RecordFile& file, std::uint8_t* record, const char* routine) {
  std::size_t got = 0;
  while (got < file.recordSize) {
    const ssize_t n = read(file.descriptor, record + got, file.recordSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(file, errno, FileOperation::Read, routine);
    if (n == 0) Fail(file, 0, FileOperation::Read, routine);
    got += static_cast<std::size_t>(n);
  }
}

void CloseFile(RecordFile& file, const char* routine) {
  const int descriptor = file.descriptor;
  file.descriptor = -1;
  // Linux releases the descriptor even when close is interrupted.
  if (close(descriptor) != 0 && errno != EINTR) Fail(file, errno, FileOperation::Close, routine);
  BindFile(file, nullptr, 0);
}

void BeginReplacing(RecordFile& file, const char* routine) {
  // Opening the old file for writing, without emptying it, refuses what
  // emptying it would refuse: a read-only file, a directory.
  mode_t mode = CreationMode();
  struct stat old {};
  bool haveOld = false;
  const int probe = open(file.name, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (probe >= 0) {
    haveOld = fstat(probe, &old) == 0;
    const int error = errno;
    close(probe);
    if (!haveOld) Fail(file, error, FileOperation::Create, routine);
    if (!S_ISREG(old.st_mode)) Fail(file, EACCES, FileOperation::Create, routine);
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    Fail(file, errno, FileOperation::Create, routine);
  }

  std::snprintf(file.temporaryName.data(), file.temporaryName.size(), ".%s.XXXXXX", file.name);
  const int descriptor = mkostemp(file.temporaryName.data(), O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    file.temporaryName[0] = '\0';
    Fail(file, error, FileOperation::Create, routine);
  }
  file.descriptor = descriptor;
  if (fchmod(descriptor, mode) != 0) Fail(file, errno, FileOperation::Create, routine);
  // Keeping the owner needs privilege; without it the new file is the
  // saver's, which is no failure.
  if (haveOld && (old.st_uid != geteuid() || old.st_gid != getegid())) {
    if (fchown(descriptor, old.st_uid, old.st_gid) != 0) errno = 0;
  }
}

void WriteRecord(RecordFile& file, const std::uint8_t* record, const char* routine) {
  std::size_t put = 0;
  while (put < file.recordSize) {
    const ssize_t n = write(file.descriptor, record + put, file.recordSize - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(file, errno, FileOperation::Write, routine);
    if (n == 0) Fail(file, 0, FileOperation::Write, routine);
    put += static_cast<std::size_t>(n);
  }
}

void FinishReplacing(RecordFile& file, const char* routine) {
  if (fsync(file.descriptor) != 0) Fail(file, errno, FileOperation::Flush, routine);
  const int descriptor = file.descriptor;
  file.descriptor = -1;
  // A close that fails after writing means the records may not have arrived.
  if (close(descriptor) != 0 && errno != EINTR)
    FailFile(file, IoErrorNumber(errno, FileOperation::Flush), routine, "close");
  if (rename(file.temporaryName.data(), file.name) != 0) Fail(file, errno, FileOperation::Replace, routine);
  file.temporaryName[0] = '\0';
  if (const int error = FlushCurrentDirectory(); error != 0) Fail(file, error, FileOperation::Flush, routine);
  BindFile(file, nullptr, 0);
}
