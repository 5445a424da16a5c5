#include "library/records/rewrite_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "library/records/bounded_read.h"
#include "library/records/link_walk.h"
#include "library/records/record_list.h"
#include "library/records/temporary_file.h"

namespace {

std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::string Describe(std::string_view bytes) {
  char text[48];
  std::snprintf(text, sizeof text, "%zu %016" PRIx64, bytes.size(), Checksum(bytes));
  return text;
}

std::string AttributeValue(std::string_view oldBytes, std::string_view newBytes) {
  return "old " + Describe(oldBytes) + " new " + Describe(newBytes);
}

int WriteAll(int descriptor, std::string_view bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = write(descriptor, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

// The most bytes a copy of a list can hold, with room to tell a larger one.
constexpr std::size_t kCopyLimit = kListReadLimit<ItemRecord> + 1;

constexpr char kCutOff[] = "a save was cut off part way through rewriting it";

// The copy ends with a line that tells the new list, as the attribute does,
// so that a file a crash left whole and new, before the copy went, is no
// cut-off rewrite: "\nfretolux rewrite: new 141 0123456789abcdef\n".
constexpr char kNewListLine[] = "\nfretolux rewrite: new ";

// The old list and what the copy says of the new one ("" for none).
void SplitCopy(const std::string& copy, std::string_view& old, std::string& newList) {
  old = copy;
  newList.clear();
  const std::size_t at = copy.rfind(kNewListLine);
  if (at == std::string::npos || copy.size() - at > 64 || copy.back() != '\n') return;
  old = std::string_view(copy).substr(0, at);
  const std::size_t from = at + sizeof kNewListLine - 1;
  newList = copy.substr(from, copy.size() - 1 - from);
}

}  // namespace

std::string RewriteCopyName(std::string_view base) { return "." + std::string(base) + ".rewrite"; }

int MarkRewrite(int folder, const std::string& base, int descriptor, std::string_view oldBytes,
                std::string_view newBytes, RewriteMark& mark) {
  mark = RewriteMark{};
  const std::string value = AttributeValue(oldBytes, newBytes);
  if (fsetxattr(descriptor, kRewriteAttribute, value.data(), value.size(), 0) == 0 &&
      fsync(descriptor) == 0) {
    mark.kind = RewriteMark::Attribute;
    return 0;
  }
  // Another user's file in a shared folder takes no attribute from us, and
  // some file systems take none at all: a copy of the old bytes then. Where
  // the attribute could be set, a load honours no copy, so none is made.
  if (errno != ENOTSUP && errno != EOPNOTSUPP && errno != EPERM && errno != EACCES) return errno;
  // The copy is written whole under a temporary name of the save's kind
  // (".scalefil.Ab12Cd", which a later save clears if a crash leaves it)
  // and then renamed, so that a copy cut off half written is never a mark.
  const std::string copyName = RewriteCopyName(base);
  unlinkat(folder, copyName.c_str(), 0);  // a mark left by a save that was cut off and since undone
  std::string temporary;
  const int copy = CreateTemporaryBeside(folder, base, O_WRONLY, temporary);
  if (copy < 0) return errno;
  int error = WriteAll(copy, oldBytes);
  if (error == 0) error = WriteAll(copy, kNewListLine + Describe(newBytes) + "\n");
  if (error == 0 && fsync(copy) != 0) error = errno;
  close(copy);
  if (error == 0 && renameat(folder, temporary.c_str(), folder, copyName.c_str()) != 0) error = errno;
  if (error != 0) unlinkat(folder, temporary.c_str(), 0);
  // The copy's entry on the disk too, where the folder can be opened to
  // flush it (not one that may be written but not read).
  if (const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); listing >= 0) {
    if (error == 0 && fsync(listing) != 0 && errno != EINVAL) error = errno;
    close(listing);
  }
  if (error != 0) {
    unlinkat(folder, copyName.c_str(), 0);
    return error;
  }
  mark.kind = RewriteMark::Copy;
  mark.folder = folder;
  mark.copyName = copyName;
  return 0;
}

void ClearRewriteMark(int descriptor, const RewriteMark& mark) {
  if (mark.kind == RewriteMark::Attribute) {
    fremovexattr(descriptor, kRewriteAttribute);
    fsync(descriptor);
  } else if (mark.kind == RewriteMark::Copy) {
    unlinkat(mark.folder, mark.copyName.c_str(), 0);
  }
}

namespace {

// The copy beside the file named `name` (open at `descriptor`) that counts as
// the mark of a rewrite: one that can only be the saving user's own. Another
// user's file, a copy with more names or one others may write, or one in a
// folder where another user could swap it, is no mark; nor is any copy where
// the attribute could have been set instead, since every save that can set
// it does. Opens the copy into `copy` and gives its path; -1 when none counts.
int CountedCopy(const char* name, int descriptor, std::string& copyPath) {
  struct stat file;
  if (fstat(descriptor, &file) != 0) return -1;
  char probe;
  const bool attributesWork =
      fgetxattr(descriptor, kRewriteAttribute, &probe, 0) >= 0 || (errno != ENOTSUP && errno != EOPNOTSUPP);
  const uid_t me = geteuid();
  if (attributesWork && (me == 0 || me == file.st_uid)) return -1;
  WalkedName walked;
  bool refused = false;
  if (WalkLinks(name, walked, refused) != 0) return -1;
  struct stat named, folder;
  const std::string copyName = RewriteCopyName(walked.base);
  const bool same = fstatat(walked.folder, walked.base.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    named.st_dev == file.st_dev && named.st_ino == file.st_ino;
  const int copy = same ? openat(walked.folder, copyName.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                        : -1;
  const bool folderKnown = fstat(walked.folder, &folder) == 0;
  close(walked.folder);
  if (copy < 0) return -1;
  struct stat status;
  const bool owned = fstat(copy, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
                     (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
                     (status.st_uid == file.st_uid || status.st_uid == me);
  const bool kept = folderKnown && (folder.st_uid == 0 || folder.st_uid == status.st_uid) &&
                    ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (folder.st_mode & S_ISVTX) != 0);
  if (!owned || !kept) {
    close(copy);
    return -1;
  }
  walked.base = copyName;
  copyPath = WalkedPath(walked);
  return copy;
}

}  // namespace

std::string CutOffRewrite(const char* name, int descriptor, std::string_view bytes) {
  char value[128];
  const ssize_t length = fgetxattr(descriptor, kRewriteAttribute, value, sizeof value - 1);
  if (length >= 0) {
    const std::string said(value, static_cast<std::size_t>(length));
    const std::string now = Describe(bytes);
    if (said.find("old " + now) == 0 || said.find(" new " + now) != std::string::npos) return {};
    return kCutOff;
  }
  std::string path;
  const int copy = CountedCopy(name, descriptor, path);
  if (copy < 0) return {};
  std::string held;
  const bool read = ReadAtMost(copy, kCopyLimit + 64, held) == 0;
  close(copy);
  std::string_view old;
  std::string newList;
  SplitCopy(held, old, newList);
  if (!read || old == bytes || newList == Describe(bytes)) return {};
  return kCutOff;
}

std::string RewriteCopyPath(const char* name, std::size_t& oldSize) {
  const int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return {};
  std::string path;
  const int copy = CountedCopy(name, descriptor, path);
  close(descriptor);
  if (copy < 0) return {};
  std::string held;
  const bool read = ReadAtMost(copy, kCopyLimit + 64, held) == 0;
  close(copy);
  if (!read) return {};
  std::string_view old;
  std::string newList;
  SplitCopy(held, old, newList);
  oldSize = old.size();
  return path;
}

namespace {

// A path as the shell takes it back: quoted where it holds more than plain
// characters.
std::string ShellWord(const std::string& path) {
  constexpr const char* kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-";
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos && path[0] != '-') return path;
  std::string word = "'";
  for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

std::vector<std::string> CutOffRewriteRemedy(const char* name) {
  // The file holds neither list: the old one is in the copy, where the mark
  // is one, before its last line. Written back into the file itself, which
  // keeps its owner and mode; a mv would hand the file the copy's.
  std::size_t oldSize = 0;
  if (const std::string copy = RewriteCopyPath(name, oldSize); !copy.empty())
    return {"it holds neither list; the old one is in " + copy + ":", "head -c " + std::to_string(oldSize) +
                                                                          " " + ShellWord(copy) + " >" +
                                                                          ShellWord(name) + " puts it back"};
  return {"it holds neither list: restore it or build it again with",
          "fretolux-library, then: setfattr -x user.fretolux.rewrite " + ShellWord(name)};
}
