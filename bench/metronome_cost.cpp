/*
 * Runs the practice program's metronome on a pseudo-terminal, reads its CPU counter on both sides
 * of a ten-second stretch, and then measures the clicks it wrote to an audio file. The file is
 * read after the program has been told to quit and its exit awaited. Failures are reported through
 * the problem field, so a caller has to look at that before using the figures.
 */
#include "bench/metronome_cost.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench/pty_process.h"

namespace bench {

namespace {

constexpr int kBpm = 137;
constexpr int kSubdivision = 3;
constexpr double kSeconds = 10;

// Nanoseconds the process has run on a CPU (the first field of schedstat).
long long CpuNanos(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  // If the file cannot be opened, the extraction leaves this -1 alone, and the caller tests for a
  // negative value.
  long long nanos = -1;
  in >> nanos;
  return nanos;
}

}  // namespace

MetronomeCost MeasureMetronome(const std::string& practiceProgram,
                               const std::vector<std::string>& environment, const std::string& dir,
                               const std::string& audioPath) {
  MetronomeCost cost;
  // Clicks left by an earlier run must not be counted as this run's.
  std::remove(audioPath.c_str());
  PtyProcess process({practiceProgram, "metronome", "--bpm", std::to_string(kBpm), "--subdivision",
                      std::to_string(kSubdivision)},
                     environment, dir);
  // Past its start-up (the sound library, the first frames), then measured.
  process.DrainFor(1);
  const long long cpuBefore = CpuNanos(process.Pid());
  const Nanos wallBefore = Now();
  process.DrainFor(kSeconds);
  const long long cpuAfter = CpuNanos(process.Pid());
  cost.seconds = static_cast<double>(Now() - wallBefore) / 1e9;
  process.Send("q", 10);
  std::string rest;
  if (process.AwaitExit(10, &rest) != 0) cost.problem = "fretolux-practice did not end with status 0 after q";
  if (cpuBefore < 0 || cpuAfter < 0) cost.problem = "no /proc/PID/schedstat to read the CPU time from";
  cost.cpuPercent = static_cast<double>(cpuAfter - cpuBefore) / 1e9 / cost.seconds * 100;

  std::ifstream in(audioPath, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int64_t> onsets;
  // Starting at the threshold lets a click on the very first sample count as an onset. At 48
  // samples a millisecond, 240 zero samples are 5 ms, so a waveform crossing zero does not start a
  // new click.
  std::int64_t silent = 240;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (sample == 0) {
      ++silent;
      continue;
    }
    if (silent >= 240) onsets.push_back(static_cast<std::int64_t>(i / 2));
    silent = 0;
  }
  cost.onsets = static_cast<int>(onsets.size());
  if (onsets.size() < 10 && cost.problem.empty()) cost.problem = "no clicks were captured in " + audioPath;
  // 137 beats of 3 clicks are 411 a minute, so clicks lie about 7007.3 samples, or 146 ms, apart.
  const double spacing = 60.0 * 48000 / (kBpm * kSubdivision);
  for (std::size_t k = 0; k < onsets.size(); ++k)
    cost.worstOnsetMs = std::max(
        cost.worstOnsetMs,
        std::fabs(static_cast<double>(onsets[k] - onsets[0]) - static_cast<double>(k) * spacing) / 48.0);
  return cost;
}

}  // namespace bench
