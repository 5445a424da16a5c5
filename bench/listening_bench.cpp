// `make bench`, listening: how well the tracker names the notes of recorded
// guitars and basses (General MIDI sound-font samples played by FluidSynth),
// every fret 0-24 of every string in standard tuning, short and long, soft
// and hard, in room noise. Targets: 99% named right on the guitars at 20 dB
// signal to noise, no octave error on the basses, a median error under 3
// cents on held notes, and a median under 40 ms from the stroke to a steady
// answer above 80 Hz. The stroke is where the note rises above the room
// noise; "first" gives the same median from the first sound within 40 dB of
// the note's peak, which on a picked bass lies up to 20 ms earlier, in pick
// sound under the noise.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/listen/listening_figures.h"

namespace {

struct Row {
  InstrumentSet instrument;
  double snrDb = 20;
  ListeningFigures figures;
};

bool IsGuitar(const InstrumentSet& instrument) { return instrument.openStrings.size() == 6; }

}  // namespace

int main(int argc, char** argv) {
  std::string results;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--results") == 0) results = argv[i + 1];
  const SoundFont font = FindSoundFont();
  std::string why;
  const AubioFunctions* aubio = LoadAubio(why);
  if (font.path.empty() || aubio == nullptr) {
    std::fprintf(stderr, "listening_bench: %s\n", font.path.empty() ? font.why.c_str() : why.c_str());
    return 2;
  }
  std::vector<int> everyFret;
  for (int fret = 0; fret <= 24; ++fret) everyFret.push_back(fret);
  std::vector<Row> rows;
  for (const double snr : {20.0, 10.0})
    for (const InstrumentSet& instrument : GuitarsAndBasses()) rows.push_back({instrument, snr, {}});
  std::fprintf(stderr, "hearing %zu sets of recorded notes...\n", rows.size());
  std::vector<std::thread> threads;
  for (Row& row : rows)
    threads.emplace_back([&row, &font, aubio, &everyFret] {
      InstrumentPlayer player(font.path, ListenSettings{}.sampleRate);
      row.figures =
          MeasureListening(*aubio, player, row.instrument, {everyFret, {0.3, 1.5}, {60, 120}, row.snrDb});
    });
  for (std::thread& thread : threads) thread.join();

  std::string text = "\n13. Listening: recorded notes named, every fret 0-24 of every string\n";
  text +=
      "    instrument              SNR  notes  right  octave  cents   ms>80Hz (p90)  ms<80Hz  first  "
      "target\n";
  bool ok = true;
  for (const Row& row : rows) {
    const ListeningFigures& f = row.figures;
    const double share = 100.0 * f.namedRight / f.notes;
    const double cents = Median(f.centsErrors);
    const double above = Median(f.stableMsAbove80);
    // The targets hold at 20 dB; 10 dB shows how it degrades.
    bool rowOk = true;
    std::string target = "";
    if (row.snrDb >= 20) {
      rowOk = (IsGuitar(row.instrument) ? share >= 99.0 : f.octaveErrors == 0) && cents < 3.0 &&
              (f.stableMsAbove80.empty() || above < 40.0);
      target = rowOk ? "ok" : "MISSED";
    }
    ok = ok && rowOk;
    char line[256];
    std::snprintf(line, sizeof line, "    %-22s %4.0f %6d %5.1f%% %7d %6.2f %8.1f (%5.1f) %8.1f %6.1f  %s\n",
                  row.instrument.name.c_str(), row.snrDb, f.notes, share, f.octaveErrors, cents, above,
                  Percentile(f.stableMsAbove80, 0.9), Median(f.stableMsBelow80),
                  Median(f.firstSoundMsAbove80), target.c_str());
    text += line;
    for (const std::string& mistake : f.mistakes)
      if (row.snrDb >= 20) text += "      " + mistake + "\n";
  }
  text += ok ? "    Every listening target holds.\n" : "    A listening target is missed.\n";
  std::fputs(text.c_str(), stdout);
  if (!results.empty()) std::ofstream(results, std::ios::app) << text;
  return ok ? 0 : 1;
}
