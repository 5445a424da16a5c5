#pragma once

#include <string>

// Where a library file's name leads, each symbolic link on the way followed
// only as the kernel's rule for shared folders (fs.protected_symlinks) would
// follow it, whether or not this system has the rule on: a link in a sticky,
// world-writable folder is followed only when it belongs to the folder's
// owner or to this user. Every step is taken from the folder the step before
// opened, so a folder swapped meanwhile cannot send the walk elsewhere.
struct WalkedName {
  int folder = -1;         // O_PATH descriptor of the folder that holds the entry; the caller closes it
  std::string folderPath;  // that folder as a path, for messages and advice ("." for the current one)
  std::string base;        // the entry's name in that folder: no link (or none there yet)
  bool exists = false;     // the entry is there
  int links = 0;           // links followed on the way
};

// The reason of a refused link, as the messages give it.
inline constexpr char kRefusedLinkReason[] = "another user's link in a shared folder";

// Walks `name` from the current directory. 0 with `walked` filled, else the
// errno: EACCES with `refused` set for a link the rule refuses, ELOOP for a
// chain of more than 40 links, ENOENT or ENOTDIR for a folder missing on the
// way (a missing last entry is no failure: `exists` is false).
int WalkLinks(const char* name, WalkedName& walked, bool& refused);

// The path of `base` in the walked folder, as a user would type it.
std::string WalkedPath(const WalkedName& walked);
