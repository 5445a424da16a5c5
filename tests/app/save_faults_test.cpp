// Saving from the Modify menu when the file system refuses: the run ends with
// the runtime error of the failing file, and every library file is whole,
// holding either what it held before or what the save meant to write.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "app/main_program.h"
#include "screen/console/headless_device.h"
#include "tests/library/library_test_support.h"
#include "tests/support/library_directory.h"
#include "tests/support/tiny_file_system.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"scalefil", "arpegfil", "tuningfi"};

// Adds one scale, one arpeggio and one tuning in the Modify menu, then x,
// then leaves: every file has something new to hold.
std::string AddToEveryListAndSave() {
  const std::string pickRootThenEndAdd = "\r" + std::string(12, 'M') + "\r";
  std::string keys = "m";
  keys += "sa" + std::string("New scale\r") + pickRootThenEndAdd + "q";
  keys += "aa" + std::string("New arpeggio\r") + pickRootThenEndAdd + "q";
  keys += "ta" + std::string("New tuning\r") + "\r" + "q";
  return keys + "x" + "qq";
}

struct Files {
  std::string bytes[3];
};

Files ReadFiles() {
  Files files;
  for (int i = 0; i < 3; ++i) files.bytes[i] = ReadRaw(kFiles[i]);
  return files;
}

// Old library: a few records of each kind, junk in their meaningless bytes.
void WriteOldLibrary(int scales, int arpeggios, int tunings) {
  WriteRaw("scalefil", ItemFileBytes(5, scales));
  WriteRaw("arpegfil", ItemFileBytes(6, arpeggios));
  WriteRaw("tuningfi", TuningFileBytes(tunings));
}

struct RunResult {
  int status;
  std::string farewell;
};

// Keys from a script; the fault is injected just before x is read, after
// start-up has loaded the library (loading opens every file for writing too).
class FaultingDevice : public HeadlessDevice {
 public:
  FaultingDevice(std::string_view keys, std::function<void()> inject)
      : HeadlessDevice(keys), inject_(inject) {}
  int ReadKeyByte() override {
    if (inject_ && KeysLeft() == kKeysFromSave) {
      inject_();
      inject_ = nullptr;
    }
    return HeadlessDevice::ReadKeyByte();
  }
  static constexpr std::size_t kKeysFromSave = 3;  // "x", then "q" twice

 private:
  std::function<void()> inject_;
};

RunResult RunSave(std::function<void()> inject = nullptr) {
  FaultingDevice device(AddToEveryListAndSave(), inject);
  auto state = std::make_unique<AppState>();
  RunResult result;
  result.status = RunFretolux(*state, device, &result.farewell);
  return result;
}

// What the save writes when nothing fails, for old libraries of these sizes.
Files SavedWithoutFault(int scales, int arpeggios, int tunings) {
  LibraryDirectory clean;
  WriteOldLibrary(scales, arpeggios, tunings);
  const RunResult result = RunSave();
  EXPECT_EQ(result.status, 0) << result.farewell;
  return ReadFiles();
}

std::set<std::string> Entries() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

// Fills the file system but for `pages` pages of 4 KiB.
void LeavePagesFree(int pages) {
  const int filler = open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'f');
  long written = 0;
  while (write(filler, block.data(), block.size()) == static_cast<ssize_t>(block.size())) written += 4096;
  close(filler);
  ASSERT_GE(written, 4096L * pages);
  fs::resize_file("filler", static_cast<std::uintmax_t>(written - 4096L * pages));
}

enum class Kept { Old, New };

struct FaultCase {
  const char* what;
  int scales, arpeggios, tunings;  // records in the old files
  std::function<void()> inject;    // in the library directory, just before x
  int status;
  const char* location;
  Kept kept[3];                        // scalefil, arpegfil, tuningfi
  std::set<std::string> extraEntries;  // besides the three files
};

// A file size limit makes a write fail part way, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previous_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  sighandler_t previous_;
  rlimit saved_{};
};

struct Setting {
  bool bindPermissions = false;  // permission bits must refuse root too
  rlim_t fileSize = RLIM_INFINITY;
  const char* tmpfsOptions = nullptr;  // work on a file system of our own
};

// Runs one case; returns why it could not run, or "" when it ran.
std::string RunCase(const FaultCase& c, const Setting& setting) {
  SCOPED_TRACE(c.what);
  const Files wanted = SavedWithoutFault(c.scales, c.arpeggios, c.tunings);
  LibraryDirectory directory;
  std::unique_ptr<TinyFileSystem> tiny;
  if (setting.tmpfsOptions != nullptr) {
    tiny = std::make_unique<TinyFileSystem>(setting.tmpfsOptions);
    if (!tiny->Mounted()) return "cannot mount a tmpfs here: " + tiny->Error();
  }
  WriteOldLibrary(c.scales, c.arpeggios, c.tunings);
  const Files old = ReadFiles();
  for (int i = 0; i < 3; ++i) EXPECT_NE(old.bytes[i], wanted.bytes[i]) << kFiles[i];
  RunResult result;
  {
    PermissionsBind permissions;
    if (setting.bindPermissions && !permissions.Works())
      return "running as root without the right to drop CAP_DAC_OVERRIDE";
    FileSizeLimit fileSize(setting.fileSize);
    result = RunSave(c.inject);
  }
  EXPECT_EQ(result.status, c.status);
  char report[120];
  std::snprintf(report, sizeof report, "Runtime error %03d at %s.\n", c.status, c.location);
  EXPECT_EQ(result.farewell, report);
  for (int i = 0; i < 3; ++i) {
    if (fs::is_directory(kFiles[i])) continue;  // the directory put in its place
    EXPECT_EQ(ReadRaw(kFiles[i]), c.kept[i] == Kept::Old ? old.bytes[i] : wanted.bytes[i]) << kFiles[i];
  }
  std::set<std::string> expected(std::begin(kFiles), std::end(kFiles));
  expected.insert(c.extraEntries.begin(), c.extraEntries.end());
  EXPECT_EQ(Entries(), expected) << "a temporary file was left behind";
  chmod(".", 0755);
  return "";
}

void PutDirectoryInPlaceOf(const char* name) {
  unlink(name);
  mkdir(name, 0755);
}

constexpr Kept O = Kept::Old;
constexpr Kept N = Kept::New;

TEST(SaveFaults, ARefusedFileOrDirectoryEndsTheRunWithAccessDeniedAndKeepsEveryFileWhole) {
  const FaultCase cases[] = {
      {"read-only scale file",
       2,
       2,
       2,
       [] { chmod("scalefil", 0444); },
       5,
       "SaveLibrary:scalefil:create",
       {O, O, O},
       {}},
      {"read-only arpeggio file",
       2,
       2,
       2,
       [] { chmod("arpegfil", 0444); },
       5,
       "SaveLibrary:arpegfil:create",
       {N, O, O},
       {}},
      {"read-only tuning file",
       2,
       2,
       2,
       [] { chmod("tuningfi", 0444); },
       5,
       "SaveLibrary:tuningfi:create",
       {N, N, O},
       {}},
      {"read-only directory",
       2,
       2,
       2,
       [] { chmod(".", 0555); },
       5,
       "SaveLibrary:scalefil:create",
       {O, O, O},
       {}},
      {"directory in place of the scale file",
       2,
       2,
       2,
       [] { PutDirectoryInPlaceOf("scalefil"); },
       5,
       "SaveLibrary:scalefil:create",
       {O, O, O},
       {}},
      {"directory in place of the tuning file",
       2,
       2,
       2,
       [] { PutDirectoryInPlaceOf("tuningfi"); },
       5,
       "SaveLibrary:tuningfi:create",
       {N, N, O},
       {}},
  };
  for (const FaultCase& c : cases) {
    const std::string skipped = RunCase(c, Setting{true});
    if (!skipped.empty()) GTEST_SKIP() << skipped;
  }
}

TEST(SaveFaults, AReadOnlyFileStaysReadOnlyWhenItsOwnerMaySaveOverIt) {
  // Root may write a read-only file, so the save goes through; the new file
  // keeps the old one's permissions rather than the default ones.
  if (geteuid() != 0) GTEST_SKIP() << "only root may write a read-only file";
  LibraryDirectory directory;
  WriteOldLibrary(2, 2, 2);
  const RunResult result = RunSave([] { chmod("arpegfil", 0444); });
  EXPECT_EQ(result.status, 0) << result.farewell;
  EXPECT_EQ(fs::status("arpegfil").permissions(), fs::perms(0444));
  EXPECT_EQ(ReadRaw("arpegfil").size(), 3 * ITEM_RECORD_BYTES);
}

TEST(SaveFaults, AWriteFailingPartWayEndsTheRunWithADiskWriteErrorAndKeepsEveryFileWhole) {
  struct LimitCase {
    FaultCase fault;
    rlim_t limit;
  };
  // The save writes one record more than each old file holds.
  const LimitCase cases[] = {
      {{"limit below 3 scales", 2, 2, 2, nullptr, 101, "SaveLibrary:scalefil:write", {O, O, O}, {}},
       3 * ITEM_RECORD_BYTES - 10},
      {{"limit below 3 arpeggios", 1, 2, 2, nullptr, 101, "SaveLibrary:arpegfil:write", {N, O, O}, {}},
       3 * ITEM_RECORD_BYTES - 10},
      {{"limit below 9 tunings", 1, 1, 8, nullptr, 101, "SaveLibrary:tuningfi:write", {N, N, O}, {}},
       9 * TUNING_RECORD_BYTES - 10},
  };
  for (const LimitCase& c : cases) {
    Setting setting;
    setting.fileSize = c.limit;
    EXPECT_EQ(RunCase(c.fault, setting), "");
  }
}

TEST(SaveFaults, AFullFileSystemEndsTheRunWithADiskWriteErrorAndKeepsEveryFileWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tiny tmpfs to fill needs root";
  const FaultCase cases[] = {
      {"full at the first file",
       2,
       2,
       2,
       [] { LeavePagesFree(0); },
       101,
       "SaveLibrary:scalefil:write",
       {O, O, O},
       {"filler"}},
      // A second name keeps an old file's page in use after the new file
      // replaces it, so the two free pages go to the new scales and
      // arpeggios and none is left for the tunings.
      {"full at the third file",
       2,
       2,
       2,
       [] {
         link("scalefil", "scalefil.old");
         link("arpegfil", "arpegfil.old");
         LeavePagesFree(2);
       },
       101,
       "SaveLibrary:tuningfi:write",
       {N, N, O},
       {"filler", "scalefil.old", "arpegfil.old"}},
  };
  for (const FaultCase& c : cases) {
    Setting setting;
    setting.tmpfsOptions = "size=32k,mode=0755";
    const std::string skipped = RunCase(c, setting);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
  }
}

}  // namespace
