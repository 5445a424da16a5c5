#pragma once

#include <cstddef>

// A library file object: bound to a name and a record size, open only while
// one list is read or written.
struct RecordFile {
  const char* name = nullptr;
  std::size_t recordSize = 0;
  int descriptor = -1;
};
