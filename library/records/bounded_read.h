#pragma once

#include <cstddef>
#include <string>

// Reads from the descriptor's start until its end or `most` bytes, whichever
// comes first, so that no file, however large, is held whole in memory.
// 0 on success, the errno otherwise; `bytes` holds what was read.
int ReadAtMost(int descriptor, std::size_t most, std::string& bytes);
