/*
 * Runs LoadLibrary against real files on disk and checks what it returns, what it leaves in memory
 * and what it tells the user. A test builds a scene with no library files and a marked state, puts
 * files in place, calls Load, then compares the status, the runtime error line, the advice or the
 * lists with a table of expected results. The files and the folder named in the advice must be set
 * before the load, since Load hands them over as they stand. Limits on permissions and descriptors
 * are put on just around the load, so that setup and checks run without them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "library/library_files.h"
#include "library/load_advice.h"
#include "screen/console/program_exit.h"
#include "tests/library/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

// No load can give a negative count, so a count that still holds this value shows that the load
// stopped before it reached that list.
constexpr std::int16_t kUntouched = -7;

// What a test puts where a library file belongs.
struct FileLayout {
  // Records, ReadOnly and WriteOnly all write a file from the two counts below and differ in its
  // mode; Missing and Directory ignore the counts.
  enum Shape { Records, Missing, Directory, ReadOnly, WriteOnly } shape = Records;
  int records = 0;
  int extraBytes = 0;  // a partial record after the whole ones
};

FileLayout Whole(int n) { return {FileLayout::Records, n, 0}; }
FileLayout Partial(int n, int k) { return {FileLayout::Records, n, k}; }
FileLayout Missing() { return {FileLayout::Missing, 0, 0}; }
FileLayout Directory() { return {FileLayout::Directory, 0, 0}; }
FileLayout ReadOnly(int n) { return {FileLayout::ReadOnly, n, 0}; }
FileLayout WriteOnly(int n) { return {FileLayout::WriteOnly, n, 0}; }

// One load and everything it should leave behind. The location must be "" rather than null where
// the load succeeds, because Check builds a string from it and searches that for file names.
struct LoadCase {
  const char* what;
  FileLayout scales, arpeggios, tunings;
  int status;                                           // 0: LoadLibrary returned
  const char* location;                                 // of the runtime error
  std::int16_t scaleCount, arpeggioCount, tuningCount;  // kUntouched: never set
};

// Builds the file from the first `records` records of `bytes`, followed by filler. Partial(2, 1)
// with 47-byte records gives 2 * 47 + 1 = 95 bytes. The source must hold at least that many
// records, since substr shortens the result silently. A failed ASSERT here returns from Place
// alone; the caller carries on.
void Place(const char* name, const FileLayout& layout, const std::string& bytes, std::size_t recordSize) {
  if (layout.shape == FileLayout::Missing) return;
  if (layout.shape == FileLayout::Directory) {
    ASSERT_EQ(mkdir(name, 0755), 0);
    return;
  }
  WriteRaw(name, bytes.substr(0, recordSize * static_cast<std::size_t>(layout.records)) +
                     std::string(static_cast<std::size_t>(layout.extraBytes), '\x5A'));
  // The mode is changed after the write, because a file made read-only first could not be filled
  // by an ordinary user.
  if (layout.shape == FileLayout::ReadOnly) chmod(name, 0444);
  if (layout.shape == FileLayout::WriteOnly) chmod(name, 0222);
}

// The lowest free descriptor: the same before and after a load shows that no
// file was left open, whatever happened.
int LowestFreeDescriptor() {
  // POSIX gives open the lowest number not in use, so closing it again leaves the table as it was
  // and the number can be compared later.
  const int descriptor = open("/dev/null", O_RDONLY);
  close(descriptor);
  return descriptor;
}

// A fresh console, directory and state for one load.
struct LoadScene : HeadlessScreen {
  LibraryDirectory directory;
  std::unique_ptr<LibraryState> state = std::make_unique<LibraryState>();
  std::string farewell;

  LoadScene() {
    // Every slot starts as a marked record, so a test sees which were written.
    for (int slot = 1; slot <= LIST_CAPACITY; ++slot) {
      // List 9 and tunings from 901 up differ from what the files hold (lists 1 and 2, tunings 1
      // to 100), so a slot that was overwritten cannot pass for one that was left alone.
      state->scales[slot] = TestItem(9, slot);
      state->arpeggios[slot] = TestItem(9, slot);
      state->tunings[slot] = TestTuning(900 + slot);
    }
    state->scaleCount = state->arpeggioCount = state->tuningCount = kUntouched;
    // With the three names cleared, a Missing layout has nothing to do, and a test that places no
    // file at all is a test of an absent library.
    for (const char* name : {SCALE_FILE_NAME, ARPEGGIO_FILE_NAME, TUNING_FILE_NAME}) unlink(name);
  }

  std::string advice;
  LibraryAdviceFolder where;
  // Gives the status of the load and fills in farewell and advice for the test to compare. It
  // works on the scene's own state, so a second call loads over what the first one left.
  int Load() {
    return StatusOf(
        [&] {
          LoadLibrary(state->scaleFile, state->tuningFile, state->arpeggioFile, state->scales, state->tunings,
                      state->scaleCount, state->tuningCount, state->arpeggioCount, state->arpeggios, where);
        },
        farewell, &advice);
  }

  // Slots 1..count hold the file's records; the slots after them are as they
  // were, but for slot 1 of a list that loaded empty, which is blank.
  void ExpectItems(const ItemList& list, std::int16_t count, bool complete, int fileList) {
    // A count that was never set means that no slot was filled, so it is treated as 0 here;
    // comparing with kUntouched itself would make the ranges below start at a negative slot.
    const int loaded = count == kUntouched ? 0 : count;
    // Both parts are needed: a file that broke off inside its first record also has count 0, but
    // its slot 1 must still hold the mark.
    const bool blank = complete && count == 0;
    // The ASSERT ends this method at the first wrong slot, so one shifted record does not report
    // every slot after it.
    for (int slot = 1; slot <= loaded; ++slot)
      ASSERT_EQ(Bytes(list[slot]), Bytes(TestItem(fileList, slot))) << "slot " << slot;
    if (blank) {
      EXPECT_EQ(list[1].name.length, 0);
      EXPECT_EQ(list[1].count, 0);
    }
    // First slot that must still be marked. Count 3 gives 4; an empty list that loaded gives
    // max(1, 2) = 2, skipping the blank slot; a list never reached, or cut off at count 0, gives
    // 1. A full list leaves nothing to look at.
    for (int slot = std::max(loaded + 1, blank ? 2 : 1); slot <= LIST_CAPACITY; ++slot)
      ASSERT_EQ(Bytes(list[slot]), Bytes(TestItem(9, slot))) << "slot " << slot;
  }

  // Follows the same rules as ExpectItems, except that a blank tuning is not all zero: it has an
  // empty name but six preset notes.
  void ExpectTunings(std::int16_t count, bool complete) {
    const int loaded = count == kUntouched ? 0 : count;
    const bool blank = complete && count == 0;
    for (int slot = 1; slot <= loaded; ++slot)
      ASSERT_EQ(Bytes(state->tunings[slot]), Bytes(TestTuning(slot))) << "slot " << slot;
    if (blank) {
      EXPECT_EQ(state->tunings[1].name.length, 0);
      // The notes are indexed from 1 and this array from 0, so notes[1] is compared with 5,
      // notes[2] with 12, and so on up to notes[6].
      const NoteIndex standard[] = {5, 12, 8, 3, 10, 5};
      for (int s = 1; s <= 6; ++s) EXPECT_EQ(state->tunings[1].notes[s], standard[s - 1]);
    }
    for (int slot = std::max(loaded + 1, blank ? 2 : 1); slot <= LIST_CAPACITY; ++slot)
      ASSERT_EQ(Bytes(state->tunings[slot]), Bytes(TestTuning(900 + slot))) << "slot " << slot;
  }

  void Check(const LoadCase& c) {
    SCOPED_TRACE(c.what);
    // Each source holds 100 records, one more than a list takes, so the same bytes serve every
    // layout up to the overfull one. The list numbers 1 and 2 are what ExpectItems is given below
    // to recognise the records.
    Place(SCALE_FILE_NAME, c.scales, ItemFileBytes(1, 100), ITEM_RECORD_BYTES);
    Place(ARPEGGIO_FILE_NAME, c.arpeggios, ItemFileBytes(2, 100), ITEM_RECORD_BYTES);
    Place(TUNING_FILE_NAME, c.tunings, TuningFileBytes(100), TUNING_RECORD_BYTES);
    // Taken after the files are placed and before the permissions object exists, so that the load
    // is the only thing between the two measurements that could leave a library file open.
    const int freeBefore = LowestFreeDescriptor();
    {
      // Makes the permission bits count even for root, who would otherwise read a 0222 file. The
      // block ends it straight after the load.
      PermissionsBind permissions;
      EXPECT_EQ(Load(), c.status);
    }
    EXPECT_EQ(LowestFreeDescriptor(), freeBefore) << "a file was left open";
    if (c.status != 0) {
      char report[100];
      // The number is padded to three digits, so status 5 is expected as "005".
      std::snprintf(report, sizeof report, "Runtime error %03d at %s.\n", c.status, c.location);
      EXPECT_EQ(farewell, report);
    }
    EXPECT_EQ(state->scaleCount, c.scaleCount);
    EXPECT_EQ(state->arpeggioCount, c.arpeggioCount);
    EXPECT_EQ(state->tuningCount, c.tuningCount);
    // A list that failed part way is no list: its slot 1 is not made blank.
    const auto complete = [&](const char* name) {
      // The location names the file that failed: "LoadLibrary:arpegfil:read" makes this false for
      // the arpeggios and true for the other two. A list that was never reached also counts as
      // complete, but its kUntouched count keeps ExpectItems from expecting a blank slot.
      return std::string(c.location).find(name) == std::string::npos;
    };
    ExpectItems(state->scales, c.scaleCount, complete(SCALE_FILE_NAME), 1);
    ExpectItems(state->arpeggios, c.arpeggioCount, complete(ARPEGGIO_FILE_NAME), 2);
    ExpectTunings(c.tuningCount, complete(TUNING_FILE_NAME));
    // Holds after a failed load as well as a good one, so the caller has nothing to close in
    // either case.
    for (const RecordFile* file : {&state->scaleFile, &state->arpeggioFile, &state->tuningFile})
      EXPECT_EQ(file->descriptor, -1);
  }
};

// The files are loaded in the order scalefil, arpegfil, tuningfi, and the counts show how far a
// load got. A file that cannot be opened leaves its count unset, while one that opens and then
// breaks off has the number of whole records before the break: 46 bytes of arpeggios give 0, not
// kUntouched.
TEST(LoadLibrary, LoadsWholeFilesAndStopsAtTheFirstFailure) {
  // Ninety-nine whole records and part of another fail as a short read (100), while a whole
  // hundredth record fails on the count (201). In both cases the 99 records before it stay loaded.
  const LoadCase cases[] = {
      {"n whole records each", Whole(3), Whole(2), Whole(4), 0, "", 3, 2, 4},
      {"one record each", Whole(1), Whole(1), Whole(1), 0, "", 1, 1, 1},
      {"99 records each", Whole(99), Whole(99), Whole(99), 0, "", 99, 99, 99},
      {"empty files", Whole(0), Whole(0), Whole(0), 0, "", 0, 0, 0},
      {"47n+1 byte scales", Partial(2, 1), Whole(1), Whole(1), 100, "LoadLibrary:scalefil:read", 2,
       kUntouched, kUntouched},
      {"46 bytes of arpeggios", Whole(3), Partial(0, 46), Whole(1), 100, "LoadLibrary:arpegfil:read", 3, 0,
       kUntouched},
      {"33n+32 byte tunings", Whole(3), Whole(2), Partial(4, 32), 100, "LoadLibrary:tuningfi:read", 3, 2, 4},
      {"33n+1 byte tunings", Whole(3), Whole(2), Partial(1, 1), 100, "LoadLibrary:tuningfi:read", 3, 2, 1},
      {"99 scales and part of a 100th", Partial(99, 10), Whole(1), Whole(1), 100, "LoadLibrary:scalefil:read",
       99, kUntouched, kUntouched},
      {"100 scales", Whole(100), Whole(1), Whole(1), 201, "LoadLibrary:scalefil:count", 99, kUntouched,
       kUntouched},
      {"100 arpeggios", Whole(1), Whole(100), Whole(1), 201, "LoadLibrary:arpegfil:count", 1, 99, kUntouched},
      {"100 tunings", Whole(1), Whole(1), Whole(100), 201, "LoadLibrary:tuningfi:count", 1, 1, 99},
      // A directory later in the order would give 5 if it were opened first.
      {"missing scalefil", Missing(), Directory(), Directory(), 2, "LoadLibrary:scalefil:open", kUntouched,
       kUntouched, kUntouched},
      {"missing arpegfil", Whole(3), Missing(), Directory(), 2, "LoadLibrary:arpegfil:open", 3, kUntouched,
       kUntouched},
      {"missing tuningfi", Whole(3), Whole(2), Missing(), 2, "LoadLibrary:tuningfi:open", 3, 2, kUntouched},
      {"directory for scalefil", Directory(), Whole(1), Whole(1), 5, "LoadLibrary:scalefil:open", kUntouched,
       kUntouched, kUntouched},
      {"directory for arpegfil", Whole(3), Directory(), Whole(1), 5, "LoadLibrary:arpegfil:open", 3,
       kUntouched, kUntouched},
      {"directory for tuningfi", Whole(3), Whole(2), Directory(), 5, "LoadLibrary:tuningfi:open", 3, 2,
       kUntouched},
  };
  for (const LoadCase& c : cases) {
    LoadScene scene;
    scene.Check(c);
    // An ASSERT inside Check returns only from the function it stands in, so the loop has to look
    // for it here and stop.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A file that may be read but not written loads, for browsing and editing;
// x then says why it cannot save. One that may not be read is refused.
TEST(LoadLibrary, AFileThatMayNotBeWrittenLoadsAndOneThatMayNotBeReadIsAccessDenied) {
  // The temporary lasts just for this condition, so the trial does not affect the files placed
  // later.
  if (!PermissionsBind().Works())
    GTEST_SKIP() << "running as root without the right to drop CAP_DAC_OVERRIDE: permission bits cannot bind";
  struct Case {
    LoadCase load;
    std::array<bool, 3> readOnly;  // scalefil, arpegfil, tuningfi
  };
  const Case cases[] = {
      {{"read-only scalefil", ReadOnly(2), Whole(1), Whole(1), 0, "", 2, 1, 1}, {true, false, false}},
      {{"read-only tuningfi", Whole(2), Whole(1), ReadOnly(1), 0, "", 2, 1, 1}, {false, false, true}},
      {{"all read-only", ReadOnly(3), ReadOnly(4), ReadOnly(5), 0, "", 3, 4, 5}, {true, true, true}},
      {{"unreadable arpegfil", Whole(2), WriteOnly(3), Whole(1), 5, "LoadLibrary:arpegfil:open", 2,
        kUntouched, kUntouched},
       {false, false, false}},
  };
  for (const Case& c : cases) {
    LoadScene scene;
    scene.Check(c.load);
    // The flag is expected only on files that opened without write access. It stays false for the
    // file that was refused and for the one after it.
    EXPECT_EQ(scene.state->scaleFile.readOnly, c.readOnly[0]) << c.load.what;
    EXPECT_EQ(scene.state->arpeggioFile.readOnly, c.readOnly[1]) << c.load.what;
    EXPECT_EQ(scene.state->tuningFile.readOnly, c.readOnly[2]) << c.load.what;
  }
}

TEST(LoadLibrary, NoFreeDescriptorIsTooManyOpenFiles) {
  LoadScene scene;
  // A good load first shows that the files themselves are in order, so the failure below can come
  // only from the limit.
  scene.Check({"all three files", Whole(1), Whole(1), Whole(1), 0, "", 1, 1, 1});
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit tight = saved;
  // The limit is one more than the highest number allowed. If 5 is the lowest free descriptor,
  // then 0 to 4 are taken and a limit of 5 leaves none to give out. Only the soft limit changes,
  // so it can be raised again without privilege.
  tight.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  const int status = scene.Load();
  // Put back before anything is checked, so that the rest of the process can open files again
  // whatever the outcome.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(scene.farewell, "Runtime error 004 at LoadLibrary:scalefil:open.\n");
}

// Under the report's line, standard error says which file, why, and what to
// do about it where there is something to do.
TEST(LoadLibrary, EveryFailureIsExplainedWithTheFileTheReasonAndTheRemedy) {
  struct Case {
    const char* what;
    FileLayout scales, arpeggios, tunings;
    std::string advice;
  };
  const std::string kNoLibrary =
      "fretolux: scalefil: No such file or directory\n"
      "fretolux: this folder holds no library (scalefil, arpegfil and tuningfi)\n"
      "fretolux: start on a library of your own: fretolux-seed --user && fretolux -u\n"
      "fretolux: or run fretolux-seed to copy the shipped library here,\n"
      "fretolux: or fretolux --library DIR to use the library in DIR\n";
  const std::string kPlainFile = "fretolux: each library file must be a plain file of records\n";
  // The advice depends on what is there, not just on the first failure: with all three files
  // absent the folder "holds no library", but with one absent the text explains that a library is
  // all three.
  const Case cases[] = {
      {"no library at all", Missing(), Missing(), Missing(), kNoLibrary},
      {"arpegfil missing", Whole(1), Missing(), Whole(1),
       "fretolux: arpegfil: No such file or directory\n"
       "fretolux: a library is all three files: scalefil, arpegfil and tuningfi\n"
       "fretolux: (an empty file is an empty list); fretolux-seed adds missing ones\n"},
      {"partial scale record", Partial(2, 5), Whole(1), Whole(1),
       "fretolux: scalefil: the file ends part way through a record\n"
       "fretolux: a scale or arpeggio file is a whole number of 47-byte records;\n"
       "fretolux: this one is damaged or is not a library file\n"},
      {"partial tuning record", Whole(1), Whole(1), Partial(1, 2),
       "fretolux: tuningfi: the file ends part way through a record\n"
       "fretolux: a tuning file is a whole number of 33-byte records;\n"
       "fretolux: this one is damaged or is not a library file\n"},
      {"100 arpeggios", Whole(1), Whole(100), Whole(1),
       "fretolux: arpegfil: it holds more than 99 records, the most a list takes\n"
       "fretolux: a list holds 99 at most: remove entries with fretolux-library\n"
       "fretolux: (print the file as text, edit the text, build the file again)\n"},
      {"folder for tuningfi", Whole(1), Whole(1), Directory(),
       "fretolux: tuningfi: Is a directory\n" + kPlainFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadScene scene;
    Place(SCALE_FILE_NAME, c.scales, ItemFileBytes(1, 100), ITEM_RECORD_BYTES);
    Place(ARPEGGIO_FILE_NAME, c.arpeggios, ItemFileBytes(2, 100), ITEM_RECORD_BYTES);
    Place(TUNING_FILE_NAME, c.tunings, TuningFileBytes(100), TUNING_RECORD_BYTES);
    // Any failure will do here; the exact numbers belong to the tables of the tests above.
    EXPECT_NE(scene.Load(), 0);
    EXPECT_EQ(scene.advice, c.advice);
    std::istringstream lines(scene.advice);
    // getline drops the newline, so the limit is 79 visible characters for each line, prefix
    // included.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
  // A FIFO, or a link to a device, is refused before it is opened.
  LoadScene scene;
  // Opening a FIFO to read waits for a writer, and there is none here, so a load that opened it
  // first would hang instead of returning 162.
  ASSERT_EQ(mkfifo(SCALE_FILE_NAME, 0644), 0);
  EXPECT_EQ(scene.Load(), 162);
  EXPECT_EQ(scene.farewell, "Runtime error 162 at LoadLibrary:scalefil:open.\n");
  EXPECT_EQ(scene.advice, "fretolux: scalefil: it is not a regular file\n" + kPlainFile);
  LoadScene device;
  // Reading /dev/zero never reaches an end, so the type has to be judged through the link and not
  // by reading.
  ASSERT_EQ(symlink("/dev/zero", SCALE_FILE_NAME), 0);
  EXPECT_EQ(device.Load(), 162);
  EXPECT_EQ(device.farewell, "Runtime error 162 at LoadLibrary:scalefil:open.\n");
  EXPECT_EQ(device.advice, "fretolux: scalefil: it is not a regular file\n" + kPlainFile);
  // The checks above have already run and still count; just the unreadable file is left out.
  if (!PermissionsBind().Works()) GTEST_SKIP() << "permission bits cannot bind for root here";
  LoadScene unreadable;
  Place(SCALE_FILE_NAME, WriteOnly(1), ItemFileBytes(1, 1), ITEM_RECORD_BYTES);
  {
    PermissionsBind permissions;
    EXPECT_EQ(unreadable.Load(), 5);
  }
  EXPECT_EQ(unreadable.advice,
            "fretolux: scalefil: Permission denied\n"
            "fretolux: each library file must be readable by you (chmod u+r scalefil);\n"
            "fretolux: one you may not write opens for browsing, and x says why it cannot save\n");
}

// chmod is the owner's to run: for another user's file the advice is a
// library of one's own, wherever the folder was named (seeding that folder
// keeps the file that is there). As nobody, in a child, over root's
// unreadable file.
TEST(LoadLibrary, AnotherUsersUnreadableFileIsNeverToldToChmod) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to make";
  for (const LibraryAdviceFolder& where :
       {LibraryAdviceFolder{}, LibraryAdviceFolder{"/srv/shared", "fretolux-seed /srv/shared"}}) {
    SCOPED_TRACE(where.seedCommand);
    LoadScene scene;
    scene.where = where;
    Place(SCALE_FILE_NAME, WriteOnly(1), ItemFileBytes(1, 1), ITEM_RECORD_BYTES);
    // Others must be able to enter the folder, or the child would be stopped by the folder's mode
    // instead of the file's.
    ASSERT_EQ(chmod(".", 0755), 0);
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(channel[0]);
      std::string said = "could not become nobody";
      // The group goes first: once setuid has given up root, setgid would be refused. It is done
      // in the child because the change cannot be undone, and the parent needs root for the next
      // round.
      if (setgid(65534) == 0 && setuid(65534) == 0) {
        scene.Load();
        said = scene.advice;
      }
      // _exit skips destructors, so the child does not tear down the scene it shares with the
      // parent, nor go on to run the remaining tests.
      if (write(channel[1], said.data(), said.size()) < 0) _exit(2);
      _exit(0);
    }
    // While the parent held this end open, reading the pipe would not come to an end when the
    // child exits.
    close(channel[1]);
    const ChildResult ended = AwaitChild(child, channel[0], 60, "the advice from the child run as nobody");
    ASSERT_EQ(ended.fault, "");
    EXPECT_EQ(ended.output,
              "fretolux: scalefil: Permission denied\n"
              "fretolux: it belongs to another user and you may not read it;\n"
              "fretolux: fretolux-seed --user && fretolux -u gives you a library of your own\n");
  }
}

// A library folder named by an option or the variable: the remedy names it
// and the seed command that fills it, not "here" and a bare fretolux-seed,
// which would seed wherever the user happens to be.
TEST(LoadLibrary, TheRemedyForAFolderNamedElsewhereNamesItAndItsSeedCommand) {
  struct Case {
    const char* what;
    FileLayout arpeggios;
    std::string advice;
  };
  // LoadScene has removed all three files and only arpegfil is ever put back, so scalefil is the
  // first failure in both cases and arpegfil alone decides which advice appears.
  const Case cases[] = {
      {"no library at all", Missing(),
       "fretolux: scalefil: No such file or directory\n"
       "fretolux: /srv/lib holds no library (scalefil, arpegfil and tuningfi)\n"
       "fretolux: run fretolux-seed /srv/lib to copy the shipped library there,\n"
       "fretolux: or fretolux --library DIR to use the library in DIR\n"},
      {"scalefil missing", Whole(1),
       "fretolux: scalefil: No such file or directory\n"
       "fretolux: a library is all three files: scalefil, arpegfil and tuningfi\n"
       "fretolux: (an empty file is an empty list); to add the missing ones, run\n"
       "fretolux: fretolux-seed /srv/lib\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadScene scene;
    Place(ARPEGGIO_FILE_NAME, c.arpeggios, ItemFileBytes(2, 1), ITEM_RECORD_BYTES);
    // The folder is only quoted in the advice; the load still uses the scene's own files, so
    // /srv/lib need not exist.
    scene.where = {"/srv/lib", "fretolux-seed /srv/lib"};
    EXPECT_EQ(scene.Load(), 2);
    EXPECT_EQ(scene.advice, c.advice);
  }
}

TEST(LoadLibrary, TheErrorReportIsWrittenOnTheConsole) {
  LoadScene scene;
  ASSERT_EQ(scene.Load(), 2);
  // The text is exactly 47 characters long, and unlike farewell it has no newline, since it is
  // read back from the screen.
  EXPECT_EQ(ShownRow(1, 1, 47), "Runtime error 002 at LoadLibrary:scalefil:open.");
}

}  // namespace
