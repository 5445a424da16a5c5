/*
 * Measures a pitch tracker against recorded notes whose pitch is known beforehand. Each
 * combination of string, fret, length and velocity is rendered, mixed with noise and fed to a
 * tracker of its own, and the first stable answer is scored. Right answers add delays, and long
 * ones a tuning error too; wrong answers are sorted into octave and other errors. The percentile
 * functions then boil the lists down to single numbers.
 */
#include "tests/listen/listening_figures.h"

#include <algorithm>
#include <cmath>

#include "music/model/pitch_class.h"

std::vector<InstrumentSet> GuitarsAndBasses() {
  const std::vector<int> guitar{40, 45, 50, 55, 59, 64};
  const std::vector<int> bass{23, 28, 33, 38, 43};
  return {{"nylon guitar", kNylonGuitar, guitar},
          {"steel guitar", kSteelGuitar, guitar},
          {"clean electric guitar", kCleanGuitar, guitar},
          {"finger bass", kFingerBass, bass},
          {"picked bass", kPickedBass, bass}};
}

ListeningFigures MeasureListening(const AubioFunctions& aubio, InstrumentPlayer& player,
                                  const InstrumentSet& instrument, const TakeSettings& takes) {
  ListeningFigures figures;
  const ListenSettings settings;
  std::uint32_t seed = 1;
  for (const int open : instrument.openStrings) {
    for (const int fret : takes.frets) {
      for (const double length : takes.lengths) {
        for (const int velocity : takes.velocities) {
          const int midi = open + fret;
          RenderedNote note = player.Play(instrument.program, midi, velocity, length);
          // A new seed per note varies the noise, while counting from 1 gives a repeated run the
          // same seeds.
          AddRoomNoise(note, length, settings.sampleRate, takes.snrDb, seed++);
          PitchTracker tracker(aubio, settings);
          std::vector<NoteEvent> events;
          tracker.Feed(note.samples.data(), note.samples.size(), events);
          ++figures.notes;
          const auto first = std::find_if(events.begin(), events.end(), [](const NoteEvent& e) {
            return e.kind == NoteEvent::Kind::kStable;
          });
          // Only the first stable answer counts, even if the tracker later changes its mind; 0
          // stands for none.
          const int heard = first == events.end() ? 0 : first->midi;
          if (heard == midi) {
            ++figures.namedRight;
            const auto msFrom = [&](std::int64_t start) {
              return 1000.0 * static_cast<double>(first->sample - start) / settings.sampleRate;
            };
            // The split falls between MIDI 39 (77.8 Hz) and 40 (82.4 Hz), so a guitar's open low E
            // is already above it.
            if (HertzOfMidi(midi) > 80) {
              figures.stableMsAbove80.push_back(msFrom(note.audibleStart));
              figures.firstSoundMsAbove80.push_back(msFrom(note.soundStart));
            } else {
              figures.stableMsBelow80.push_back(msFrom(note.audibleStart));
            }
          } else {
            // Silence must be ruled out first: for midi 24, a heard of 0 differs by -24 and would
            // pass as an octave error.
            if (heard != 0 && (heard - midi) % 12 == 0)
              ++figures.octaveErrors;
            else
              ++figures.otherErrors;
            if (figures.mistakes.size() < 8)
              figures.mistakes.push_back(PitchWithOctave(open) + " fret " + std::to_string(fret) +
                                         " heard as " +
                                         (heard == 0 ? std::string("nothing") : PitchWithOctave(heard)));
          }
          // The readout of a held note against what the instrument really
          // sounds (sound-font samples are tuned a few cents off): the
          // tracker fed up to the middle of the note, both measured there.
          if (heard == midi && length >= 1.0) {
            // For a 1.2 s note this is 0.72 s after the strike, so the quarter second measured
            // below runs from 0.47 s to 0.72 s.
            const auto middle = static_cast<std::size_t>(note.onset) +
                                static_cast<std::size_t>(length * 0.6 * settings.sampleRate);
            // The first tracker has already been fed the release, so its current reading is no
            // longer that of the held note.
            PitchTracker partial(aubio, settings);
            std::vector<NoteEvent> ignored;
            partial.Feed(note.samples.data(), middle, ignored);
            if (partial.Sounding()) {
              const std::int64_t span = settings.sampleRate / 4;
              const double real = MeasuredHertz(note.samples, static_cast<std::int64_t>(middle) - span, span,
                                                settings.sampleRate, HertzOfMidi(midi));
              figures.centsErrors.push_back(std::fabs(1200.0 * std::log2(partial.Current().hertz / real)));
            }
          }
        }
      }
    }
  }
  return figures;
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

double Percentile(std::vector<double> values, double share) {
  // Guitars leave the list below 80 Hz empty, which reads as 0.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Rounds to the nearest rank without interpolating: the median of four values is the third, and
  // a share of 1.0 gives the largest.
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}
