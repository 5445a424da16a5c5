// Saving from the Modify menu in the situations that used to lose work: the
// real m ... x path on real files, each case a row of a table. A row says
// what the files are before the run, what happens just before x, what the
// box says after x, what each file holds then, and whether a second x (after
// the cause is put right) saves the edits that stayed in memory.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/main_program.h"
#include "screen/console/headless_device.h"
#include "tests/library/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/library_directory.h"
#include "tests/support/menu_goldens.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"
#include "tests/support/tiny_file_system.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"scalefil", "arpegfil", "tuningfi"};

// Adds one scale, one arpeggio and one tuning in the Modify menu and stays
// there: every file has something new to hold.
std::string EditKeys() {
  const std::string pickRootThenEndAdd = "\r" + std::string(12, 'M') + "\r";
  std::string keys = "m";
  keys += "sa" + std::string("New scale\r") + pickRootThenEndAdd + "q";
  keys += "aa" + std::string("New arpeggio\r") + pickRootThenEndAdd + "q";
  keys += "ta" + std::string("New tuning\r") + "\r" + "q";
  return keys;
}

using Files = std::array<std::string, 3>;

Files ReadFiles() {
  Files files;
  for (int i = 0; i < 3; ++i)
    if (!fs::is_directory(kFiles[i])) files[static_cast<std::size_t>(i)] = ReadRaw(kFiles[i]);
  return files;
}

// Old library: a few records of each kind, junk in their meaningless bytes.
void WriteOldLibrary(int scales, int arpeggios, int tunings) {
  WriteRaw("scalefil", ItemFileBytes(5, scales));
  WriteRaw("arpegfil", ItemFileBytes(6, arpeggios));
  WriteRaw("tuningfi", TuningFileBytes(tunings));
}

// What another copy of the program saved as scales in the meantime.
const std::string kTheirScales = ItemFileBytes(7, 3);

void AnotherCopySavesTheScales() {
  WriteRaw("scalefil.theirs", kTheirScales);
  ASSERT_EQ(rename("scalefil.theirs", "scalefil"), 0);
}

std::set<std::string> Entries(const char* folder = ".") {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename());
  return names;
}

void TouchAgo(const char* name, std::time_t secondsAgo) {
  WriteRaw(name, "half a save");
  const timespec times[2] = {{std::time(nullptr) - secondsAgo, 0}, {std::time(nullptr) - secondsAgo, 0}};
  utimensat(AT_FDCWD, name, times, 0);
}

// A file size limit makes a write fail part way, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previous_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    Set(bytes);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  static void Set(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
  }

 private:
  sighandler_t previous_;
  rlimit saved_{};
};

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

enum class Kept { Old, New, Theirs };
constexpr Kept O = Kept::Old;
constexpr Kept N = Kept::New;
constexpr Kept T = Kept::Theirs;

// Where a row can run.
enum class Needs {
  Nothing,
  BindingPermissions,  // permission bits must bind: as nobody where the tests run as root
  TinyDisk,            // a tmpfs of our own to fill (root)
  AnotherUser,         // the program runs as nobody over root's files (root)
};

struct Row {
  const char* what;
  int scales = 2, arpeggios = 2, tunings = 2;  // records in the old files
  std::function<void()> arrange;               // the library folder before the run
  std::function<void()> fault;                 // just before the first x
  std::string answer;                          // to the overwrite question; "" when none may come
  std::string notice;                          // row 20 from column 33 after the first x
  std::string reason;                          // row 21 from column 33
  std::string saved;                           // row 22: which files the failed save wrote
  std::array<Kept, 3> first{N, N, N};          // the files after the first x
  bool again = false;                          // a second x, after `fix`, with `answerAgain`
  std::function<void()> fix;
  std::string answerAgain;
  std::array<bool, 3> keepsInode{false, false, false};  // rewritten in place
  std::set<std::string> extraEntries;                   // besides the three files
  std::function<void()> check;                          // links and folders at the end
  rlim_t fileSize = RLIM_INFINITY;
  bool fileSizeSignal = false;  // SIGXFSZ left at its default action, which ends a process
};

// What the user saw and the files held at the moments that matter.
struct Seen {
  int status = -2;
  std::string question;                 // row 20 from column 33 while Y/N is awaited
  std::array<std::string, 4> notice{};  // rows 20..23 from column 33 after the first x
  std::array<std::string, 7> box{};     // rows 19..25 after the first x
  Files afterFirst{};
};

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Runs callbacks when the script has a given number of keys left.
class ScriptedDevice : public HeadlessDevice {
 public:
  explicit ScriptedDevice(std::string_view keys) : HeadlessDevice(keys) {}
  void At(std::size_t keysLeft, std::function<void()> call) { calls_.push_back({keysLeft, std::move(call)}); }
  int ReadKeyByte() override {
    for (auto& [left, call] : calls_)
      if (call && KeysLeft() == left) std::exchange(call, nullptr)();
    return HeadlessDevice::ReadKeyByte();
  }

 private:
  std::vector<std::pair<std::size_t, std::function<void()>>> calls_;
};

Seen RunRow(const Row& row) {
  const std::string second = row.again ? "x" + row.answerAgain : "";
  const std::string tail = "x" + row.answer + second + "qq";
  ScriptedDevice device(EditKeys() + tail);
  Seen seen;
  if (row.fault) device.At(tail.size(), row.fault);
  if (!row.answer.empty()) device.At(tail.size() - 1, [&] { seen.question = Trimmed(ShownRow(20, 33, 78)); });
  device.At(second.size() + 2, [&] {
    for (int i = 0; i < 4; ++i) seen.notice[static_cast<std::size_t>(i)] = Trimmed(ShownRow(20 + i, 33, 78));
    for (int i = 0; i < 7; ++i) seen.box[static_cast<std::size_t>(i)] = ShownRow(19 + i, 1, 79);
    seen.afterFirst = ReadFiles();
    if (row.fix) row.fix();
  });
  seen.status = RunProgram(device).status;
  return seen;
}

// In a child process, as nobody where asked; what it saw comes back
// through a pipe.
Seen RunRowInChild(const Row& row, bool asNobody) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    Seen seen;
    if (row.fileSizeSignal) signal(SIGXFSZ, SIG_DFL);
    if (!asNobody || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0))
      seen = RunRow(row);
    std::string report = std::to_string(seen.status) + "\n";
    for (const std::string& line : seen.notice) report += line + "\n";
    for (const std::string& line : seen.box) report += line + "\n";
    for (const std::string& file : seen.afterFirst) report += std::to_string(file.size()) + "\n" + file;
    if (write(channel[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  const ChildResult ended =
      AwaitChild(child, channel[0], 60, "the child's report on \"" + std::string(row.what) + "\"");
  if (!ended.fault.empty()) {
    ADD_FAILURE() << ended.fault;
    return {};
  }
  const std::string& report = ended.output;
  Seen seen;
  std::size_t at = 0;
  const auto line = [&] {
    const std::size_t end = report.find('\n', at);
    std::string text = report.substr(at, end - at);
    at = end == std::string::npos ? report.size() : end + 1;
    return text;
  };
  seen.status = std::atoi(line().c_str());
  for (std::string& text : seen.notice) text = line();
  for (std::string& text : seen.box) text = line();
  for (std::string& file : seen.afterFirst) {
    const std::size_t size = static_cast<std::size_t>(std::atol(line().c_str()));
    file = report.substr(at, size);
    at += size;
  }
  return seen;
}

// What the save writes when nothing fails, for old libraries of these sizes.
Files SavedWithoutFault(const Row& row) {
  LibraryDirectory clean;
  WriteOldLibrary(row.scales, row.arpeggios, row.tunings);
  Row plain;
  const Seen seen = RunRow(plain);
  EXPECT_EQ(seen.status, 0);
  return ReadFiles();
}

// Runs one row and checks it; returns why it could not run, or "".
std::string CheckRow(const Row& row, Needs needs) {
  SCOPED_TRACE(row.what);
  const Files wanted = SavedWithoutFault(row);
  LibraryDirectory directory;
  std::unique_ptr<TinyFileSystem> tiny;
  if (needs == Needs::TinyDisk) {
    if (geteuid() != 0) return "mounting a tiny tmpfs to fill needs root";
    tiny = std::make_unique<TinyFileSystem>("size=32k,mode=0755");
    if (!tiny->Mounted()) return "cannot mount a tmpfs here: " + tiny->Error();
  }
  if (needs == Needs::AnotherUser && geteuid() != 0)
    return "running the program as another user (nobody) needs root";
  WriteOldLibrary(row.scales, row.arpeggios, row.tunings);
  // Root passes every permission check, so where the tests run as root the
  // permission rows run as nobody, the folder and the files being nobody's.
  const bool asNobody = needs == Needs::AnotherUser || (needs == Needs::BindingPermissions && geteuid() == 0);
  if (needs == Needs::BindingPermissions && asNobody)
    for (const char* name : {".", kFiles[0], kFiles[1], kFiles[2]})
      if (chown(name, 65534, 65534) != 0) return std::string("cannot give nobody ") + name;
  if (row.arrange) row.arrange();
  const Files old = ReadFiles();
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(old[static_cast<std::size_t>(i)], wanted[static_cast<std::size_t>(i)]);
  struct stat before[3];
  for (int i = 0; i < 3; ++i) stat(kFiles[i], &before[i]);
  // Held open so that no new file can get an old file's inode number.
  std::array<Descriptor, 3> held;
  for (int i = 0; i < 3; ++i) held[static_cast<std::size_t>(i)].fd = open(kFiles[i], O_RDONLY | O_CLOEXEC);

  Seen seen;
  {
    FileSizeLimit fileSize(row.fileSize);
    seen = asNobody || row.fileSizeSignal ? RunRowInChild(row, asNobody) : RunRow(row);
  }
  chmod(".", 0755);

  EXPECT_EQ(seen.status, 0) << "q in the Modify menu, q on the main screen";
  if (!row.answer.empty()) {
    EXPECT_EQ(seen.question, "The library files changed on disk since they");
  }
  EXPECT_EQ(seen.notice[0], row.notice);
  EXPECT_EQ(seen.notice[1], row.reason);
  if (row.notice.empty()) {
    EXPECT_EQ(seen.notice[2], "");
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(seen.box[i], kModifyBox[i]) << "row " << 19 + i;
  } else {
    EXPECT_EQ(seen.notice[2], row.saved);
    // A refusal may not be the user's to fix: a copy of their own is the other way.
    EXPECT_EQ(seen.notice[3], row.notice.find("error 005") != std::string::npos
                                  ? "Edits kept; save a copy: fretolux-seed --user"
                                  : "Edits kept; fix that and press x again, or q.");
    EXPECT_EQ(seen.box[1].substr(0, 32), kModifyBox[1].substr(0, 32)) << "the menu stays";
  }
  const auto bytes = [&](Kept kept, int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    return kept == Kept::Old ? old[at] : kept == Kept::New ? wanted[at] : kTheirScales;
  };
  const Files end = ReadFiles();
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    EXPECT_EQ(seen.afterFirst[at], bytes(row.first[at], i)) << kFiles[i] << " after the first x";
    EXPECT_EQ(end[at], row.again ? wanted[at] : bytes(row.first[at], i)) << kFiles[i] << " at the end";
    struct stat after;
    if (stat(kFiles[i], &after) != 0) {
      ADD_FAILURE() << kFiles[i] << " is gone";
      continue;
    }
    EXPECT_EQ(after.st_uid, before[i].st_uid) << kFiles[i];
    EXPECT_EQ(after.st_gid, before[i].st_gid) << kFiles[i];
    EXPECT_EQ(after.st_mode, before[i].st_mode) << kFiles[i];
    EXPECT_EQ(after.st_nlink, before[i].st_nlink) << kFiles[i];
    EXPECT_EQ(after.st_ino == before[i].st_ino, row.keepsInode[at]) << kFiles[i] << ": in place or replaced";
  }
  std::set<std::string> expected(std::begin(kFiles), std::end(kFiles));
  expected.insert(row.extraEntries.begin(), row.extraEntries.end());
  EXPECT_EQ(Entries(), expected) << "a temporary file was left behind, or a stale one kept";
  if (row.check) row.check();
  return "";
}

void CheckRows(const std::vector<Row>& rows, Needs needs) {
  for (const Row& row : rows) {
    const std::string skipped = CheckRow(row, needs);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
  }
}

constexpr std::array<bool, 3> kAllInPlace{true, true, true};

TEST(SaveFaults, LinksTheOtherCopyAndKilledSavesAsAnyoneMayMeetThem) {
  const std::string failed101 = "Save failed: runtime error 101, arpegfil.";
  Row symlink;
  symlink.what = "scalefil is a symbolic link into a shared folder";
  symlink.arrange = [] {
    fs::create_directory("shared");
    fs::rename("scalefil", "shared/scalefil");
    fs::create_symlink("shared/scalefil", "scalefil");
    TouchAgo("shared/.scalefil.Qq11Rr", 120);  // a killed save's, beside the target
  };
  symlink.keepsInode = {false, false, false};
  symlink.extraEntries = {"shared"};
  symlink.check = [] {
    EXPECT_TRUE(fs::is_symlink("scalefil"));
    EXPECT_EQ(fs::read_symlink("scalefil"), "shared/scalefil");
    EXPECT_EQ(Entries("shared"), std::set<std::string>{"scalefil"});
  };

  Row hardLink;
  hardLink.what = "arpegfil has a second hard link";
  hardLink.arrange = [] { ASSERT_EQ(link("arpegfil", "arpeggios.backup"), 0); };
  hardLink.keepsInode = {false, true, false};
  hardLink.extraEntries = {"arpeggios.backup"};
  hardLink.check = [] { EXPECT_EQ(ReadRaw("arpeggios.backup"), ReadRaw("arpegfil")); };

  Row otherCopy;
  otherCopy.what = "another copy saved the scales after this one read them: N, then x and Y";
  otherCopy.fault = AnotherCopySavesTheScales;
  otherCopy.answer = "n";
  otherCopy.first = {T, O, O};
  otherCopy.again = true;
  otherCopy.answerAgain = "y";

  Row killed;
  killed.what = "temporaries of a killed save: those older than a minute go";
  killed.arrange = [] {
    TouchAgo(".scalefil.Ab12Cd", 120);
    TouchAgo(".tuningfi.Zz99Yy", 90);
    TouchAgo(".arpegfil.Xy34Zw", 5);  // another copy's save going on
    TouchAgo(".scalefil.bak", 120);
    TouchAgo("scalefil.Ab12Cd", 120);
  };
  killed.extraEntries = {".arpegfil.Xy34Zw", ".scalefil.bak", "scalefil.Ab12Cd"};

  Row sizeLimit;
  sizeLimit.what = "a write fails part way (file size limit); x again once it is lifted";
  sizeLimit.scales = 1;
  sizeLimit.fileSize = 3 * ITEM_RECORD_BYTES - 10;
  sizeLimit.notice = failed101;
  sizeLimit.reason = "File too large.";
  sizeLimit.saved = "scalefil saved; arpegfil, tuningfi not saved.";
  sizeLimit.first = {N, O, O};
  sizeLimit.again = true;
  sizeLimit.fix = [] { FileSizeLimit::Set(RLIM_INFINITY); };

  Row directory;
  directory.what = "a folder in place of tuningfi: asked, then refused before any file is written";
  directory.fault = [] {
    unlink("tuningfi");
    mkdir("tuningfi", 0755);
  };
  directory.answer = "y";
  directory.notice = "Save failed: runtime error 005, tuningfi.";
  directory.reason = "Is a directory.";
  directory.saved = "None of the three files was saved.";
  directory.first = {O, O, O};
  directory.again = true;
  directory.fix = [] {
    rmdir("tuningfi");
    WriteRaw("tuningfi", "");
  };
  directory.answerAgain = "y";  // tuningfi is not the file that was read
  // The same with SIGXFSZ at its default action, as a shell leaves it: the
  // signal that comes with passing the limit must not end the program.
  Row sizeSignal = sizeLimit;
  sizeSignal.what = "a write passes the file size limit with SIGXFSZ at its default action";
  sizeSignal.fileSizeSignal = true;
  CheckRows({symlink, hardLink, otherCopy, killed, sizeLimit, sizeSignal}, Needs::Nothing);

  // The folder row compares the three files at the end against the old ones
  // and a folder cannot be read as one, so it checks what it can itself.
  SCOPED_TRACE(directory.what);
  LibraryDirectory library;
  WriteOldLibrary(2, 2, 2);
  const Files old = ReadFiles();
  const Seen seen = RunRow(directory);
  EXPECT_EQ(seen.status, 0);
  EXPECT_EQ(seen.question, "The library files changed on disk since they");
  EXPECT_EQ(seen.notice[0], directory.notice);
  EXPECT_EQ(seen.notice[1], directory.reason);
  EXPECT_EQ(seen.notice[2], directory.saved);
  EXPECT_EQ(seen.afterFirst[0], old[0]);
  EXPECT_EQ(seen.afterFirst[1], old[1]);
  EXPECT_EQ(ReadRaw("tuningfi").size(), 3 * TUNING_RECORD_BYTES) << "x again saved the tunings";
  EXPECT_EQ(Entries(), std::set<std::string>(std::begin(kFiles), std::end(kFiles)));
}

// The notice of a failed save goes with the next key, ; (help) too, which
// draws only part of the box afresh.
TEST(SaveFaults, TheNoticeOfAFailedSaveGoesWithTheNextKey) {
  LibraryDirectory directory;
  WriteOldLibrary(2, 2, 2);
  const std::string tail = "x;qq";
  ScriptedDevice device(EditKeys() + tail);
  std::array<std::string, 4> failed{}, afterHelp{};
  const auto notice = [](std::array<std::string, 4>& rows) {
    for (int i = 0; i < 4; ++i) rows[static_cast<std::size_t>(i)] = Trimmed(ShownRow(20 + i, 33, 78));
  };
  device.At(3, [&] { notice(failed); });
  device.At(2, [&] { notice(afterHelp); });
  {
    FileSizeLimit fileSize(10);
    EXPECT_EQ(RunProgram(device).status, 0);
  }
  EXPECT_EQ(failed[0], "Save failed: runtime error 101, scalefil.");
  EXPECT_EQ(failed[1], "File too large.");
  EXPECT_EQ(afterHelp, (std::array<std::string, 4>{}));
}

TEST(SaveFaults, AFolderOrFileThatRefusesKeepsTheEditsOrIsWrittenInPlace) {
  Row readOnlyFolder;
  readOnlyFolder.what = "read-only folder, writable files: rewritten in place";
  readOnlyFolder.fault = [] { chmod(".", 0555); };
  readOnlyFolder.keepsInode = kAllInPlace;

  Row readOnlyFile;
  readOnlyFile.what = "read-only arpegfil: refused before any file is written; x again after chmod u+w";
  readOnlyFile.fault = [] { chmod("arpegfil", 0444); };
  readOnlyFile.notice = "Save failed: runtime error 005, arpegfil.";
  readOnlyFile.reason = "Permission denied.";
  readOnlyFile.saved = "None of the three files was saved.";
  readOnlyFile.first = {O, O, O};
  readOnlyFile.again = true;
  readOnlyFile.fix = [] { chmod("arpegfil", 0644); };
  Row readOnlyLast = readOnlyFile;
  readOnlyLast.what = "read-only tuningfi, the last file saved: the others stay as they were too";
  readOnlyLast.fault = [] { chmod("tuningfi", 0444); };
  readOnlyLast.notice = "Save failed: runtime error 005, tuningfi.";
  readOnlyLast.fix = [] { chmod("tuningfi", 0644); };
  Row unreadableFolder;
  unreadableFolder.what = "a folder that may be written but not read (-wx): saved, and x again asks nothing";
  unreadableFolder.fault = [] { chmod(".", 0333); };
  unreadableFolder.again = true;

  CheckRows({readOnlyFolder, readOnlyFile, readOnlyLast, unreadableFolder}, Needs::BindingPermissions);
}

TEST(SaveFaults, AFullDiskSavesInPlaceWhereTheNewListsFitAndOtherwiseKeepsTheEdits) {
  Row fits;
  fits.what = "no room for a copy, the new lists fit in the old files' pages";
  fits.fault = [] { LeavePagesFree(0); };
  fits.keepsInode = kAllInPlace;
  fits.extraEntries = {"filler"};

  // 87 scales fill a page to 4089 bytes; 88 need a second one.
  Row noRoom;
  noRoom.what = "no room at all for 88 scales; x again after freeing space";
  noRoom.scales = 87;
  noRoom.fault = [] { LeavePagesFree(0); };
  noRoom.notice = "Save failed: runtime error 101, scalefil.";
  noRoom.reason = "No space left on device.";
  noRoom.saved = "None of the three files was saved.";
  noRoom.first = {O, O, O};
  noRoom.again = true;
  noRoom.fix = [] { fs::resize_file("filler", 0); };
  noRoom.extraEntries = {"filler"};

  // One page freed is less than a copy of 88 scales, but with the old
  // file's page it holds them.
  Row onePageFreed = noRoom;
  onePageFreed.what = "no room at all for 88 scales; x again after freeing one page";
  onePageFreed.fix = [] { fs::resize_file("filler", fs::file_size("filler") - 4096); };
  onePageFreed.keepsInode = kAllInPlace;
  CheckRows({fits, noRoom, onePageFreed}, Needs::TinyDisk);
}

TEST(SaveFaults, AnotherUsersFilesInAStickyFolderAreRewrittenInPlaceAndKeepTheirOwner) {
  Row sticky;
  sticky.what = "folder 1777, root's files 0666, saved by nobody";
  sticky.arrange = [] {
    chmod(".", 01777);
    for (const char* name : kFiles) chmod(name, 0666);
  };
  sticky.keepsInode = kAllInPlace;
  CheckRows({sticky}, Needs::AnotherUser);
}

// The attack on a shared folder: after this run read the library, the
// files' owner swaps scalefil for a link to a file only root may write, and
// root answers Y. The question says what happened, and the save replaces
// the link, never writing what it points at.
TEST(SaveFaults, ALinkSwappedInAfterTheLoadIsNamedInTheQuestionAndNeverWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "files of another user need root to make";
  std::string victim = (fs::temp_directory_path() / "fretolux-victim-XXXXXX").string();
  const int made = mkstemp(victim.data());
  ASSERT_GE(made, 0);
  close(made);
  WriteRaw(victim, "root's own file\n");
  chmod(victim.c_str(), 0600);
  LibraryDirectory directory;
  WriteOldLibrary(2, 2, 2);
  chmod(".", 01777);
  for (const char* name : kFiles) ASSERT_EQ(chown(name, 65534, 65534), 0);
  const Files wanted = SavedWithoutFault(Row{});
  Row swapped;
  swapped.fault = [&] {
    unlink("scalefil");
    ASSERT_EQ(symlink(victim.c_str(), "scalefil"), 0);
    ASSERT_EQ(lchown("scalefil", 65534, 65534), 0);
  };
  swapped.answer = "y";
  const Seen seen = RunRow(swapped);
  EXPECT_EQ(seen.status, 0);
  EXPECT_EQ(seen.question, "scalefil is now a link, not the file read:");
  EXPECT_EQ(seen.notice[0], "") << seen.notice[1];
  EXPECT_EQ(ReadRaw(victim), "root's own file\n");
  EXPECT_FALSE(fs::is_symlink("scalefil"));
  EXPECT_EQ(ReadRaw("scalefil"), wanted[0]);
  EXPECT_EQ(ReadRaw("arpegfil"), wanted[1]);
  unlink(victim.c_str());
}

// The owner's own link leads into a shared sticky folder, where another user
// owns the file and, after the load, swaps it for a link to the owner's
// secret. Every link of the chain is held to the rule for shared folders, so
// x asks about that link and Y refuses it with its reason; the same swap
// before the start ends the load with that reason.
TEST(SaveFaults, AChainOfLinksIsFollowedOnlyAsFarAsTheSharedFolderRuleAllows) {
  if (geteuid() != 0) GTEST_SKIP() << "a file and a link of another user (uid 65534) need root to make";
  std::string shared = (fs::temp_directory_path() / "fretolux-shared-XXXXXX").string();
  ASSERT_NE(mkdtemp(shared.data()), nullptr);
  chmod(shared.c_str(), 01777);
  const std::string secret = shared + ".secret";
  WriteRaw(secret, "root's own file\n");
  chmod(secret.c_str(), 0600);
  const std::string theirs = shared + "/scalefil";
  const auto swap = [&] {
    unlink(theirs.c_str());
    ASSERT_EQ(symlink(secret.c_str(), theirs.c_str()), 0);
    ASSERT_EQ(lchown(theirs.c_str(), 65534, 65534), 0);
  };
  for (const bool beforeTheStart : {false, true}) {
    SCOPED_TRACE(beforeTheStart ? "swapped before the start" : "swapped after the load");
    LibraryDirectory directory;
    WriteOldLibrary(2, 2, 2);
    unlink(theirs.c_str());
    ASSERT_EQ(rename("scalefil", theirs.c_str()), 0);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(symlink(theirs.c_str(), "scalefil"), 0);
    if (beforeTheStart) {
      swap();
      HeadlessScreen screen;
      auto state = std::make_unique<LibraryState>();
      std::string farewell, advice;
      EXPECT_EQ(LoadInto(*state, farewell, &advice), 5);
      EXPECT_EQ(farewell, "Runtime error 005 at LoadLibrary:scalefil:open.\n");
      EXPECT_EQ(advice.substr(0, advice.find('\n')),
                "fretolux: scalefil: another user's link in a shared folder");
    } else {
      Row swapped;
      swapped.fault = swap;
      swapped.answer = "y";
      const Seen seen = RunRow(swapped);
      EXPECT_EQ(seen.status, 0);
      EXPECT_EQ(seen.question, "scalefil now leads through another user's");
      EXPECT_EQ(seen.notice[0], "Save failed: runtime error 005, scalefil.");
      EXPECT_EQ(seen.notice[1], "Another user's link in a shared folder.");
    }
    EXPECT_EQ(ReadRaw(secret), "root's own file\n");
  }
  unlink(theirs.c_str());
  unlink(secret.c_str());
  rmdir(shared.c_str());
}

// Read, browsed and edited; x says why it cannot save and keeps the edits.
TEST(SaveFaults, ALibraryThatMayBeReadButNotWrittenOpensAndXSaysWhyItCannotSave) {
  Row readOnly;
  readOnly.what = "root's library 0644 in root's folder, run by nobody";
  readOnly.arrange = [] {
    chmod(".", 0755);
    for (const char* name : kFiles) chmod(name, 0644);
  };
  readOnly.notice = "Save failed: runtime error 005, scalefil.";
  readOnly.reason = "Permission denied.";
  readOnly.saved = "None of the three files was saved.";
  readOnly.first = {O, O, O};
  readOnly.keepsInode = kAllInPlace;
  CheckRows({readOnly}, Needs::AnotherUser);
}

}  // namespace
