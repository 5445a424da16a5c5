// Many saves killed at random moments and many copies saving at once, on
// real files: no file may ever hold a mix that a load takes as whole. The
// figures go to standard output; FRETOLUX_SAVE_RUNS multiplies the rounds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "library/file_failure.h"
#include "library/records/library_file_names.h"
#include "library/records/rewrite_mark.h"
#include "library/save_file.h"
#include "tests/library/library_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/library_directory.h"

namespace {

namespace fs = std::filesystem;

// Multiplies base by FRETOLUX_SAVE_RUNS. Unset, zero, negative or non-numeric values (atoi gives 0
// for the last) count as 1, so with base 20 a setting of 3 gives 60 rounds and "abc" gives 20.
int Rounds(int base) {
  const char* factor = std::getenv("FRETOLUX_SAVE_RUNS");
  return base * (factor != nullptr && std::atoi(factor) > 0 ? std::atoi(factor) : 1);
}

// Turns a FileFailure into false plus one line of text, which a forked copy can send through a
// pipe. On success reason keeps whatever it held before.
bool SaveBytes(RecordFile& file, const std::string& bytes, std::string& reason) {
  BindFile(file, SCALE_FILE_NAME, ITEM_RECORD_BYTES);
  try {
    SaveWhole(file, bytes, "SaveLibrary");
    return true;
  } catch (const FileFailure& failure) {
    reason = failure.location + ": " + failure.reason;
    return false;
  }
}

// Puts the caller in the position of a copy that has just loaded: file takes on the identities of
// what is on disk at this moment, without reading a record.
void Loaded(RecordFile& file) {
  BindFile(file, SCALE_FILE_NAME, ITEM_RECORD_BYTES);
  CurrentIdentity(SCALE_FILE_NAME, file.identity);
  CurrentLinkIdentity(SCALE_FILE_NAME, file.link);
}

// A killed child cannot tidy up after itself, so both kinds of stray file and the attribute go
// here; otherwise the next round would be judged by this round's mark. A failing removexattr is
// ignored, as there is often no attribute to remove.
void RemoveLeftovers() {
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    if (IsTemporaryName(name, SCALE_FILE_NAME) || name == RewriteCopyName(SCALE_FILE_NAME)) fs::remove(entry);
  }
  removexattr(SCALE_FILE_NAME, kRewriteAttribute);
}

TEST(SaveRuns, SavesKilledAtRandomLeaveAWholeFileOrOneTheLoadRefuses) {
  // Lengths of 3, 9 and 1 records make successive saves both grow and shrink the file.
  const std::string lists[] = {ItemFileBytes(1, 3), ItemFileBytes(2, 9), ItemFileBytes(3, 1)};
  std::mt19937 random(20261224);
  int kills = 0, cutOff = 0, mixed = 0, whole = 0, wholeRefused = 0, copyKills = 0;
  // Half the kills in place (a second name forces it): marked by the
  // attribute, and, where root can mount a file system without attributes
  // (ramfs), half of those by the copy beside the file.
  enum class Way { InPlace, InPlaceWithACopy, Replaced };
  for (const Way way : {Way::InPlace, Way::InPlaceWithACopy, Way::Replaced}) {
    LibraryDirectory directory;
    bool mounted = false;
    if (way == Way::InPlaceWithACopy) {
      fs::create_directory("ram");
      mounted = geteuid() == 0 && mount("ramfs", "ram", "ramfs", 0, "mode=0755") == 0;
      if (!mounted) continue;
      fs::current_path("ram");
    }
    WriteRaw(SCALE_FILE_NAME, lists[0]);
    if (way != Way::Replaced) {
      ASSERT_EQ(link(SCALE_FILE_NAME, "scales.other"), 0);
    }
    // The two in-place ways at 20 rounds each match the 40 of the replacing way.
    const int rounds = way == Way::Replaced ? Rounds(40) : Rounds(20);
    for (int round = 0; round < rounds; ++round) {
      if (way == Way::InPlaceWithACopy) ++copyKills;
      const pid_t child = fork();
      if (child == 0) {
        RecordFile file;
        std::string reason;
        // The child never leaves this loop, so only the SIGKILL ends it and it never runs the
        // parent's checks or destructors.
        for (int i = 0;; ++i) {
          // Taken anew on every pass, because the save before may have put a different file under
          // the name.
          Loaded(file);
          SaveBytes(file, lists[i % 3], reason);
        }
      }
      usleep(std::uniform_int_distribution<useconds_t>(200, 3000)(random));
      kill(child, SIGKILL);
      // Once the child is reaped nothing writes any more, so what is read below stays still.
      waitpid(child, nullptr, 0);
      ++kills;
      const std::string bytes = ReadRaw(SCALE_FILE_NAME);
      const int fd = open(SCALE_FILE_NAME, O_RDONLY | O_CLOEXEC);
      // An empty answer means a load would take the file as whole. This has to be asked before
      // RemoveLeftovers, which deletes the marks that the answer may depend on.
      const std::string told = CutOffRewrite(SCALE_FILE_NAME, fd, bytes);
      close(fd);
      if (bytes == lists[0] || bytes == lists[1] || bytes == lists[2]) {
        ++whole;
        if (!told.empty()) {
          ++wholeRefused;
          ADD_FAILURE() << "a whole list that a load would refuse, round " << round;
        }
        RemoveLeftovers();
        continue;
      }
      if (told.empty()) {
        ++mixed;
        ADD_FAILURE() << "a file of neither list that a load would take as whole, round " << round;
      } else {
        ++cutOff;
      }
      RemoveLeftovers();
      WriteRaw(SCALE_FILE_NAME, lists[0]);
    }
    if (mounted) {
      // A file system that holds the current directory is busy and would not unmount.
      fs::current_path("..");
      umount("ram");
    }
  }
  std::cout << "save runs: " << kills << " kills during saves (half in place, " << copyKills
            << " of them marked by a copy), " << cutOff << " left a cut-off rewrite that the load refused, "
            << mixed << " files mixed unnoticed, " << whole << " whole lists, " << wholeRefused
            << " of them refused\n";
}

TEST(SaveRuns, CopiesSavingAtOnceLeaveOneWholeListAndTheOthersAReason) {
  constexpr int kCopies = 6;
  int saves = 0, won = 0, refused = 0, mixed = 0;
  for (const bool inPlace : {true, false}) {
    LibraryDirectory directory;
    for (int round = 0; round < Rounds(10); ++round) {
      WriteRaw(SCALE_FILE_NAME, ItemFileBytes(9, 2));
      // Linked in the first round only: the second name stays in the directory, and a further link
      // to it would fail.
      if (inPlace && round == 0) {
        ASSERT_EQ(link(SCALE_FILE_NAME, "scales.other"), 0);
      }
      int start[2], results[2];
      ASSERT_EQ(pipe(start), 0);
      ASSERT_EQ(pipe(results), 0);
      std::vector<pid_t> children;
      for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = fork();
        if (child == 0) {
          // The start pipe ends when every copy has read the file and let
          // go of its end: then all go at once.
          RecordFile file;
          // Must come before this copy closes start[1]. Otherwise the others could start and save
          // while it was still loading, and it would see the new file instead of the old one.
          Loaded(file);
          close(start[1]);
          close(results[0]);
          char go;
          // Nobody writes to this pipe: read returns 0 once the last write end is closed, and only
          // a negative result is an error.
          if (read(start[0], &go, 1) < 0) _exit(2);
          std::string reason;
          const std::string line = SaveBytes(file, ItemFileBytes(10 + copy, 1 + copy), reason)
                                       ? "saved " + std::to_string(copy) + "\n"
                                       : "refused " + reason + "\n";
          // One short write per copy, which a pipe keeps in one piece, so lines of different
          // copies do not mingle.
          if (write(results[1], line.data(), line.size()) < 0) _exit(2);
          _exit(0);
        }
        children.push_back(child);
      }
      close(start[0]);
      // The reader sees the end of the results only when no write end is left, the parent's
      // included.
      close(results[1]);
      close(start[1]);
      const ChildResult ended = AwaitChildren(children, results[0], 60, "the saving copies' results");
      ASSERT_EQ(ended.fault, "");
      const std::string& said = ended.output;
      saves += kCopies;
      int winner = -1, winners = 0;
      // Relies on the newline that ends both kinds of line.
      for (std::size_t at = 0; at < said.size();) {
        const std::size_t end = said.find('\n', at);
        const std::string line = said.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("saved ")) {
          winner = std::stoi(line.substr(6));
          ++winners;
        } else {
          ++refused;
          // Losing to the lock is the only accepted reason; a copy that fails in another way fails
          // the test.
          EXPECT_TRUE(line.find(":lock: another copy") != std::string::npos) << line;
        }
      }
      won += winners;
      EXPECT_EQ(winners, 1) << "round " << round << ":\n" << said;
      const std::string bytes = ReadRaw(SCALE_FILE_NAME);
      // Seed and length both depend on the copy, so the contents tell who wrote them: after "saved
      // 3" the file must equal ItemFileBytes(13, 4).
      if (winner < 0 || bytes != ItemFileBytes(10 + winner, 1 + winner)) {
        ++mixed;
        ADD_FAILURE() << "the file is not the winner's list, round " << round;
      }
    }
  }
  std::cout << "save runs: " << saves << " concurrent saves (" << kCopies
            << " copies at once, half in place): " << won << " saved, " << refused
            << " refused with their reason, " << mixed << " files mixed\n";
}

}  // namespace
