/*
 * Measures drawing speed twice over the same library: first by building and rendering fretboards
 * in this process, then by starting the real command with its output discarded. TimeRounds paces
 * both, and each measurement is made for text and for SVG. The requests are prepared beforehand,
 * so their set-up is not timed.
 */
#include "bench/print_rate.h"

#include <stdexcept>
#include <vector>

#include "bench/rate_timing.h"
#include "commands/print/fretboard.h"
#include "commands/print/print_library.h"
#include "commands/print/renderers.h"

namespace bench {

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
    // Slots start at 1, so the keys run F#, Bb, E, C and then repeat, which varies the drawings
    // without adding any.
    request.key = *ParseKeyName(keys[slot % 4]);
    request.tuning.notes = TuningOfRecord(library.tunings[1]);
    requests.push_back(request);
  }
  std::size_t bytes = 0;  // kept, so the rendering is not optimised away
  for (const bool svg : {false, true}) {
    const auto drawAll = [&] {
      for (const FretboardRequest& request : requests) {
        const Fretboard board = BuildFretboard(request);
        bytes +=
            svg ? RenderSvg({board}, RenderSettings{}).size() : RenderText(board, RenderSettings{}).size();
      }
      return static_cast<long>(requests.size());
    };
    (svg ? rate.svgPerSecond : rate.textPerSecond) = TimeRounds(drawAll).PerSecond();
  }
  if (bytes == 0) throw std::runtime_error("nothing was rendered");

  for (const bool svg : {false, true}) {
    const auto runAll = [&] {
      // One run draws the whole set, so it counts as scaleCount diagrams and its start-up cost is
      // spread over them. A failing command throws out of the timing.
      RunQuietly({program, "-L", libraryDirectory, "--all", "-f", svg ? "svg" : "text"});
      return static_cast<long>(library.scaleCount);
    };
    (svg ? rate.commandSvgPerSecond : rate.commandTextPerSecond) = TimeRounds(runAll).PerSecond();
  }
  return rate;
}

}  // namespace bench
