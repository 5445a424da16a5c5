#include "library/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "library/file_failure.h"
#include "library/io_errors.h"
#include "library/records/bounded_read.h"

namespace {

FileIdentity IdentityOf(const struct stat& status) {
  FileIdentity identity;
  identity.known = true;
  identity.device = status.st_dev;
  identity.inode = status.st_ino;
  identity.size = status.st_size;
  identity.modifiedSeconds = status.st_mtim.tv_sec;
  identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
  return identity;
}

}  // namespace

void BindFile(RecordFile& file, const char* name, std::size_t recordSize) {
  file.name = name;
  file.recordSize = recordSize;
  file.descriptor = -1;
}

void FailFile(RecordFile& file, int number, const char* routine, const char* what, int osError,
              const char* reason) {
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
  int descriptor;
  do descriptor = open(file.name, O_RDWR | O_CLOEXEC | O_NOCTTY);
  while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) FailOperation(file, errno, FileOperation::Open, routine);
  file.descriptor = descriptor;
  struct stat status;
  if (fstat(descriptor, &status) != 0) FailOperation(file, errno, FileOperation::Open, routine);
  file.identity = IdentityOf(status);
}

bool AtEndOfFile(RecordFile& file, const char* routine) {
  const off_t position = lseek(file.descriptor, 0, SEEK_CUR);
  if (position < 0) FailOperation(file, errno, FileOperation::EndTest, routine);
  struct stat status;
  if (fstat(file.descriptor, &status) != 0) FailOperation(file, errno, FileOperation::EndTest, routine);
  return position >= status.st_size;
}

void ReadListBytes(RecordFile& file, std::size_t most, std::string& bytes, const char* routine) {
  if (const int error = ReadAtMost(file.descriptor, most, bytes); error != 0)
    FailOperation(file, error, FileOperation::Read, routine);
}

void CloseFile(RecordFile& file, const char* routine) {
  const int descriptor = file.descriptor;
  file.descriptor = -1;
  // Linux releases the descriptor even when close is interrupted.
  if (close(descriptor) != 0 && errno != EINTR) FailOperation(file, errno, FileOperation::Close, routine);
  BindFile(file, nullptr, 0);
}

bool CurrentIdentity(const char* name, FileIdentity& identity) {
  struct stat status;
  if (stat(name, &status) != 0) return false;
  identity = IdentityOf(status);
  return true;
}

bool OpenFileIdentity(int descriptor, FileIdentity& identity) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return false;
  identity = IdentityOf(status);
  return true;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.known == b.known && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedSeconds == b.modifiedSeconds && a.modifiedNanoseconds == b.modifiedNanoseconds;
}
