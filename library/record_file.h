#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A library file object: bound to a name and a record size, open only while
// one list is read or written. While a list is saved the records go to a
// temporary file beside it, which replaces the library file only when it is
// complete.
struct RecordFile {
  const char* name = nullptr;
  std::size_t recordSize = 0;
  int descriptor = -1;
  std::array<char, 32> temporaryName{};
};

// Every operation below either succeeds or ends the run with the runtime
// error of the error table (library/io_errors.h), at a location naming the
// routine, the file and the operation. A failing operation closes the file
// and removes a temporary one first.

void BindFile(RecordFile& file, const char* name, std::size_t recordSize);

// Loading: open the existing file for reading and writing, as a file that
// may not be written must not be loaded either.
void OpenExisting(RecordFile& file, const char* routine);
bool AtEndOfFile(RecordFile& file, const char* routine);
// Reads one record of recordSize bytes; fewer bytes is a disk read error.
void ReadRecord(RecordFile& file, std::uint8_t* record, const char* routine);
void CloseFile(RecordFile& file, const char* routine);

// Saving: the temporary file gets the old file's permissions; the old file
// must be one that could be written, as it would be if it were emptied in
// place.
void BeginReplacing(RecordFile& file, const char* routine);
void WriteRecord(RecordFile& file, const std::uint8_t* record, const char* routine);
// Flushes the temporary file to the disk, renames it over the library file
// and flushes the directory, so a crash leaves the old file or the new one.
void FinishReplacing(RecordFile& file, const char* routine);

// Ends the run with the given error after releasing the file.
[[noreturn]] void FailFile(RecordFile& file, int number, const char* routine, const char* what);
