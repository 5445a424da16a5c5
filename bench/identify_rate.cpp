/*
 * Times chord identification twice against one library folder: first as in-process calls over a
 * fixed list of note sets, then as runs of the whole program. The library is loaded once before
 * the first timing, so reading it weighs only on the second figure. A failed load, or reports
 * whose text adds up to zero bytes, throws std::runtime_error instead of returning a rate.
 */
#include "bench/identify_rate.h"

#include <stdexcept>
#include <vector>

#include "bench/rate_timing.h"
#include "commands/identify/identify_renderers.h"
#include "commands/identify/identify_report.h"

namespace bench {
namespace {

// Triads to clusters, each bass first, as C = 1 .. B = 12: every kind of
// name the ranking sorts, and sets no chord names.
const std::vector<std::vector<NoteIndex>> kChords = {
    {1, 5, 8},     {5, 8, 1},        {1, 4, 7, 10},    {1, 4, 7, 11}, {5, 8, 11, 1},
    {1, 5, 9},     {1, 5, 8, 11, 4}, {3, 7, 10, 1, 5}, {8, 12, 3, 6}, {1, 6, 8},
    {10, 1, 5, 8}, {1, 5, 11},       {1, 2, 3},        {1, 8},        {1, 5, 8, 11, 3, 10},
};

}  // namespace

IdentifyRate MeasureIdentifyRate(const std::string& program, const std::string& libraryDirectory) {
  LibraryLists library;
  std::string error;
  std::vector<std::string> warnings;
  if (!ReadLibraryFolder(libraryDirectory, library, error, warnings)) throw std::runtime_error(error);
  IdentifyRate rate;
  rate.arpeggios = library.arpeggioCount;
  rate.scales = library.scaleCount;

  // Converted ahead of the timed lambda, so building the notes does not count towards the rate.
  std::vector<std::vector<GivenNote>> sets;
  for (const std::vector<NoteIndex>& chord : kChords) {
    std::vector<GivenNote> notes;
    for (NoteIndex note : chord) notes.push_back({note, std::nullopt});
    sets.push_back(notes);
  }
  std::size_t bytes = 0;  // kept, so the work is not optimised away
  const auto identifyAll = [&] {
    for (const std::vector<GivenNote>& notes : sets)
      bytes += RenderIdentifyText(BuildReport(notes, true, library, 10)).size();
    // One call works through the whole list and so reports 15, making perSecond a rate of sets,
    // not of passes.
    return static_cast<long>(sets.size());
  };
  rate.perSecond = TimeRounds(identifyAll).PerSecond();
  if (bytes == 0) throw std::runtime_error("nothing was identified");

  const auto runOnce = [&] {
    RunQuietly({program, "-L", libraryDirectory, "--frets", "x32010"});
    // Each launch identifies a single fingering, hence 1.
    return 1L;
  };
  rate.commandPerSecond = TimeRounds(runOnce).PerSecond();
  return rate;
}

}  // namespace bench
