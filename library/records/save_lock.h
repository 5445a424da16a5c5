#pragma once

#include <chrono>

// A save holds a write lock on the library file while it runs (an open file
// description's fcntl lock on the whole file). Only a user who may write the
// file can hold such a lock, so a user who may only read it can neither hold
// up a load nor stop a save: a load waits only for a write lock, and a save
// that finds a read lock in its way goes on without one.

// Waits, at most `longest`, while a save holds the file open at
// `descriptor`; true when none does (any more).
bool WaitForSaves(int descriptor, std::chrono::milliseconds longest);

enum class SaveLock {
  Held,      // this save holds the write lock
  Unlocked,  // no lock to be had from a reader's read lock, or a file system without locks: saved without
  Busy,      // another save holds it
};

// One attempt at the write lock on the file open for writing at `descriptor`.
SaveLock TryLockForSave(int descriptor);
