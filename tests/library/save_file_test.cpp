// Saving one file: what decides between a new copy and a rewrite in place,
// what each keeps, and what is left when a rewrite in place fails.

#include "library/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "library/file_failure.h"
#include "library/library_files.h"
#include "tests/library/library_test_support.h"
#include "tests/support/library_directory.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Saves bytes to "scalefil"; the failure is kept for the test to read.
struct OneFile {
  LibraryDirectory directory;
  RecordFile file{};
  FileFailure failure{};
  // Save returns Replaced after a failure too, so a test has to look at this flag before it trusts
  // the result.
  bool failed = false;

  SaveWay Save(const std::string& bytes) {
    BindFile(file, SCALE_FILE_NAME, ITEM_RECORD_BYTES);
    try {
      // The last argument becomes the first part of a failure's location, as in
      // "SaveLibrary:scalefil:write".
      return SaveWhole(file, bytes, "SaveLibrary");
    } catch (const FileFailure& caught) {
      failure = caught;
      failed = true;
      return SaveWay::Replaced;
    }
  }
};

// Tells the two ways of saving apart: a rewrite in place keeps the inode, a new copy has another.
// stat follows symbolic links, so for a link this is the target's inode.
ino_t InodeOf(const char* name) {
  struct stat status {};
  stat(name, &status);
  return status.st_ino;
}

TEST(SaveFile, TemporaryNamesAreTheFileNameBetweenADotAndSixLettersOrDigits) {
  struct Case {
    const char* entry;
    bool temporary;
  };
  // Each false case breaks one rule: five characters, seven characters, no leading dot, a hyphen,
  // another file's name, a second dot, and a letter where the dot belongs.
  const Case cases[] = {
      {".scalefil.Ab12Cd", true},   {".scalefil.XXXXXX", true},   {".scalefil.Ab12C", false},
      {".scalefil.Ab12Cde", false}, {"scalefil.Ab12Cd", false},   {".scalefil.Ab-2Cd", false},
      {".arpegfil.Ab12Cd", false},  {"..scalefil.Ab12Cd", false}, {".scalefilXAb12Cd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.entry, "scalefil"), c.temporary) << c.entry;
}

TEST(SaveFile, ExtendedAttributesAndAnAclGoWithTheNewCopy) {
  OneFile scene;
  WriteRaw("scalefil", ItemFileBytes(5, 2));
  // An access ACL as the kernel stores it: version 2, then (tag, permissions,
  // id) entries: owner rw, user nobody r, group r, mask rw, others none.
  struct Entry {
    // Two 16-bit fields and one of 32 bits leave no padding, so the array can be copied byte for
    // byte: 4 bytes of version and 5 entries of 8 make 44.
    std::uint16_t tag, permissions;
    std::uint32_t id;
  };
  const std::uint32_t version = 2;
  // Only the entry for a named user carries an id; the others hold ~0u, which stands for none.
  const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 4, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
  std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
  acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
  if (setxattr("scalefil", "user.fretolux.origin", "shared", 6, 0) != 0 ||
      setxattr("scalefil", "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "no extended attributes or ACLs here: " << std::strerror(errno);
  // The group entry grants just read, yet the mode shows 6 for the group, because with a mask
  // present those bits display the mask. Any other mode becomes 0 and fails the next check.
  const mode_t mode = fs::status("scalefil").permissions() == fs::perms(0660) ? 0660 : 0;
  EXPECT_EQ(mode, 0660u) << "the ACL's mask is the group's bits";
  const ino_t before = InodeOf("scalefil");

  EXPECT_EQ(scene.Save(ItemFileBytes(1, 3)), SaveWay::Replaced);
  ASSERT_FALSE(scene.failed) << scene.failure.location;
  // A new inode proves that the file was replaced, so the attributes checked below must have been
  // carried over to it.
  EXPECT_NE(InodeOf("scalefil"), before);
  EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(1, 3));
  // getxattr adds no terminator; the zeroed buffer supplies it for the string comparison.
  char value[64] = {};
  EXPECT_EQ(getxattr("scalefil", "user.fretolux.origin", value, sizeof value), 6);
  EXPECT_STREQ(value, "shared");
  std::string kept(256, '\0');
  const ssize_t size = getxattr("scalefil", "system.posix_acl_access", kept.data(), kept.size());
  ASSERT_GT(size, 0);
  kept.resize(static_cast<std::size_t>(size));
  EXPECT_EQ(kept, acl);
  EXPECT_EQ(fs::status("scalefil").permissions(), fs::perms(0660));
}

// A file size limit stops the rewrite part way; the old records go back.
TEST(SaveFile, ARewriteInPlaceThatFailsPartWayPutsTheOldBytesBack) {
  OneFile scene;
  WriteRaw("scalefil", ItemFileBytes(5, 2));
  // A second hard link rules out a new copy, which would leave scales.backup on the old records,
  // so the save has to rewrite in place.
  ASSERT_EQ(link("scalefil", "scales.backup"), 0);
  const ino_t before = InodeOf("scalefil");
  CurrentIdentity("scalefil", scene.file.identity);  // as the load would have it
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  // The limit is 4 * 47 + 20 = 208 bytes. The new 470 bytes break off inside the fifth record,
  // while the old 94 fit below it and can be written back.
  tight.rlim_cur = 4 * ITEM_RECORD_BYTES + 20;
  // By default this signal ends the process; when it is ignored, the write fails with an error
  // that the save can handle.
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  scene.Save(ItemFileBytes(1, 10));
  // The limit and the signal go back before the first ASSERT, which could otherwise return with
  // both still in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  ASSERT_TRUE(scene.failed);
  EXPECT_EQ(scene.failure.number, 101);
  EXPECT_EQ(scene.failure.location, "SaveLibrary:scalefil:write");
  EXPECT_EQ(scene.failure.reason, "File too large");
  // The length counts as well: bytes of the longer new content must not remain after the old
  // records.
  EXPECT_EQ(ReadRaw("scalefil"), ItemFileBytes(5, 2));
  EXPECT_EQ(InodeOf("scalefil"), before);
  EXPECT_EQ(InodeOf("scales.backup"), before);
  EXPECT_EQ(scene.file.descriptor, -1);
  FileIdentity now;
  // Writing the old bytes back touches the file, so the stored identity has to be brought up to
  // date, or the next save would take it for someone else's change.
  ASSERT_TRUE(CurrentIdentity("scalefil", now));
  EXPECT_TRUE(SameFile(now, scene.file.identity)) << "restored, the file is still the one that was read";
}

TEST(SaveFile, ALinkToNothingIsSavedThroughMakingItsTarget) {
  OneFile scene;
  unlink("scalefil");
  // The folder exists but the file in it does not, so the link dangles and the save has to create
  // its target.
  fs::create_directory("elsewhere");
  fs::create_symlink("elsewhere/scales", "scalefil");
  CurrentLinkIdentity("scalefil", scene.file.link);  // there when the library was read
  // A new copy would have put a plain file where the link was.
  EXPECT_EQ(scene.Save(ItemFileBytes(1, 2)), SaveWay::InPlace);
  ASSERT_FALSE(scene.failed) << scene.failure.location;
  EXPECT_TRUE(fs::is_symlink("scalefil"));
  EXPECT_EQ(ReadRaw("elsewhere/scales"), ItemFileBytes(1, 2));
}

TEST(SaveFile, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* what;
    void (*place)();
    const char* reason;
  };
  // Both are refused at the create step with error 5. Loading differs for the FIFO, which opens
  // there and fails with 162.
  const Case cases[] = {
      {"FIFO", [] { mkfifo("scalefil", 0644); }, "it is not a regular file"},
      {"folder", [] { mkdir("scalefil", 0755); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneFile scene;
    unlink("scalefil");
    c.place();
    scene.Save(ItemFileBytes(1, 2));
    ASSERT_TRUE(scene.failed);
    EXPECT_EQ(scene.failure.number, 5);
    EXPECT_EQ(scene.failure.location, "SaveLibrary:scalefil:create");
    EXPECT_EQ(scene.failure.reason, c.reason);
    // Makes sure that no new file was put in place of what stood there.
    EXPECT_FALSE(fs::is_regular_file("scalefil"));
  }
}

TEST(SaveFile, ChangesOnDiskSinceTheLoadOrTheLastSaveAreNoticed) {
  struct Case {
    const char* what;
    void (*change)();
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"mode only", [] { chmod("arpegfil", 0600); }, false},
      {"rewritten, same size",
       [] {
         WriteRaw("arpegfil", ItemFileBytes(8, 1));
         // Two writes may share a clock tick; a later one is what shows.
         const timespec later[2] = {{2000000000, 0}, {2000000000, 0}};
         utimensat(AT_FDCWD, "arpegfil", later, 0);
       },
       true},
      {"replaced by a copy",
       [] {
         // The copy has the same bytes but another inode, and the rename puts it under the old
         // name.
         fs::copy_file("arpegfil", "copy");
         fs::rename("copy", "arpegfil");
       },
       true},
      {"removed", [] { unlink("tuningfi"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen screen;
    LibraryDirectory directory;
    auto state = std::make_unique<LibraryState>();
    std::string farewell;
    ASSERT_EQ(LoadInto(*state, farewell), 0);
    // A modification time of its own, whatever the clock's grain.
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, "arpegfil", past, 0);
    // The new time alone must count as a change, while the mode case above must not.
    EXPECT_TRUE(LibraryChangedOnDisk(state->scaleFile, state->tuningFile, state->arpeggioFile));
    AcceptChangesOnDisk(state->scaleFile, state->tuningFile, state->arpeggioFile);  // Y to the question
    // The files go in as scales, tunings, arpeggios, but the lists and their counts as scales,
    // arpeggios, tunings.
    const SaveOutcome saved = SaveLibrary(state->scaleFile, state->tuningFile, state->arpeggioFile,
                                          state->scales, state->scaleCount, state->arpeggios,
                                          state->arpeggioCount, state->tunings, state->tuningCount);
    ASSERT_TRUE(saved.saved) << saved.failure.location;
    // Sets the baseline: if the library's own save already looked like a change, the cases that
    // expect one would pass without testing anything.
    EXPECT_FALSE(LibraryChangedOnDisk(state->scaleFile, state->tuningFile, state->arpeggioFile))
        << "after its own save";
    c.change();
    EXPECT_EQ(LibraryChangedOnDisk(state->scaleFile, state->tuningFile, state->arpeggioFile), c.changed);
  }
}

}  // namespace
