#pragma once

#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console/console_device.h"
#include "screen/console/program_exit.h"

// A long session of random keys for the program run in process: mostly keys
// that mean something somewhere (commands, Enter, Esc, the cursor letters, yes
// and no, save), with keys without a character and arbitrary bytes mixed in.
// The generator is seeded, so a session repeats exactly. Sounds and waits cost
// nothing; the screen is not shown. After every tenth of the keys it notes the
// resident memory and the time the thread has run, for the soak test (memory)
// and the benchmark (time).
class RandomKeys : public ConsoleDevice {
 public:
  struct Checkpoint {
    long residentKb;
    double threadSeconds;
  };

  RandomKeys(unsigned seed, long totalKeys) : random_(seed), total_(totalKeys) {}

  void Present(const Console&) override {}
  int ReadKeyByte() override {
    if (pendingScan_ >= 0) {
      const int scan = pendingScan_;
      pendingScan_ = -1;
      return scan;
    }
    if (read_ == total_) throw ScriptEnded{};
    ++read_;
    if (read_ % (total_ / 10) == 0) checkpoints.push_back({ResidentKilobytes(), ThreadSeconds()});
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

  static long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
  }

  // The time this thread has run, so a busy machine does not count.
  static double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }

 private:
  std::mt19937 random_;
  long total_;
  long read_ = 0;
  int pendingScan_ = -1;
};
