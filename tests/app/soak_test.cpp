// A long session of random keys: the program must not grow. (Whether it slows
// down is measured by `make bench`, where timing belongs.)

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "screen/console/program_exit.h"
#include "tests/fuzz/fuzz_cases.h"
#include "tests/support/program_run.h"
#include "tests/support/random_keys.h"

#if defined(__SANITIZE_ADDRESS__)
#define FRETOLUX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRETOLUX_ASAN 1
#endif
#endif

namespace {

TEST(Soak, TwoHundredThousandRandomKeysDoNotGrowMemory) {
  fuzz::ScratchDirectory scratch;
  fuzz::PlaceLibrary(fuzz::ReadLibrary(FRETOLUX_LIBRARY_DIR));
  RandomKeys keys(20240611, 200000);
  int runs = 0;
  // q ends a run; the next starts on what the last one saved, as a user
  // starting the program again would.
  for (;;) {
    const ProgramRun run = RunProgram(keys);
    ++runs;
    if (run.status == SCRIPT_ENDED_STATUS) break;
    ASSERT_EQ(run.status, 0) << run.farewell << " after " << keys.KeysRead() << " keys";
  }
  ASSERT_EQ(keys.checkpoints.size(), 10u);
  const RandomKeys::Checkpoint& first = keys.checkpoints.front();
  const RandomKeys::Checkpoint& last = keys.checkpoints.back();
  std::printf("soak: %ld keys in %d runs; resident %ld KiB after the first tenth, %ld KiB after the last\n",
              keys.KeysRead(), runs, first.residentKb, last.residentKb);
  EXPECT_GT(runs, 10) << "the keys should quit and restart the program now and then";
  // Under AddressSanitizer freed memory waits in quarantine and the resident
  // size climbs by design; leaks are its own report there.
#ifndef FRETOLUX_ASAN
  EXPECT_LE(last.residentKb, first.residentKb + 256) << "resident memory grew";
#endif
}

}  // namespace
