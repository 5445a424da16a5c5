#include "bench/identify_rate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/identify/identify_renderers.h"
#include "app/identify/identify_report.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSecondsPerFigure = 0.5;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Triads to clusters, each bass first, as C = 1 .. B = 12: every kind of
// name the ranking sorts, and sets no chord names.
const std::vector<std::vector<NoteIndex>> kChords = {
    {1, 5, 8},     {5, 8, 1},        {1, 4, 7, 10},    {1, 4, 7, 11}, {5, 8, 11, 1},
    {1, 5, 9},     {1, 5, 8, 11, 4}, {3, 7, 10, 1, 5}, {8, 12, 3, 6}, {1, 6, 8},
    {10, 1, 5, 8}, {1, 5, 11},       {1, 2, 3},        {1, 8},        {1, 5, 8, 11, 3, 10},
};

void RunQuietly(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("fretolux-identify failed: " + arguments[0]);
}

}  // namespace

IdentifyRate MeasureIdentifyRate(const std::string& program, const std::string& libraryDirectory) {
  LibraryLists library;
  std::string error;
  std::vector<std::string> warnings;
  if (!ReadLibraryFolder(libraryDirectory, library, error, warnings)) throw std::runtime_error(error);
  IdentifyRate rate;
  rate.arpeggios = library.arpeggioCount;
  rate.scales = library.scaleCount;

  std::vector<std::vector<GivenNote>> sets;
  for (const std::vector<NoteIndex>& chord : kChords) {
    std::vector<GivenNote> notes;
    for (NoteIndex note : chord) notes.push_back({note, std::nullopt});
    sets.push_back(notes);
  }
  std::size_t bytes = 0;  // kept, so the work is not optimised away
  long identified = 0;
  const Clock::time_point start = Clock::now();
  while (Seconds(start) < kSecondsPerFigure) {
    for (const std::vector<GivenNote>& notes : sets) {
      bytes += RenderIdentifyText(BuildReport(notes, true, library, 10)).size();
      ++identified;
    }
  }
  rate.perSecond = static_cast<double>(identified) / Seconds(start);
  if (bytes == 0) throw std::runtime_error("nothing was identified");

  long runs = 0;
  const Clock::time_point commandStart = Clock::now();
  while (Seconds(commandStart) < kSecondsPerFigure) {
    RunQuietly({program, "-L", libraryDirectory, "--frets", "x32010"});
    ++runs;
  }
  rate.commandPerSecond = static_cast<double>(runs) / Seconds(commandStart);
  return rate;
}

}  // namespace bench
