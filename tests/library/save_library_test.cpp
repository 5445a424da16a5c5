#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "library/library_files.h"
#include "screen/console/program_exit.h"
#include "tests/library/library_test_support.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"
#include "tests/support/tiny_file_system.h"

namespace {

namespace fs = std::filesystem;

struct SaveScene : HeadlessScreen {
  LibraryDirectory directory;
  std::unique_ptr<LibraryState> state = std::make_unique<LibraryState>();
  std::string farewell;

  // Lists of `count` records each, slots beyond the count filled too, so a
  // save that writes too much shows.
  SaveScene(std::int16_t scales = 3, std::int16_t arpeggios = 2, std::int16_t tunings = 4) {
    for (int slot = 1; slot <= LIST_CAPACITY; ++slot) {
      state->scales[slot] = TestItem(1, slot);
      state->arpeggios[slot] = TestItem(2, slot);
      state->tunings[slot] = TestTuning(slot);
    }
    state->scaleCount = scales;
    state->arpeggioCount = arpeggios;
    state->tuningCount = tunings;
  }

  // What the three files must hold after the save.
  std::string NewScales() const { return ItemFileBytes(1, state->scaleCount); }
  std::string NewArpeggios() const { return ItemFileBytes(2, state->arpeggioCount); }
  std::string NewTunings() const { return TuningFileBytes(state->tuningCount); }

  // The runtime error's number, 0 when every file was saved; `failure` says
  // where and why.
  FileFailure failure{};
  int filesSaved = 0;
  int Save() {
    const SaveOutcome outcome = SaveLibrary(state->scaleFile, state->tuningFile, state->arpeggioFile,
                                            state->scales, state->scaleCount, state->arpeggios,
                                            state->arpeggioCount, state->tunings, state->tuningCount);
    failure = outcome.failure;
    filesSaved = outcome.filesSaved;
    return outcome.saved ? 0 : outcome.failure.number;
  }

  int Load() { return LoadInto(*state, farewell); }
};

// The entries of the current directory: a temporary file left behind shows.
std::set<std::string> Entries() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

const std::set<std::string> kLibraryNames{"scalefil", "arpegfil", "tuningfi"};

ino_t Inode(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 ? status.st_ino : 0;
}

// Old library files, distinct from everything SaveScene writes.
void WriteOldLibrary(int scales = 1, int arpeggios = 1, int tunings = 1) {
  WriteRaw("scalefil", ItemFileBytes(5, scales));
  WriteRaw("arpegfil", ItemFileBytes(6, arpeggios));
  std::string oldTunings;
  for (int i = 1; i <= tunings; ++i) oldTunings += Bytes(TestTuning(70 + i));
  WriteRaw("tuningfi", oldTunings);
}

TEST(SaveLibrary, LoadingThenSavingReproducesEveryFileByteForByte) {
  SaveScene scene;
  // Records as a library file may hold them: junk after the names and
  // counts, a name length of 255, counts and codes and notes out of range.
  std::string scales = ItemFileBytes(1, 99);
  std::string arpeggios = ItemFileBytes(2, 5);
  std::string tunings = TuningFileBytes(3);
  for (std::size_t at : {0u, 47u * 3}) scales[at] = '\xFF';
  arpeggios[21] = 40;                   // count 40
  arpeggios[47 + 23] = 13;              // code 13
  arpeggios[47 * 2 + 23 + 2] = '\xFB';  // code -5
  tunings[21] = 0;                      // note 0
  tunings[33 + 23] = 99;                // note 99
  WriteRaw("scalefil", scales);
  WriteRaw("arpegfil", arpeggios);
  WriteRaw("tuningfi", tunings);
  ASSERT_EQ(scene.Load(), 0);
  ASSERT_EQ(scene.Save(), 0) << scene.failure.location;
  EXPECT_EQ(ReadRaw("scalefil"), scales);
  EXPECT_EQ(ReadRaw("arpegfil"), arpeggios);
  EXPECT_EQ(ReadRaw("tuningfi"), tunings);
  EXPECT_EQ(Entries(), kLibraryNames);
  EXPECT_EQ(ShownRow(20, 50, 71), "Saving Modifications..");
}

TEST(SaveLibrary, WritesOnlyTheFirstCountRecordsWhateverTheFileHeldBefore) {
  struct Case {
    std::int16_t scales, arpeggios, tunings;
  };
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 1}, Case{1, 3, 0}, Case{99, 99, 99}}) {
    SCOPED_TRACE(testing::Message() << c.scales << " " << c.arpeggios << " " << c.tunings);
    SaveScene scene(c.scales, c.arpeggios, c.tunings);
    WriteOldLibrary(7, 7, 7);
    ASSERT_EQ(scene.Save(), 0) << scene.failure.location;
    EXPECT_EQ(ReadRaw("scalefil"), scene.NewScales());
    EXPECT_EQ(ReadRaw("arpegfil"), scene.NewArpeggios());
    EXPECT_EQ(ReadRaw("tuningfi"), scene.NewTunings());
    EXPECT_EQ(fs::file_size("scalefil"), 47u * static_cast<unsigned>(c.scales));
    EXPECT_EQ(fs::file_size("tuningfi"), 33u * static_cast<unsigned>(c.tunings));
    EXPECT_EQ(Entries(), kLibraryNames);
  }
}

TEST(SaveLibrary, KeepsEachFilesPermissionsAndCreatesAMissingOne) {
  SaveScene scene;
  WriteOldLibrary();
  chmod("scalefil", 0640);
  chmod("arpegfil", 0604);
  unlink("tuningfi");
  const mode_t mask = umask(027);
  const int status = scene.Save();
  umask(mask);
  ASSERT_EQ(status, 0) << scene.failure.location;
  EXPECT_EQ(fs::status("scalefil").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status("arpegfil").permissions(), fs::perms(0604));
  EXPECT_EQ(fs::status("tuningfi").permissions(), fs::perms(0640));  // 0666 under umask 027
  EXPECT_EQ(ReadRaw("tuningfi"), scene.NewTunings());
}

TEST(SaveLibrary, ShowsItsMessageAtColumn50Row20BeforeTheFirstFile) {
  SaveScene scene;
  WriteOldLibrary();
  unlink("scalefil");
  ASSERT_EQ(mkdir("scalefil", 0755), 0);
  EXPECT_EQ(scene.Save(), 5);
  EXPECT_EQ(scene.failure.location, "SaveLibrary:scalefil:create");
  EXPECT_EQ(ShownRow(20, 49, 71), " Saving Modifications..");
  // ... and the user saw it before the files were touched.
  std::string seen;
  for (int column = 50; column <= 71; ++column)
    seen.push_back(
        static_cast<char>(scene.device.Presented()[static_cast<std::size_t>(19 * 80 + column - 1)].glyph));
  EXPECT_EQ(seen, "Saving Modifications..");
  EXPECT_EQ(ReadRaw("arpegfil"), ItemFileBytes(6, 1));
  EXPECT_EQ(Entries(), kLibraryNames);
}

// A save that fails part way: the file before the failing one is new, the
// failing one and the one after it are old, and no temporary file remains.
// A file found unwritable before any is written stops the save there
// (scalesSaved false); a write that fails comes after the scales were saved.
void ExpectFailedOnArpeggios(const SaveScene& scene, int saved, int status, const char* operation,
                             bool scalesSaved) {
  EXPECT_EQ(saved, status);
  EXPECT_EQ(scene.failure.location, std::string("SaveLibrary:arpegfil:") + operation);
  EXPECT_EQ(scene.failure.file, "arpegfil");
  EXPECT_EQ(scene.filesSaved, scalesSaved ? 1 : 0);
  EXPECT_EQ(ReadRaw("scalefil"), scalesSaved ? scene.NewScales() : ItemFileBytes(5, 1));
  EXPECT_EQ(ReadRaw("arpegfil"), ItemFileBytes(6, 1));
  std::string oldTunings = Bytes(TestTuning(71));
  EXPECT_EQ(ReadRaw("tuningfi"), oldTunings);
  EXPECT_EQ(Entries(), kLibraryNames);
  EXPECT_EQ(scene.state->arpeggioFile.descriptor, -1);
}

TEST(SaveLibrary, AReadOnlySecondFileIsAccessDeniedBeforeAnyFileIsWritten) {
  SaveScene scene;
  WriteOldLibrary();
  chmod("arpegfil", 0444);
  PermissionsBind permissions;
  if (!permissions.Works()) GTEST_SKIP() << "running as root without the right to drop CAP_DAC_OVERRIDE";
  ExpectFailedOnArpeggios(scene, scene.Save(), 5, "create", false);
}

TEST(SaveLibrary, ADirectoryInPlaceOfTheSecondFileStopsTheSaveBeforeAnyFileIsWritten) {
  SaveScene scene;
  WriteOldLibrary();
  const std::string oldArpeggios = ReadRaw("arpegfil");
  unlink("arpegfil");
  ASSERT_EQ(mkdir("arpegfil", 0755), 0);
  EXPECT_EQ(scene.Save(), 5);
  EXPECT_EQ(scene.failure.location, "SaveLibrary:arpegfil:create");
  EXPECT_EQ(scene.failure.reason, "Is a directory");
  EXPECT_EQ(scene.filesSaved, 0);
  EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(5, 1));
  EXPECT_TRUE(fs::is_directory("arpegfil"));
  EXPECT_EQ(ReadRaw("tuningfi"), Bytes(TestTuning(71)));
  EXPECT_EQ(Entries(), kLibraryNames);
}

// A file size limit makes write() fail with EFBIG part way through a file,
// as a full disk would, without privileges.
TEST(SaveLibrary, AWriteThatFailsPartWayLeavesEveryFileWholeOldOrNew) {
  SaveScene scene(2, 10, 3);
  WriteOldLibrary();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 47 * 4 + 20;  // the scales fit, the fifth arpeggio does not
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const int status = scene.Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  ExpectFailedOnArpeggios(scene, status, 101, "write", true);
}

TEST(SaveLibrary, AFullDiskPartWayLeavesEveryFileWholeOldOrNew) {
  if (geteuid() != 0)
    GTEST_SKIP() << "mounting a tiny tmpfs to fill needs root; the file size limit test covers this";
  SaveScene scene(1, 99, 3);
  TinyFileSystem tiny("size=16k,mode=0755");
  if (!tiny.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << tiny.Error();
  // The new scales take the one free page, the old empty file gives none
  // back, and 99 arpeggios (4653 bytes, two pages) then fit neither as a
  // copy nor in the old file's one page.
  WriteOldLibrary(0, 1, 1);
  LeavePagesFree(1);
  if (HasFatalFailure()) return;
  EXPECT_EQ(scene.Save(), 101);
  EXPECT_EQ(scene.failure.location, "SaveLibrary:arpegfil:write");
  EXPECT_EQ(scene.failure.reason, "No space left on device");
  EXPECT_EQ(ReadRaw("scalefil"), scene.NewScales());
  EXPECT_EQ(ReadRaw("arpegfil"), ItemFileBytes(6, 1));
  EXPECT_EQ(ReadRaw("tuningfi"), Bytes(TestTuning(71)));
  std::set<std::string> expected = kLibraryNames;
  expected.insert("filler");
  EXPECT_EQ(Entries(), expected);
}

// One page free: no room for a two-page copy of 88 scales, but the old
// file's page and the free one hold them, so freeing less than a whole copy
// is enough to save.
TEST(SaveLibrary, AFullDiskWithRoomForTheGrowthRewritesTheFileInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tiny tmpfs to fill needs root";
  SaveScene scene(88, 1, 1);
  TinyFileSystem tiny("size=16k,mode=0755");
  if (!tiny.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << tiny.Error();
  WriteOldLibrary(87, 1, 1);
  const ino_t inode = Inode("scalefil");
  LeavePagesFree(1);
  if (HasFatalFailure()) return;
  ASSERT_EQ(scene.Save(), 0) << scene.failure.location << ": " << scene.failure.reason;
  EXPECT_EQ(ReadRaw("scalefil"), scene.NewScales());
  EXPECT_EQ(Inode("scalefil"), inode);
  EXPECT_EQ(ReadRaw("arpegfil"), scene.NewArpeggios());
  EXPECT_EQ(ReadRaw("tuningfi"), scene.NewTunings());
  std::set<std::string> expected = kLibraryNames;
  expected.insert("filler");
  EXPECT_EQ(Entries(), expected);
}

}  // namespace
