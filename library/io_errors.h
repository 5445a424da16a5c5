#pragma once

#include <string>

#include "screen/console/runtime_error.h"

// What the program was doing with a library file when the system refused:
// the same system error means a different report for a read than for a write.
enum class FileOperation {
  Open,     // opening an existing file to load it
  EndTest,  // asking for the position and length
  Read,     // reading one record
  Close,    // closing after reading or writing
  Create,   // making the file that will replace a library file
  Write,    // writing one record
  Flush,    // forcing the written records to the disk
  Replace,  // putting the new file in place of the old one
};

// Numbers beyond those of runtime_error.h that a file operation can report.
inline constexpr int ERROR_INVALID_HANDLE = 6;
inline constexpr int ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr int ERROR_INVALID_ACCESS = 12;
inline constexpr int ERROR_NOT_SAME_DEVICE = 17;
inline constexpr int ERROR_LOCK_VIOLATION = 33;
inline constexpr int ERROR_DEVICE_FAILURE = 162;

// The runtime error number for a failed file operation; osError is the
// system's errno, or 0 for a read or write that moved fewer bytes than a record.
int IoErrorNumber(int osError, FileOperation operation);

const char* FileOperationName(FileOperation operation);

// The system's own words for an errno, in English whatever the locale, since
// the console shows code page 437 and the words must read the same there.
std::string SystemReason(int osError);

// The words for a failure: the system's, or ours where the program itself
// found the fault (osError 0: a short read or write).
std::string FailureReason(int osError, FileOperation operation);
