#include "library/io_errors.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

// The error table. A user sees only the number, so failures that mean the
// same thing to them share one:
//
//   errno                                   number
//   ENOENT                                  2   file not found
//   ENOTDIR ENAMETOOLONG ELOOP              3   path not found
//   EMFILE ENFILE                           4   too many open files
//   EACCES EPERM EROFS EISDIR ETXTBSY EBUSY 5   access denied
//   EBADF                                   6   invalid file handle
//   ENOMEM                                  8   not enough memory
//   EINVAL                                  12  invalid file access
//   EXDEV                                   17  not the same device
//   ENOSPC EDQUOT EFBIG                     101 disk write error (disk full)
//   0 (short read)                          100 disk read error
//   0 (short write)                         101 disk write error
//   EIO or anything else: 100 while reading, 101 while creating, writing,
//   flushing or replacing, 162 (device failure) while opening, testing for
//   the end or closing.
int IoErrorNumber(int osError, FileOperation operation) {
  switch (osError) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_ACCESS;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_WRITE;
    default: break;
  }
  switch (operation) {
    case FileOperation::Read: return ERROR_DISK_READ;
    case FileOperation::Create:
    case FileOperation::Write:
    case FileOperation::Flush:
    case FileOperation::Replace: return ERROR_DISK_WRITE;
    case FileOperation::Open:
    case FileOperation::EndTest:
    case FileOperation::Close: break;
  }
  return ERROR_DEVICE_FAILURE;
}

const char* FileOperationName(FileOperation operation) {
  switch (operation) {
    case FileOperation::Open: return "open";
    case FileOperation::EndTest: return "eof";
    case FileOperation::Read: return "read";
    case FileOperation::Close: return "close";
    case FileOperation::Create: return "create";
    case FileOperation::Write: return "write";
    case FileOperation::Flush: return "flush";
    case FileOperation::Replace: return "rename";
  }
  return "file";
}

std::string SystemReason(int osError) {
  static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (english == locale_t{}) return std::strerror(osError);
  return strerror_l(osError, english);
}

std::string FailureReason(int osError, FileOperation operation) {
  if (osError == ESPIPE) return "it is not a regular file";
  if (osError != 0) return SystemReason(osError);
  if (operation == FileOperation::Read) return "the file ends part way through a record";
  return "the disk took only part of a record";
}
