/*
 * Resolves a name one part at a time, holding a descriptor of the folder reached so far and a
 * queue of the parts still to go. A link puts the parts of its target at the front of the queue,
 * so they are resolved before what followed it; a real folder replaces the held one. The walk ends
 * at a last part that is no link, and the folder's descriptor then passes to the caller open; on a
 * failure none stays open.
 */
#include "library/records/link_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <utility>

namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit on a path

// A folder counts as shared only when it is both sticky and world-writable, as with mode 1777; in
// one of mode 0777 or 1755 any link is followed.
bool KernelWouldFollow(const struct stat& folder, const struct stat& link) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// The parts of a path, in order; empty parts and "." dropped.
void PushParts(std::deque<std::string>& parts, const std::string& path) {
  // Gathered apart and put in front in one go to keep their order: with "c" waiting, the target
  // "a//./b" gives a, b, c.
  std::deque<std::string> found;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t slash = path.find('/', at);
    const std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (!part.empty() && part != ".") found.push_back(part);
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  parts.insert(parts.begin(), found.begin(), found.end());
}

// Works on the text alone, which holds because a link's own name never enters the folder path.
// ".." takes off the last part ("/a/b" gives "/a", "a" gives ".") or, with none left to take off,
// is added (".." gives "../..").
std::string Joined(const std::string& folder, const std::string& part) {
  if (part == "..") {
    const std::size_t slash = folder.rfind('/');
    if (folder == "." || folder == ".." || folder.ends_with("/.."))
      return folder == "." ? ".." : folder + "/..";
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
  }
  if (folder == ".") return part;
  return folder == "/" ? "/" + part : folder + "/" + part;
}

// Replaces the descriptor in `folder` by `next`.
void Step(int& folder, int next) {
  close(folder);
  folder = next;
}

}  // namespace

int WalkLinks(const char* name, WalkedName& walked, bool& refused) {
  refused = false;
  walked = WalkedName{};
  std::string path = name;
  int folder = open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  std::string folderPath = path.starts_with('/') ? "/" : ".";
  std::deque<std::string> parts;
  PushParts(parts, path);
  if (parts.empty()) {
    close(folder);
    return EISDIR;
  }
  int links = 0;
  while (true) {
    const std::string part = parts.front();
    parts.pop_front();
    const bool last = parts.empty();
    struct stat status;
    if (part != ".." && fstatat(folder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode)) {
      struct stat holder;
      if (fstat(folder, &holder) != 0) {
        const int error = errno;
        close(folder);
        return error;
      }
      if (!KernelWouldFollow(holder, status)) {
        close(folder);
        refused = true;
        return EACCES;
      }
      // Counted over the whole walk, so two links that name each other end here instead of
      // looping.
      if (++links > kMostLinks) {
        close(folder);
        return ELOOP;
      }
      char target[4096];
      const ssize_t length = readlinkat(folder, part.c_str(), target, sizeof target);
      // readlinkat cuts a long target without an error, so a full buffer is taken as too long.
      if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) {
        const int error = length < 0 ? errno : ENAMETOOLONG;
        close(folder);
        return error;
      }
      const std::string text(target, static_cast<std::size_t>(length));
      // A relative target goes on from the folder that holds the link, which is still the open
      // one.
      if (text.starts_with('/')) {
        const int root = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) {
          const int error = errno;
          close(folder);
          return error;
        }
        Step(folder, root);
        folderPath = std::string(1, '/');
      }
      PushParts(parts, text);
      if (parts.empty()) {  // a link to "/" or "."
        close(folder);
        return EISDIR;
      }
      continue;
    }
    if (last && part != "..") {
      walked.folder = folder;
      walked.folderPath = folderPath;
      walked.base = part;
      walked.exists = fstatat(folder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
      walked.links = links;
      if (!walked.exists && errno != ENOENT) {
        const int error = errno;
        close(folder);
        walked.folder = -1;
        return error;
      }
      return 0;
    }
    // O_NOFOLLOW makes this fail if the part has become a link since it was looked at above.
    const int next = openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      const int error = errno;
      close(folder);
      return error;
    }
    Step(folder, next);
    folderPath = Joined(folderPath, part);
    if (last) {  // the name ends in "..": a folder, no file
      close(folder);
      return EISDIR;
    }
  }
}

std::string WalkedPath(const WalkedName& walked) {
  return walked.folderPath == "." ? walked.base : Joined(walked.folderPath, walked.base);
}
