#include "music/model/instruments.h"

#include <array>

#include "base/text_words.h"

namespace {

// Scientific pitch: middle C is C4, a guitar's low E is E2. The ukulele is
// tuned re-entrant (its G above the C), the banjo is five-string open G with
// the short fifth string, high g, written first as banjo players write it.
constexpr std::array<Instrument, 8> kInstruments{{
    {"guitar", "E2 A2 D3 G3 B3 E4", "six-string guitar, standard tuning"},
    {"bass", "E1 A1 D2 G2", "four-string bass"},
    {"bass5", "B0 E1 A1 D2 G2", "five-string bass, low B"},
    {"ukulele", "G4 C4 E4 A4", "ukulele, re-entrant (high G)"},
    {"guitar7", "B1 E2 A2 D3 G3 B3 E4", "seven-string guitar, low B"},
    {"guitar8", "F#1 B1 E2 A2 D3 G3 B3 E4", "eight-string guitar, low F#"},
    {"mandolin", "G3 D4 A4 E5", "mandolin, in fifths (one line per pair of strings)"},
    {"banjo", "G4 D3 G3 B3 D4", "five-string banjo, open G (gDGBD)", 5},
}};

}  // namespace

const Instrument* FindInstrument(std::string_view name) {
  for (const Instrument& instrument : kInstruments)
    if (instrument.name == name) return &instrument;
  return nullptr;
}

std::span<const Instrument> Instruments() { return kInstruments; }

WrittenTuning InstrumentStrings(const Instrument& instrument) {
  std::string problem;
  WrittenTuning tuning = ParseTuningNotes(instrument.tuning, problem).value_or(WrittenTuning{});
  if (tuning.count > 0) tuning.strings[0].nut = instrument.firstStringNut;
  return tuning;
}

std::string InstrumentChoices() {
  return ChoiceList(kInstruments, [](const Instrument& instrument) { return std::string(instrument.name); });
}
