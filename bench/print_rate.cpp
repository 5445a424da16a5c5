/*
 * Measures diagram drawing in two stages, each once for text and once for SVG. The first builds
 * and renders prepared requests inside this process; the second forks the real program and waits
 * for it to finish. Both work in whole passes over the library's scales and divide the diagrams
 * drawn by the time that really passed.
 */
#include "bench/print_rate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "app/print/fretboard.h"
#include "app/print/print_library.h"
#include "app/print/renderers.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
// The least time for each of the four figures; a pass begun before the limit is finished, so a
// measurement can run longer.
constexpr double kSecondsPerFigure = 0.5;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs the command with its output thrown away; it must succeed.
void RunQuietly(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Only standard output is redirected, so the command's error messages stay visible. The child
    // leaves through _exit, which does not flush stdio buffers copied from the parent a second
    // time.
    if (freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execv does not search PATH, so the first argument has to be a path to the program. It
    // returns only on failure, and the 127 below then makes the parent throw.
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("fretolux-print failed: " + arguments[0]);
}

}  // namespace

PrintRate MeasurePrintRate(const std::string& program, const std::string& libraryDirectory) {
  PrintLibrary library;
  std::string error;
  std::vector<std::string> warnings;
  if (!ReadPrintLibrary(libraryDirectory, library, error, warnings)) throw std::runtime_error(error);
  if (library.scaleCount == 0) throw std::runtime_error("the bench library has no scales");

  PrintRate rate;
  rate.diagramsPerRun = library.scaleCount;
  std::vector<FretboardRequest> requests;
  const char* keys[] = {"C", "F#", "Bb", "E"};
  for (int slot = 1; slot <= library.scaleCount; ++slot) {
    FretboardRequest request;
    request.item = library.scales[slot];
    // Keys rotate with the slot: slot 1 gets F#, slot 2 Bb, slot 3 E and slot 4 C.
    request.key = *ParseKeyName(keys[slot % 4]);
    request.tuning.notes = TuningOfRecord(library.tunings[1]);
    requests.push_back(request);
  }
  std::size_t bytes = 0;  // kept, so the rendering is not optimised away
  for (const bool svg : {false, true}) {
    long diagrams = 0;
    const Clock::time_point start = Clock::now();
    // The clock is checked between passes, so every scale weighs the same in the average. The
    // division below reads the clock again and so includes the overrun.
    while (Seconds(start) < kSecondsPerFigure) {
      for (const FretboardRequest& request : requests) {
        const Fretboard board = BuildFretboard(request);
        bytes +=
            svg ? RenderSvg({board}, RenderSettings{}).size() : RenderText(board, RenderSettings{}).size();
        ++diagrams;
      }
    }
    (svg ? rate.svgPerSecond : rate.textPerSecond) = static_cast<double>(diagrams) / Seconds(start);
  }
  if (bytes == 0) throw std::runtime_error("nothing was rendered");

  for (const bool svg : {false, true}) {
    long diagrams = 0;
    const Clock::time_point start = Clock::now();
    while (Seconds(start) < kSecondsPerFigure) {
      RunQuietly({program, "-L", libraryDirectory, "--all", "-f", svg ? "svg" : "text"});
      // One run with --all is counted as one diagram per scale.
      diagrams += library.scaleCount;
    }
    (svg ? rate.commandSvgPerSecond : rate.commandTextPerSecond) =
        static_cast<double>(diagrams) / Seconds(start);
  }
  return rate;
}

}  // namespace bench
