#include "bench/positions_rate.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "app/print/print_library.h"
#include "music/model/positions.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSeconds = 0.5;

}  // namespace

PositionsRate MeasurePositionsRate(const std::string& libraryDirectory) {
  PrintLibrary library;
  std::string error;
  std::vector<std::string> warnings;
  if (!ReadPrintLibrary(libraryDirectory, library, error, warnings)) throw std::runtime_error(error);
  if (library.tuningCount == 0) throw std::runtime_error("the bench library has no tunings");
  const OpenStrings strings = OpenStringsOf(library.tunings[1]);
  std::vector<PitchSet> items;
  for (NoteIndex key = 1; key <= 12; ++key) {
    for (int slot = 1; slot <= library.scaleCount; ++slot)
      items.push_back(PitchSetOf(library.scales[slot], key));
    for (int slot = 1; slot <= library.arpeggioCount; ++slot)
      items.push_back(PitchSetOf(library.arpeggios[slot], key));
  }
  constexpr PositionSystem kSystems[] = {PositionSystem::kNotesPerString, PositionSystem::kCaged,
                                         PositionSystem::kWindow};
  PositionsRate rate;
  long positions = 0, calls = 0, rounds = 0;
  const Clock::time_point start = Clock::now();
  double seconds = 0;
  while (seconds < kSeconds) {
    for (const PitchSet& item : items)
      for (const PositionSystem system : kSystems) {
        positions += static_cast<long>(FindPositions(item, strings, system).positions.size());
        ++calls;
      }
    ++rounds;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (positions == 0) throw std::runtime_error("no positions were found");
  rate.positionsPerSecond = static_cast<double>(positions) / seconds;
  rate.itemsPerSecond = static_cast<double>(calls) / seconds;
  rate.positionsPerRound = positions / rounds;
  rate.itemsPerRound = static_cast<int>(calls / rounds);
  return rate;
}

}  // namespace bench
