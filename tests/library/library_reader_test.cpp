#include "library/records/library_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "library/records/library_file_names.h"
#include "library/records/record_list.h"
#include "library/records/rewrite_mark.h"
#include "library/records/save_lock.h"
#include "tests/library/library_test_support.h"
#include "tests/support/library_directory.h"

namespace {

// The companion commands' reader: what it gives for each shape of file, and
// that it never blocks on a FIFO nor reads a huge file whole.
TEST(LibraryReader, ReadsWholeRecordsAndSaysWhatItLeftUnread) {
  struct Case {
    const char* what;
    std::string scales;  // bytes of scalefil; "fifo" for a FIFO, "huge" for a 4 GiB sparse file
    bool read;
    int scaleCount;
    std::string errorOrWarning;  // after "DIR/"
  };
  // Too much data or a cut-off end gives a warning and still counts as read; only a file that
  // cannot be used at all makes the call fail.
  const Case cases[] = {
      {"three scales", ItemFileBytes(1, 3), true, 3, ""},
      {"no scales", "", true, 0, ""},
      {"99 scales", ItemFileBytes(1, 99), true, 99, ""},
      {"100 scales", ItemFileBytes(1, 100), true, 99, "scalefil: records after the 99th not read"},
      {"99 scales and a byte", ItemFileBytes(1, 99) + "x", true, 99,
       "scalefil: records after the 99th not read"},
      {"two scales and 7 bytes", ItemFileBytes(1, 2) + "1234567", true, 2,
       "scalefil: 7 bytes after the last whole record not read"},
      {"a FIFO", "fifo", false, 0, "scalefil: not a regular file"},
      {"a 4 GiB file", "huge", true, 99, "scalefil: records after the 99th not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LibraryDirectory directory;
    const std::string folder = directory.Path().string();
    const std::string scalefil = folder + "/" + SCALE_FILE_NAME;
    // The directory comes with a scalefil of its own, and mkfifo refuses a name that exists.
    unlink(scalefil.c_str());
    if (c.scales == "fifo") {
      ASSERT_EQ(mkfifo(scalefil.c_str(), 0644), 0);
    } else if (c.scales == "huge") {
      // A hundred real records come first, so the 99 that are read can be checked like the others.
      // Extending the file then adds a hole that takes almost no disk space. The shift is done in
      // off_t because 4 << 30 does not fit in an int.
      WriteRaw(scalefil, ItemFileBytes(1, 100));
      ASSERT_EQ(truncate(scalefil.c_str(), off_t{4} << 30), 0);
    } else {
      WriteRaw(scalefil, c.scales);
    }
    LibraryLists library;
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_EQ(ReadLibraryFolder(folder, library, error, warnings), c.read);
    // A failure speaks through the error and a success through its first warning, so one column of
    // the table serves both.
    const std::string said = c.read ? (warnings.empty() ? "" : warnings.front()) : error;
    EXPECT_EQ(said, c.errorOrWarning.empty() ? "" : folder + "/" + c.errorOrWarning);
    // After a failure the lists are not looked at; the test expects nothing of them.
    if (!c.read) continue;
    EXPECT_LE(warnings.size(), 1u);
    ASSERT_EQ(library.scaleCount, c.scaleCount);
    for (int slot = 1; slot <= c.scaleCount; ++slot)
      ASSERT_EQ(Bytes(library.scales[slot]), Bytes(TestItem(1, slot))) << "slot " << slot;
    // The directory's own arpeggio and tuning files.
    EXPECT_EQ(library.arpeggioCount, 1);
    EXPECT_EQ(library.tuningCount, 1);
  }
}

TEST(LibraryReader, AMissingFileIsAFailureNamingIt) {
  LibraryDirectory directory;
  const std::string folder = directory.Path().string();
  ASSERT_EQ(unlink((folder + "/" + TUNING_FILE_NAME).c_str()), 0);
  LibraryLists library;
  std::string error;
  std::vector<std::string> warnings;
  EXPECT_FALSE(ReadLibraryFolder(folder, library, error, warnings));
  EXPECT_EQ(error, folder + "/tuningfi: No such file or directory");
}

// The one record loop: encoding a list and decoding its bytes give the
// records back, and the scan says what follows the whole records.
// The companion commands read as the program loads: a file a save cut off
// half rewritten is refused with the program's reason and the way back, and
// a save in progress is waited for, so its finished list is read.
TEST(LibraryReader, HonoursTheMarkOfARewriteAndTheLockOfASave) {
  LibraryDirectory directory;
  const std::string path = (directory.Path() / SCALE_FILE_NAME).string();
  const std::string old = ItemFileBytes(5, 4), saved = ItemFileBytes(1, 2);
  WriteRaw(SCALE_FILE_NAME, saved.substr(0, 10) + old.substr(10));
  const std::string mark =
      "old " + std::to_string(old.size()) + " 0 new " + std::to_string(saved.size()) + " 0";
  if (setxattr(SCALE_FILE_NAME, kRewriteAttribute, mark.data(), mark.size(), 0) != 0)
    GTEST_SKIP() << "no user attributes here";
  LibraryLists library;
  std::string error;
  std::vector<std::string> warnings;
  EXPECT_FALSE(ReadLibraryFolder(directory.Path().string(), library, error, warnings));
  EXPECT_EQ(error,
            path +
                ": a save was cut off part way through rewriting it; it holds neither list: restore "
                "it or build it again with fretolux-library, then: setfattr -x user.fretolux.rewrite " +
                path);

  // Another copy in the middle of that save, which ends it 300 ms later.
  const int other = open(SCALE_FILE_NAME, O_RDWR | O_CLOEXEC);
  ASSERT_EQ(TryLockForSave(other), SaveLock::Held);
  std::thread finish([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(pwrite(other, saved.data(), saved.size(), 0), static_cast<ssize_t>(saved.size()));
    EXPECT_EQ(ftruncate(other, static_cast<off_t>(saved.size())), 0);
    fremovexattr(other, kRewriteAttribute);
    close(other);
  });
  const bool read = ReadLibraryFolder(directory.Path().string(), library, error, warnings);
  finish.join();
  EXPECT_TRUE(read) << error;
  EXPECT_EQ(library.scaleCount, 2);
}

// The one record loop: encoding a list and decoding its bytes give the
// records back, and the scan says what follows the whole records.
TEST(RecordList, EncodedListsDecodeToTheSameRecords) {
  ItemList items{};
  TuningList tunings{};
  for (int slot = 1; slot <= LIST_CAPACITY; ++slot) {
    items[slot] = TestItem(3, slot);
    tunings[slot] = TestTuning(slot);
  }
  // The count five above the capacity checks that EncodeList stops at slot 99 instead of running
  // past the array.
  for (const int count : {0, 1, 42, LIST_CAPACITY, LIST_CAPACITY + 5}) {
    SCOPED_TRACE(count);
    const std::string itemBytes = EncodeList(items, count);
    const std::string tuningBytes = EncodeList(tunings, count);
    const int kept = std::min(count, LIST_CAPACITY);
    EXPECT_EQ(itemBytes, ItemFileBytes(3, kept));
    EXPECT_EQ(tuningBytes, TuningFileBytes(kept));
    ItemList itemsBack{};
    // Two bytes are less than a record, so they are reported as trailing, and even a full list is
    // not said to go beyond its capacity.
    const ListScan scan = DecodeList(itemBytes + "ab", itemsBack);
    EXPECT_EQ(scan.count, kept);
    EXPECT_FALSE(scan.beyondCapacity);
    EXPECT_EQ(scan.trailingBytes, 2u);
    for (int slot = 1; slot <= kept; ++slot) ASSERT_EQ(Bytes(itemsBack[slot]), Bytes(items[slot]));
  }
  TuningList tuningsBack{};
  // One whole record too many sets the flag instead, and no bytes are left over.
  const ListScan beyond = DecodeList(TuningFileBytes(LIST_CAPACITY + 1), tuningsBack);
  EXPECT_EQ(beyond.count, LIST_CAPACITY);
  EXPECT_TRUE(beyond.beyondCapacity);
  EXPECT_EQ(beyond.trailingBytes, 0u);
}

TEST(RecordList, StandardTuningIsEADGBEWithoutAName) {
  const TuningRecord standard = StandardTuningRecord();
  EXPECT_EQ(standard.name.length, 0);
  // Top diagram row first: E B G D A E, C = 1.
  const NoteIndex expected[] = {5, 12, 8, 3, 10, 5};
  // The strings count from 1 and the plain array from 0, hence s - 1. With C as 1, E is 5 and B is
  // 12.
  for (int s = 1; s <= STRING_COUNT; ++s) EXPECT_EQ(standard.notes[s], expected[s - 1]) << "string " << s;
}

}  // namespace
