/*
 * Times the search for playing positions over a fixed list of work built once from the library.
 * Reading the library and placing its items in keys happen before the clock starts, so the rates
 * cover FindPositions alone. Errors are thrown, not returned.
 */
#include "bench/positions_rate.h"

#include <iterator>
#include <stdexcept>
#include <vector>

#include "bench/rate_timing.h"
#include "commands/print/print_library.h"
#include "music/model/positions.h"

namespace bench {

PositionsRate MeasurePositionsRate(const std::string& libraryDirectory) {
  PrintLibrary library;
  std::string error;
  std::vector<std::string> warnings;
  if (!ReadPrintLibrary(libraryDirectory, library, error, warnings)) throw std::runtime_error(error);
  if (library.tuningCount == 0) throw std::runtime_error("the bench library has no tunings");
  // The library's slots count from 1, here and in the loops below, so this is the first tuning.
  const OpenStrings strings = OpenStringsOf(library.tunings[1]);
  std::vector<ItemInKey> items;
  for (NoteIndex key = 1; key <= 12; ++key) {
    for (int slot = 1; slot <= library.scaleCount; ++slot)
      items.push_back(ItemInKeyOf(library.scales[slot], key));
    for (int slot = 1; slot <= library.arpeggioCount; ++slot)
      items.push_back(ItemInKeyOf(library.arpeggios[slot], key));
  }
  constexpr PositionSystem kSystems[] = {PositionSystem::kNotesPerString, PositionSystem::kCaged,
                                         PositionSystem::kWindow};
  // With 2 scales and 1 arpeggio, 12 keys give 36 items, and three systems make 108 calls a round.
  const long callsPerRound = static_cast<long>(items.size() * std::size(kSystems));
  const TimedRounds timed = TimeRounds([&] {
    long positions = 0;
    for (const ItemInKey& item : items)
      for (const PositionSystem system : kSystems)
        positions += static_cast<long>(FindPositions(item, strings, system).positions.size());
    return positions;
  });
  // TimeRounds makes at least one round, so a zero here means that the searches came back empty,
  // and the divisions below have a nonzero divisor.
  if (timed.done == 0) throw std::runtime_error("no positions were found");
  PositionsRate rate;
  rate.positionsPerSecond = timed.PerSecond();
  rate.itemsPerSecond = static_cast<double>(callsPerRound * timed.rounds) / timed.seconds;
  rate.positionsPerRound = timed.done / timed.rounds;
  rate.itemsPerRound = static_cast<int>(callsPerRound);
  return rate;
}

}  // namespace bench
