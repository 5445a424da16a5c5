// A long session of random keys: the program must neither grow nor slow down.
// Keys come from a seeded generator, so a failure repeats exactly.

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_program.h"
#include "screen/console/program_exit.h"
#include "tests/fuzz/fuzz_cases.h"

#if defined(__SANITIZE_ADDRESS__)
#define FRETOLUX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRETOLUX_ASAN 1
#endif
#endif

namespace {

constexpr long kTotalKeys = 200000;
constexpr long kTenth = kTotalKeys / 10;

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The time this thread has run, so a busy machine does not count.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Checkpoint {
  long residentKb;
  double at;
};

// Random keys, mostly ones that mean something somewhere (commands, Enter,
// Esc, the cursor letters, yes and no, save), with keys without a character
// and arbitrary bytes mixed in. Records memory and time after every tenth.
// Sounds and waits cost nothing and are not kept.
class RandomKeys : public ConsoleDevice {
 public:
  explicit RandomKeys(unsigned seed) : random_(seed) {}

  void Present(const Console&) override {}
  int ReadKeyByte() override {
    if (pendingScan_ >= 0) {
      const int scan = pendingScan_;
      pendingScan_ = -1;
      return scan;
    }
    if (read_ == kTotalKeys) throw ScriptEnded{};
    ++read_;
    if (read_ % kTenth == 0) checkpoints.push_back({ResidentKilobytes(), ThreadSeconds()});
    static constexpr std::string_view kMeaningful = "satkfdpciImmx;ynYN\r\r\r\x1b\x1bHPKMHPKMHPKMabq";
    static constexpr std::string_view kScans = "HPKM;QDA";
    const auto roll = random_() % 100;
    if (roll < 75) return static_cast<std::uint8_t>(kMeaningful[random_() % kMeaningful.size()]);
    if (roll < 85) {
      pendingScan_ = static_cast<std::uint8_t>(kScans[random_() % kScans.size()]);
      return 0;
    }
    return static_cast<int>(random_() % 256);
  }
  void ToneOn(int) override {}
  void WaitMilliseconds(int) override {}
  void ToneOff() override {}

  long KeysRead() const { return read_; }
  std::vector<Checkpoint> checkpoints;

 private:
  std::mt19937 random_;
  long read_ = 0;
  int pendingScan_ = -1;
};

TEST(Soak, TwoHundredThousandRandomKeysNeitherGrowMemoryNorSlowDown) {
  fuzz::ScratchDirectory scratch;
  fuzz::PlaceLibrary(fuzz::ReadLibrary(FRETOLUX_LIBRARY_DIR));
  RandomKeys keys(20240611);
  int runs = 0;
  const double start = ThreadSeconds();
  // q ends a run; the next starts on what the last one saved, as a user
  // starting the program again would.
  for (;;) {
    auto state = std::make_unique<AppState>();
    std::string farewell;
    const int status = RunFretolux(*state, keys, &farewell);
    ++runs;
    if (status == SCRIPT_ENDED_STATUS) break;
    ASSERT_EQ(status, 0) << farewell << " after " << keys.KeysRead() << " keys";
  }
  ASSERT_EQ(keys.checkpoints.size(), 10u);
  const Checkpoint& first = keys.checkpoints.front();
  const Checkpoint& last = keys.checkpoints.back();
  const double firstTenth = first.at - start;
  const double lastTenth = last.at - keys.checkpoints[8].at;
  std::printf(
      "soak: %ld keys in %d runs; resident %ld KiB after the first tenth, %ld KiB after the last; "
      "first tenth %.3f s, last tenth %.3f s\n",
      keys.KeysRead(), runs, first.residentKb, last.residentKb, firstTenth, lastTenth);
  EXPECT_GT(runs, 10) << "the keys should quit and restart the program now and then";
  // Under AddressSanitizer freed memory waits in quarantine and the resident
  // size climbs by design; leaks are its own report there.
#ifndef FRETOLUX_ASAN
  EXPECT_LE(last.residentKb, first.residentKb + 256) << "resident memory grew";
#endif
  EXPECT_LE(lastTenth, 3 * firstTenth + 0.01) << "the last tenth took much longer than the first";
}

}  // namespace
