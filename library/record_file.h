#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "library/io_errors.h"

// Which file a library file was when it was read or last saved, so that a
// save can tell whether someone else changed it in between.
struct FileIdentity {
  bool known = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::uint32_t owner = 0;  // not compared: a change of owner alone is no new content
};

// What the file's name was when it was read: a symbolic link (which one, and
// what it said) or the file itself. A save follows only a link that was
// there then and is still the same link.
struct LinkIdentity {
  bool known = false;
  bool isLink = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string target;
};

// A library file object: bound to a name and a record size, open only while
// one list is read or written. The identity outlives each binding.
struct RecordFile {
  const char* name = nullptr;
  std::size_t recordSize = 0;
  int descriptor = -1;
  FileIdentity identity{};
  LinkIdentity link{};
  bool readOnly = false;  // loaded from a file this run may read but not write
  // The shipped library's file: browsed and edited, never written, even by
  // one who could (root); a save is refused with the way to a copy.
  bool shipped = false;
};

// Every operation below either succeeds or throws FileFailure
// (library/file_failure.h) with the runtime error of the error table
// (library/io_errors.h), at a location naming the routine, the file and the
// operation. A failing operation closes the file first.

void BindFile(RecordFile& file, const char* name, std::size_t recordSize);

// Loading: open the existing file for reading and writing, or for reading
// alone where it may not be written (a save then fails with its reason and
// keeps the edits). Records the file's identity and that of its name.
void OpenExisting(RecordFile& file, const char* routine);
bool AtEndOfFile(RecordFile& file, const char* routine);
// Reads the file from its start, `most` bytes at the most; what the bytes
// hold is for the caller to judge (library/records/record_list.h).
void ReadListBytes(RecordFile& file, std::size_t most, std::string& bytes, const char* routine);
void CloseFile(RecordFile& file, const char* routine);

// The identity of what the name leads to now (through its links, followed
// only as a load follows them); false when nothing is there or a link on the
// way is refused.
bool CurrentIdentity(const char* name, FileIdentity& identity);
// True when a link on the way from `name` is another user's in a shared
// folder, which neither a load nor a save follows.
bool LeadsThroughARefusedLink(const char* name);
bool OpenFileIdentity(int descriptor, FileIdentity& identity);
bool SameFile(const FileIdentity& a, const FileIdentity& b);
// What `name` is now: a link (and what it says) or not; false when nothing is there.
bool CurrentLinkIdentity(const char* name, LinkIdentity& link);
bool SameLink(const LinkIdentity& a, const LinkIdentity& b);

// Releases the file and throws FileFailure.
[[noreturn]] void FailFile(RecordFile& file, int number, const char* routine, const char* what, int osError,
                           const char* reason);
// The same for a failed operation: its error number and reason from the
// errno, the location naming the operation (or `what`).
[[noreturn]] void FailOperation(RecordFile& file, int osError, FileOperation operation, const char* routine,
                                const char* what = nullptr);
