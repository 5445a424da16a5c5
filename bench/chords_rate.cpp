/*
 * Times chord voicing in two ways: by calling the search directly in this process, and by running
 * the command as a child program. The library is read and the chords are built before the clock
 * starts, so the in-process figures cover the search alone, while the command's figures include
 * everything it does.
 */
#include "bench/chords_rate.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/rate_timing.h"
#include "library/records/library_reader.h"
#include "library/records/record_list.h"
#include "music/model/key_names.h"
#include "music/model/voicing_search.h"

namespace bench {

ChordsRate MeasureChordsRate(const std::string& program, const std::string& libraryDirectory) {
  LibraryLists library;
  std::string error;
  std::vector<std::string> warnings;
  if (!ReadLibraryFolder(libraryDirectory, library, error, warnings)) throw std::runtime_error(error);
  ChordsRate rate;
  rate.arpeggios = library.arpeggioCount;
  const WrittenTuning standard = TuningOfRecord(StandardTuningRecord());
  std::vector<VoicedChord> chords;
  // Slots count from 1 up to and including arpeggioCount, and keys run from 1 to 12.
  for (int slot = 1; slot <= library.arpeggioCount; ++slot)
    for (NoteIndex key = 1; key <= 12; ++key)
      chords.push_back(VoicedChordOfArpeggio(
          library.arpeggios[slot], {key, PreferredKeyName(key, KeyPreference::kFewestAccidentals, false)}));
  long voicings = 0;
  const auto searchAll = [&] {
    // The voicings add up across calls, while the return value counts the searches of this one
    // round.
    for (const VoicedChord& chord : chords)
      voicings += static_cast<long>(FindVoicings(chord, standard, {}).size());
    return static_cast<long>(chords.size());
  };
  const TimedRounds rounds = TimeRounds(searchAll);
  rate.searchesPerSecond = rounds.PerSecond();
  rate.voicingsPerSecond = static_cast<double>(voicings) / rounds.seconds;
  if (voicings == 0) throw std::runtime_error("no voicing was found");

  // The first run is timed before the repeated ones, which would otherwise have warmed the
  // system's file cache for it.
  const auto start = std::chrono::steady_clock::now();
  RunQuietly({program, "-L", libraryDirectory, "C"});
  rate.firstAnswerMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const auto runOnce = [&] {
    RunQuietly({program, "-L", libraryDirectory, "C"});
    return 1L;
  };
  rate.commandPerSecond = TimeRounds(runOnce).PerSecond();
  return rate;
}

}  // namespace bench
