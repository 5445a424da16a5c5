#include "library/rewrite_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "library/records/bounded_read.h"
#include "library/records/record_list.h"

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
  // some file systems take none at all: a copy of the old bytes then.
  const std::string copyName = RewriteCopyName(base);
  unlinkat(folder, copyName.c_str(), 0);  // a mark left by a save that was cut off and since undone
  const int copy =
      openat(folder, copyName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (copy < 0) return errno;
  int error = WriteAll(copy, oldBytes);
  if (error == 0 && fsync(copy) != 0) error = errno;
  close(copy);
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

std::string CutOffRewrite(const char* name, int descriptor, std::string_view bytes) {
  char value[128];
  const ssize_t length = fgetxattr(descriptor, kRewriteAttribute, value, sizeof value - 1);
  if (length >= 0) {
    const std::string said(value, static_cast<std::size_t>(length));
    const std::string now = Describe(bytes);
    if (said.find("old " + now) == 0 || said.find(" new " + now) != std::string::npos) return {};
    return kCutOff;
  }
  // The copy is beside the file itself, a link followed.
  std::string folder = ".";
  std::string base = name;
  if (char* real = realpath(name, nullptr)) {
    const std::string path = real;
    std::free(real);
    const std::size_t slash = path.rfind('/');
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
  const std::string copyPath = folder + "/" + RewriteCopyName(base);
  const int copy = open(copyPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (copy < 0) return {};
  struct stat status;
  std::string old;
  const bool read =
      fstat(copy, &status) == 0 && S_ISREG(status.st_mode) && ReadAtMost(copy, kCopyLimit, old) == 0;
  close(copy);
  if (!read || old == bytes) return {};
  return kCutOff;
}
