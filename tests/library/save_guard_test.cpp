// Saving where someone else may act against the save: links swapped in,
// shared folders, default ACLs, files grown huge, a file size limit, a second
// copy saving at once, a crash in the middle of a rewrite, a folder that only
// takes new entries. Real files; as nobody in a forked child where the
// owner matters; the crash is a SIGKILL the moment the rewrite's write ends.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "library/file_failure.h"
#include "library/library_files.h"
#include "library/records/save_lock.h"
#include "library/save_file.h"
#include "tests/library/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// One library file, "scalefil", as a load left it, and what its save did.
struct Scene {
  LibraryDirectory directory;
  RecordFile file{};
  FileFailure failure{};
  bool failed = false;

  // As the load would leave the file object: the identity of the file and of
  // its name.
  void Loaded() {
    BindFile(file, SCALE_FILE_NAME, ITEM_RECORD_BYTES);
    ASSERT_TRUE(CurrentIdentity(SCALE_FILE_NAME, file.identity) || LeadsThroughARefusedLink(SCALE_FILE_NAME));
    ASSERT_TRUE(CurrentLinkIdentity(SCALE_FILE_NAME, file.link));
  }
  // What is on disk now is what the save may replace, as after Y.
  void Accepted() {
    ASSERT_TRUE(CurrentIdentity(SCALE_FILE_NAME, file.identity) || LeadsThroughARefusedLink(SCALE_FILE_NAME));
  }

  bool Save(const std::string& bytes) {
    BindFile(file, SCALE_FILE_NAME, ITEM_RECORD_BYTES);
    failed = false;
    try {
      SaveWhole(file, bytes, "SaveLibrary");
    } catch (const FileFailure& caught) {
      failure = caught;
      failed = true;
    }
    return !failed;
  }
  std::string Said() const {
    return failed ? std::to_string(failure.number) + " " + failure.location + ": " + failure.reason : "saved";
  }
};

std::set<std::string> Entries(const char* folder = ".") {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename());
  return names;
}

const std::set<std::string> kLibraryEntries{"scalefil", "arpegfil", "tuningfi"};

// Runs `call` in a child process, as nobody where asked, and gives back
// what it wrote to the pipe, or why the child did not end by itself.
std::string InChild(const std::function<std::string()>& call, bool asNobody) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string said = "could not become nobody";
    if (!asNobody || (setgid(kNobody) == 0 && setuid(kNobody) == 0)) said = call();
    if (write(channel[1], said.data(), said.size()) < 0) _exit(2);
    _exit(0);
  }
  close(channel[1]);
  const ChildResult ended = AwaitChild(child, channel[0], 60, "the child's answer");
  if (!ended.fault.empty()) return ended.fault;
  const int status = ended.status;
  const std::string& said = ended.output;
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return said;
}

// A link swapped in for the file, or re-pointed, after the load is never
// followed: the save replaces the link itself and the file it pointed at
// stays as it was. A link that was there at load and is still the same one
// is followed, unless the kernel's rule for shared folders
// (fs.protected_symlinks) would refuse it; that rule is kept whether or not
// the system has it on.
TEST(SaveGuard, LinksAreFollowedOnlyWhereTheyWereAtLoadAndTheKernelWouldFollowThem) {
  struct Case {
    const char* what;
    bool root;                     // needs root to give the link or folder another owner
    std::function<void()> before;  // before the load
    std::function<void()> after;   // after the load
    std::string said;
    const char* savedIn;  // the file that holds the new list, "" when none
  };
  const std::string victim = ItemFileBytes(4, 2);
  const auto linkTo = [](const char* target) {
    unlink("scalefil");
    fs::create_symlink(target, "scalefil");
  };
  const std::string refused = "5 SaveLibrary:scalefil:create: another user's link in a shared folder";
  const Case cases[] = {
      {"a link swapped in for the file", false, [] {}, [&] { linkTo("elsewhere/victim"); }, "saved",
       "scalefil"},
      {"a link re-pointed", false, [&] { linkTo("elsewhere/scales"); }, [&] { linkTo("elsewhere/victim"); },
       "saved", "scalefil"},
      {"the link that was there", false, [&] { linkTo("elsewhere/scales"); }, [] {}, "saved",
       "elsewhere/scales"},
      {"another user's link in a sticky folder", true,
       [&] {
         linkTo("elsewhere/scales");
         chmod(".", 01777);
         lchown("scalefil", kNobody, kNobody);
       },
       [] {}, refused, ""},
      {"the link of the sticky folder's owner", true,
       [&] {
         linkTo("elsewhere/scales");
         chmod(".", 01777);
         chown(".", kNobody, kNobody);
         lchown("scalefil", kNobody, kNobody);
       },
       [] {}, "saved", "elsewhere/scales"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.root && geteuid() != 0) continue;
    Scene scene;
    fs::create_directory("elsewhere");
    WriteRaw("elsewhere/victim", victim);
    WriteRaw("elsewhere/scales", ItemFileBytes(5, 1));
    WriteRaw("scalefil", ItemFileBytes(5, 1));
    c.before();
    scene.Loaded();
    c.after();
    scene.Accepted();
    scene.Save(ItemFileBytes(1, 3));
    EXPECT_EQ(scene.Said(), c.said);
    EXPECT_EQ(ReadRaw("elsewhere/victim"), victim) << "the file a link points at";
    if (c.savedIn[0] != '\0') {
      EXPECT_EQ(ReadRaw(c.savedIn), ItemFileBytes(1, 3));
    }
    EXPECT_EQ(fs::is_symlink("scalefil"), std::string(c.savedIn) != "scalefil");
  }
}

// The question before overwriting says plainly what is no longer the file
// read.
TEST(SaveGuard, TheQuestionSaysWhenTheFileIsNoLongerTheOneRead) {
  struct Case {
    const char* what;
    bool root;
    std::function<void()> change;
    std::array<std::string, 2> lines;
  };
  const Case cases[] = {
      {"another save",
       false,
       [] {
         WriteRaw("scalefil.new", ItemFileBytes(7, 1));
         rename("scalefil.new", "scalefil");
       },
       {"The library files changed on disk since they", "were read: another copy may have saved them."}},
      {"a link in its place",
       false,
       [] {
         unlink("scalefil");
         symlink("/etc/hostname", "scalefil");
       },
       {"scalefil is now a link, not the file read:", "Y replaces the link; its target is kept."}},
      {"a file of another owner",
       true,
       [] {
         WriteRaw("scalefil.new", ItemFileBytes(7, 1));
         chown("scalefil.new", kNobody, kNobody);
         rename("scalefil.new", "scalefil");
       },
       {"scalefil now belongs to another user, not", "the file read; Y saves over it, keeping that."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.root && geteuid() != 0) continue;
    HeadlessScreen screen;
    LibraryDirectory directory;
    auto state = std::make_unique<LibraryState>();
    std::string farewell;
    ASSERT_EQ(LoadInto(*state, farewell), 0);
    c.change();
    EXPECT_TRUE(LibraryChangedOnDisk(state->scaleFile, state->tuningFile, state->arpeggioFile));
    EXPECT_EQ(ChangedOnDiskLines(state->scaleFile, state->tuningFile, state->arpeggioFile), c.lines);
    for (const std::string& line : c.lines) EXPECT_LE(line.size(), 46u) << line;
  }
}

// The ACL as the kernel stores it: version 2, then (tag, permissions, id).
std::string Acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  const std::uint32_t version = 2;
  std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
  for (const auto& [tag, permissions, id] : entries) {
    const std::uint16_t head[2] = {static_cast<std::uint16_t>(tag), static_cast<std::uint16_t>(permissions)};
    acl.append(reinterpret_cast<const char*>(head), sizeof head);
    acl.append(reinterpret_cast<const char*>(&id), sizeof id);
  }
  return acl;
}

std::string AccessAcl(const char* name) {
  std::string value(256, '\0');
  const ssize_t size = getxattr(name, "system.posix_acl_access", value.data(), value.size());
  if (size < 0) return errno == ENODATA ? "none" : std::strerror(errno);
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// A folder's default ACL would give nobody read and write on every new
// copy; the copy ends with exactly the old file's ACL (none if it had none)
// and mode.
TEST(SaveGuard, TheCopyEndsWithExactlyTheOldFilesAclAndModeWhateverTheFolderDefault) {
  constexpr std::uint32_t kAny = ~0u;
  const std::string folderDefault =
      Acl({{0x01, 6, kAny}, {0x02, 6, kNobody}, {0x04, 6, kAny}, {0x10, 6, kAny}, {0x20, 0, kAny}});
  const std::string ownAcl =
      Acl({{0x01, 6, kAny}, {0x02, 4, 1}, {0x04, 4, kAny}, {0x10, 4, kAny}, {0x20, 0, kAny}});
  struct Case {
    const char* what;
    mode_t mode;
    std::string acl;  // "none" for none
  };
  const Case cases[] = {
      {"no ACL, 0640", 0640, "none"},
      {"no ACL, group may write, 0660", 0660, "none"},
      {"an ACL of its own", 0640, ownAcl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    WriteRaw("scalefil", ItemFileBytes(5, 2));
    chmod("scalefil", c.mode);
    if (c.acl != "none" &&
        setxattr("scalefil", "system.posix_acl_access", c.acl.data(), c.acl.size(), 0) != 0)
      GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    if (setxattr(".", "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0)
      GTEST_SKIP() << "no default ACLs here: " << std::strerror(errno);
    struct stat before {
    }, after{};
    stat("scalefil", &before);
    scene.Loaded();
    EXPECT_TRUE(scene.Save(ItemFileBytes(1, 3))) << scene.Said();
    EXPECT_EQ(AccessAcl("scalefil"), c.acl);
    stat("scalefil", &after);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(1, 3));
  }
}

// A hard-linked file (so rewritten in place) grown to 50 GiB since the load:
// the restore copy would need all of it; the save fails with its reason and
// leaves the file alone.
TEST(SaveGuard, AFileGrownBeyondAnyListIsLeftAloneAndTheSaveSaysWhy) {
  Scene scene;
  WriteRaw("scalefil", ItemFileBytes(5, 2));
  ASSERT_EQ(link("scalefil", "scales.other"), 0);
  scene.Loaded();
  ASSERT_EQ(truncate("scalefil", off_t{50} << 30), 0);
  scene.Accepted();
  const auto start = std::chrono::steady_clock::now();
  scene.Save(ItemFileBytes(1, 3));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(scene.Said(), "101 SaveLibrary:scalefil:read: it grew beyond any list since it was read");
  EXPECT_EQ(fs::file_size("scalefil"), std::uintmax_t{50} << 30);
}

// Past a file size limit the kernel sends SIGXFSZ, whose default ends the
// program; during a save it is the EFBIG that comes with it. In a child
// with the signal's default action, both ways of saving.
TEST(SaveGuard, AFileSizeLimitPassedDuringASaveIsAFailedSaveNotTheEnd) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "a new copy");
    Scene scene;
    WriteRaw("scalefil", ItemFileBytes(5, 1));
    if (inPlace) {
      ASSERT_EQ(link("scalefil", "scales.other"), 0);
    }
    scene.Loaded();
    const std::string said = InChild(
        [&] {
          signal(SIGXFSZ, SIG_DFL);
          rlimit limit{};
          getrlimit(RLIMIT_FSIZE, &limit);
          limit.rlim_cur = 3 * ITEM_RECORD_BYTES - 10;
          setrlimit(RLIMIT_FSIZE, &limit);
          scene.Save(ItemFileBytes(1, 5));
          struct sigaction now {};
          sigaction(SIGXFSZ, nullptr, &now);
          return scene.Said() +
                 (now.sa_handler == SIG_DFL ? "" : " (the signal's action was not given back)");
        },
        false);
    EXPECT_EQ(said, "101 SaveLibrary:scalefil:write: File too large");
    EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(5, 1));
  }
}

// Another copy of the program in the middle of its save holds the file's
// lock: this save waits for it, saves when it ends, fails with its reason
// when it does not end in time or when the other copy saved meanwhile.
TEST(SaveGuard, ASecondCopyWaitsForTheLockOrFailsWithItsReason) {
  struct Case {
    const char* what;
    int holdMilliseconds;
    bool otherSaves;  // the holder writes the file before letting go
    std::string said;
    std::string after;
  };
  const std::string mine = ItemFileBytes(1, 3), theirs = ItemFileBytes(7, 4), old = ItemFileBytes(5, 2);
  const Case cases[] = {
      {"let go soon", 300, false, "saved", mine},
      {"held on", 3500, false, "33 SaveLibrary:scalefil:lock: another copy of the program is saving it", old},
      {"saved meanwhile", 300, true,
       "33 SaveLibrary:scalefil:lock: another copy saved it while this one waited", theirs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    WriteRaw("scalefil", old);
    ASSERT_EQ(link("scalefil", "scales.other"), 0);  // rewritten in place, the riskier way
    scene.Loaded();
    const int held = open("scalefil", O_RDWR | O_CLOEXEC);
    ASSERT_EQ(TryLockForSave(held), SaveLock::Held);
    std::thread other([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMilliseconds));
      if (c.otherSaves) {
        EXPECT_EQ(pwrite(held, theirs.data(), theirs.size(), 0), static_cast<ssize_t>(theirs.size()));
        fsync(held);
      }
      close(held);  // lets go of the lock
    });
    const auto start = std::chrono::steady_clock::now();
    scene.Save(mine);
    const auto waited = std::chrono::steady_clock::now() - start;
    other.join();
    EXPECT_EQ(scene.Said(), c.said);
    EXPECT_GE(waited, std::chrono::milliseconds(std::min(c.holdMilliseconds, 3000) - 50)) << "it waited";
    EXPECT_EQ(ReadRaw("scalefil"), c.after);
  }
}

// Runs `save` in a child traced with ptrace and kills it with SIGKILL the
// moment its first pwrite returns: the rewrite in place has written the new
// records over the old ones and not yet cut the file to their length, the
// worst moment for a crash. False when the child ended otherwise.
bool KilledAfterTheFirstWrite(const std::function<void()>& save, bool asNobody) {
  const pid_t child = fork();
  if (child == 0) {
    if (asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    save();
    _exit(0);
  }
  // One deadline for the whole traced run: a save that never gets to its
  // write is killed and said to have hung.
  const ChildDeadline deadline = DeadlineIn(60);
  const auto stopped = [&](int& status) {
    if (WaitForChild(child, status, deadline, true)) return true;
    if (std::chrono::steady_clock::now() >= deadline)
      ADD_FAILURE() << "timed out after 60 s waiting for the traced save to stop";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
  };
  int status = 0;
  if (!stopped(status) || !WIFSTOPPED(status)) return false;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  std::uint64_t entered = ~0ull;
  int deliver = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, child, nullptr, deliver);
    deliver = 0;
    if (!stopped(status) || WIFEXITED(status) || WIFSIGNALED(status)) return false;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      deliver = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info{};
    ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) entered = info.entry.nr;
    if (info.op == PTRACE_SYSCALL_INFO_EXIT && entered == SYS_pwrite64) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return true;
    }
  }
}

// A file system of its own in "ramfs", which takes no user attributes.
class RamFileSystem {
 public:
  RamFileSystem() : outside_(fs::current_path()) {
    fs::create_directory("ram");
    mounted_ = mount("ramfs", "ram", "ramfs", 0, "mode=0755") == 0;
    if (mounted_) fs::current_path("ram");
  }
  ~RamFileSystem() {
    fs::current_path(outside_);
    if (mounted_) umount("ram");
  }
  RamFileSystem(const RamFileSystem&) = delete;
  RamFileSystem& operator=(const RamFileSystem&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  fs::path outside_;
  bool mounted_ = false;
};

// A crash in the middle of a rewrite in place leaves a file of neither list;
// the next load says so instead of reading it as whole. The mark is an
// attribute of the file, or, where the file system takes none, a copy of
// the old bytes beside it.
TEST(SaveGuard, ARewriteInPlaceCutOffByACrashIsToldAtTheNextLoad) {
  enum class Where { HardLink, StickyFolderAsNobody, NoAttributes };
  struct Case {
    const char* what;
    Where where;
    std::string reason;
  };
  const std::string neither =
      "a save was cut off part way through rewriting it\n"
      "fretolux: it holds neither list: restore it or build it again with\n"
      "fretolux: fretolux-library, then: setfattr -x user.fretolux.rewrite scalefil\n";
  const Case cases[] = {
      {"a hard-linked file", Where::HardLink, neither},
      {"root's file in a sticky folder, saved by nobody", Where::StickyFolderAsNobody, neither},
      {"a file system without user attributes (ramfs): a copy", Where::NoAttributes,
       "a save was cut off part way through rewriting it\n"
       "fretolux: it holds neither list; the old one is in .scalefil.rewrite:\n"
       "fretolux: head -c 235 .scalefil.rewrite >scalefil puts it back\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.where != Where::HardLink && geteuid() != 0) continue;
    Scene scene;
    std::unique_ptr<RamFileSystem> ram;
    if (c.where == Where::NoAttributes) {
      ram = std::make_unique<RamFileSystem>();
      if (!ram->Mounted()) continue;
      for (const char* name : {"arpegfil", "tuningfi"}) fs::copy_file(scene.directory.Path() / name, name);
    }
    const std::string old = ItemFileBytes(5, 5);
    WriteRaw("scalefil", old);
    if (c.where == Where::StickyFolderAsNobody) {
      chmod(".", 01777);
      chmod("scalefil", 0666);
    } else {
      ASSERT_EQ(link("scalefil", "scales.other"), 0);
    }
    scene.Loaded();
    ASSERT_TRUE(KilledAfterTheFirstWrite([&] { scene.Save(ItemFileBytes(1, 2)); },
                                         c.where == Where::StickyFolderAsNobody));
    const std::string left = ReadRaw("scalefil");
    ASSERT_NE(left, old) << "the crash came before the rewrite";
    ASSERT_NE(left, ItemFileBytes(1, 2)) << "the crash came after the rewrite";

    HeadlessScreen screen;
    auto state = std::make_unique<LibraryState>();
    std::string farewell, advice;
    EXPECT_EQ(LoadInto(*state, farewell, &advice), 100);
    EXPECT_EQ(farewell, "Runtime error 100 at LoadLibrary:scalefil:rewrite.\n");
    EXPECT_EQ(advice, "fretolux: scalefil: " + c.reason);
    std::istringstream lines(advice);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    if (c.where == Where::NoAttributes) {
      // The advice, run as given, puts the old list back, and it loads.
      struct stat before, after;
      ASSERT_EQ(stat("scalefil", &before), 0);
      ASSERT_EQ(std::system("head -c 235 .scalefil.rewrite >scalefil"), 0);
      ASSERT_EQ(stat("scalefil", &after), 0);
      EXPECT_EQ(ReadRaw("scalefil"), old) << "the old list, had back";
      EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself, its owner kept";
      auto again = std::make_unique<LibraryState>();
      EXPECT_EQ(LoadInto(*again, farewell), 0) << farewell;
    }
  }
}

// A copy beside the file counts as the mark of a rewrite only where it can be
// the saving user's own, and only where the file takes no attribute: one
// planted by another user, one others may write or with a second name, or
// one in another user's folder is left alone, and the list loads.
TEST(SaveGuard, APlantedRewriteCopyIsNoMark) {
  if (geteuid() != 0) GTEST_SKIP() << "a copy of another user (uid 65534) needs root to make";
  struct Case {
    const char* what;
    bool ram;  // a file system without user attributes
    std::function<void()> plant;
    int status;
  };
  const auto copy = [](uid_t owner, mode_t mode) {
    WriteRaw(".scalefil.rewrite", ItemFileBytes(5, 1));
    chown(".scalefil.rewrite", owner, owner);
    chmod(".scalefil.rewrite", mode);
  };
  const Case cases[] = {
      {"another user's empty file, attributes taken", false,
       [] {
         WriteRaw(".scalefil.rewrite", "");
         chown(".scalefil.rewrite", kNobody, kNobody);
       },
       0},
      {"root's own copy where the attribute could be set", false, [&] { copy(0, 0600); }, 0},
      {"another user's copy, no attributes", true, [&] { copy(kNobody, 0600); }, 0},
      {"root's copy that others may write", true, [&] { copy(0, 0666); }, 0},
      {"root's copy with a second name", true,
       [&] {
         copy(0, 0600);
         link(".scalefil.rewrite", "other");
       },
       0},
      {"root's copy in another user's folder", true,
       [&] {
         copy(0, 0600);
         chown(".", kNobody, kNobody);
       },
       0},
      {"root's copy in root's sticky shared folder", true,
       [&] {
         copy(0, 0600);
         chmod(".", 01777);
       },
       100},
      {"root's own copy, no attributes", true, [&] { copy(0, 0600); }, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    std::unique_ptr<RamFileSystem> ram;
    if (c.ram) {
      ram = std::make_unique<RamFileSystem>();
      if (!ram->Mounted()) continue;
      for (const char* name : {"arpegfil", "tuningfi"}) fs::copy_file(scene.directory.Path() / name, name);
    }
    WriteRaw("scalefil", ItemFileBytes(5, 2));
    c.plant();
    HeadlessScreen screen;
    auto state = std::make_unique<LibraryState>();
    std::string farewell, advice;
    EXPECT_EQ(LoadInto(*state, farewell, &advice), c.status) << farewell << advice;
    chown(".", 0, 0);
  }
}

// A load while another copy rewrites a file in place waits for that save's
// lock, and so reads the finished list, not the marked half of one.
TEST(SaveGuard, ALoadWaitsForASaveInProgress) {
  Scene scene;
  const std::string old = ItemFileBytes(5, 4), saved = ItemFileBytes(1, 2);
  WriteRaw("scalefil", old);
  ASSERT_EQ(link("scalefil", "scales.other"), 0);
  scene.Loaded();
  // The other copy, as far as the point where it has marked the file and
  // written part of its records.
  const int other = open("scalefil", O_RDWR | O_CLOEXEC);
  ASSERT_EQ(TryLockForSave(other), SaveLock::Held);
  const std::string mark =
      "old " + std::to_string(old.size()) + " 0 new " + std::to_string(saved.size()) + " 0";
  if (fsetxattr(other, "user.fretolux.rewrite", mark.data(), mark.size(), 0) != 0)
    GTEST_SKIP() << "no user attributes here";
  ASSERT_EQ(pwrite(other, saved.data(), 10, 0), 10);
  std::thread finish([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(pwrite(other, saved.data(), saved.size(), 0), static_cast<ssize_t>(saved.size()));
    EXPECT_EQ(ftruncate(other, static_cast<off_t>(saved.size())), 0);
    fremovexattr(other, "user.fretolux.rewrite");
    close(other);  // lets go of the lock
  });
  HeadlessScreen screen;
  auto state = std::make_unique<LibraryState>();
  std::string farewell;
  const int status = LoadInto(*state, farewell);
  finish.join();
  EXPECT_EQ(status, 0) << farewell;
  EXPECT_EQ(state->scaleCount, 2);
  EXPECT_EQ(Bytes(state->scales[2]), Bytes(TestItem(1, 2)));
}

// A lock anyone who may read the file can take holds up neither a load nor a
// save: a flock, shared or not, or a read lock. Only a save's write lock,
// which takes a descriptor open for writing, makes them wait.
TEST(SaveGuard, AReadersLockHoldsUpNeitherALoadNorASave) {
  const struct {
    const char* what;
    std::function<bool(int)> take;
  } cases[] = {
      {"flock -x", [](int fd) { return flock(fd, LOCK_EX) == 0; }},
      {"flock -s", [](int fd) { return flock(fd, LOCK_SH) == 0; }},
      {"a read lock on the whole file",
       [](int fd) {
         struct flock lock {};
         lock.l_type = F_RDLCK;
         lock.l_whence = SEEK_SET;
         return fcntl(fd, F_OFD_SETLK, &lock) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    WriteRaw("scalefil", ItemFileBytes(5, 2));
    ASSERT_EQ(link("scalefil", "scales.other"), 0);  // in place, where the lock matters most
    const int reader = open("scalefil", O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(c.take(reader));
    const auto start = std::chrono::steady_clock::now();
    {
      HeadlessScreen screen;
      auto state = std::make_unique<LibraryState>();
      std::string farewell;
      EXPECT_EQ(LoadInto(*state, farewell), 0) << farewell;
    }
    scene.Loaded();
    EXPECT_TRUE(scene.Save(ItemFileBytes(1, 3))) << scene.Said();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "nothing waited";
    EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(1, 3));
    close(reader);
  }
}

// In a folder that only takes new entries (chattr +a) a copy could be made
// but never renamed nor removed: the save rewrites in place and leaves
// nothing behind.
TEST(SaveGuard, AnAppendOnlyFolderGetsNoTemporaryFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "chattr +a needs root";
  Scene scene;
  WriteRaw("scalefil", ItemFileBytes(5, 2));
  scene.Loaded();
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  if (ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0) GTEST_SKIP() << "no inode flags here";
  const int appendOnly = flags | FS_APPEND_FL;
  if (ioctl(folder, FS_IOC_SETFLAGS, &appendOnly) != 0) GTEST_SKIP() << "cannot make the folder append-only";
  const bool saved = scene.Save(ItemFileBytes(1, 3));
  const std::set<std::string> entries = Entries();
  ioctl(folder, FS_IOC_SETFLAGS, &flags);
  close(folder);
  EXPECT_TRUE(saved) << scene.Said();
  EXPECT_EQ(entries, kLibraryEntries);
  EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(1, 3));
}

}  // namespace
