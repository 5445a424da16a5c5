#include "library/io_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The failures no test can easily bring about for real (a bad path, a quota,
// an I/O error of the device) checked on the table itself.
TEST(IoErrorNumber, MapsSystemErrorsToTheReportedNumbers) {
  struct Case {
    int osError;
    FileOperation operation;
    int number;
  };
  const Case cases[] = {
      {ENOENT, FileOperation::Open, 2},
      {ENOTDIR, FileOperation::Open, 3},
      {ENAMETOOLONG, FileOperation::Create, 3},
      {ELOOP, FileOperation::Open, 3},
      {EMFILE, FileOperation::Open, 4},
      {ENFILE, FileOperation::Create, 4},
      {EACCES, FileOperation::Open, 5},
      {EPERM, FileOperation::Replace, 5},
      {EROFS, FileOperation::Create, 5},
      {EISDIR, FileOperation::Open, 5},
      {0, FileOperation::Read, 100},
      {0, FileOperation::Write, 101},
      {ENOSPC, FileOperation::Write, 101},
      {EDQUOT, FileOperation::Flush, 101},
      {EFBIG, FileOperation::Write, 101},
      {EIO, FileOperation::Read, 100},
      {EIO, FileOperation::Write, 101},
      {EIO, FileOperation::Flush, 101},
      {EIO, FileOperation::Close, 162},
      {EIO, FileOperation::Open, 162},
      {EXDEV, FileOperation::Replace, 17},
      {EBADF, FileOperation::Close, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IoErrorNumber(c.osError, c.operation), c.number)
        << "errno " << c.osError << " during " << FileOperationName(c.operation);
}

}  // namespace
