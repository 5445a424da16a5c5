/*
 * Shows a live tuning meter: each pass of the loop polls the listener, reads the pitch sounding
 * now against the tuning, and redraws the note, advice, meter and strings before taking a key. The
 * tuner must be prepared first, since the drawing relies on its open strings. The mixer is given
 * no sounds and the pump no device, so together they serve only as a clock.
 */
#include "commands/practice/screen/tuner_screen.h"

#include <cmath>
#include <cstdio>

#include "commands/practice/listen/tuner_reading.h"
#include "commands/practice/screen/drill_setup.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/screen/screen_listening.h"
#include "music/model/pitch_class.h"
#include "music/model/pitch_hertz.h"
#include "music/model/tuning_notes.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

// The meter: -50 to +50 cents over 49 columns, two cents a column.
constexpr std::int16_t kMeterLeft = 16;
constexpr int kMeterHalf = 24;
constexpr std::int16_t kMeterRow = 12;

// The sign is kept on sharp values too: 7.4 gives "+7" and -12.6 gives "-13".
std::string Cents(double cents) {
  char text[16];
  std::snprintf(text, sizeof text, "%+.0f", cents);
  return text;
}

// Three blanks follow each name, so two-letter names start at columns 12, 17 and 22. The nearest
// string is lit only while something sounds, as the index passed in otherwise belongs to no note.
void DrawStrings(const PreparedTuner& tuner, int nearest, bool sounding) {
  ClearArea(1, 16, SCREEN_COLUMNS, 1);
  WriteAt(3, 16, "Strings");
  std::int16_t column = 12;
  for (int s = 0; s < tuner.strings.count; ++s) {
    const auto index = static_cast<std::size_t>(s);
    const std::string name = PitchWithOctave(tuner.strings.pitches[index] + tuner.strings.nuts[index]);
    SetTextColour(sounding && s == nearest ? 14 : 8);
    WriteAt(column, 16, name);
    column = static_cast<std::int16_t>(column + static_cast<int>(name.size()) + 3);
  }
  SetTextColour(7);
}

void DrawMeter(bool sounding, double cents, bool inTune) {
  ClearArea(1, kMeterRow - 1, SCREEN_COLUMNS, 3);
  WriteAt(kMeterLeft - 4, kMeterRow - 1, "-50");
  WriteAt(kMeterLeft + kMeterHalf - 1, kMeterRow - 1, "0");
  WriteAt(kMeterLeft + 2 * kMeterHalf - 1, kMeterRow - 1, "+50");
  std::string scale(2 * kMeterHalf + 1, '-');
  scale[0] = scale[scale.size() - 1] = '|';
  scale[static_cast<std::size_t>(kMeterHalf)] = '+';
  WriteAt(kMeterLeft, kMeterRow, scale);
  if (!sounding) return;
  // Past fifty cents the needle stays at the end: another note is nearer.
  const double clamped = std::fmax(-50.0, std::fmin(50.0, cents));
  // The needle counts from the centre, column 40: -25 cents gives -12 and column 28, and +50 gives
  // 24 and column 64, the last mark of the scale.
  const auto offset = static_cast<int>(std::lround(clamped / 50.0 * kMeterHalf));
  SetTextColour(inTune ? 10 : 14);
  WriteAt(static_cast<std::int16_t>(kMeterLeft + kMeterHalf + offset), kMeterRow, "|");
  WriteAt(static_cast<std::int16_t>(kMeterLeft + kMeterHalf + offset), kMeterRow + 1, "^");
  SetTextColour(7);
}

// Repaints from nothing on each pass, so no text from the last note lingers. Without a tracker the
// text rows stay blank and the meter has no needle.
void DrawReading(const PracticeRequest& request, const PreparedTuner& tuner, const PitchTracker* tracker) {
  const bool sounding = tracker != nullptr && tracker->Sounding();
  ClearArea(1, 6, SCREEN_COLUMNS, 4);
  TunerReading reading;
  if (sounding) {
    reading =
        ReadTuner(tracker->Current().hertz, tuner.strings, request.listen.a4, request.listen.toleranceCents);
    SetTextColour(15);
    // These cents belong to the note named here. The advice and the meter use stringCents, so a
    // note can be close to pitch on this row and still far from its string.
    WriteAt(3, 6, "Note     " + reading.note + "   " + Cents(reading.cents) + " cents");
    SetTextColour(7);
    const auto index = static_cast<std::size_t>(reading.string);
    const std::string target = PitchWithOctave(tuner.strings.pitches[index] + tuner.strings.nuts[index]);
    std::string advice;
    if (reading.inTune)
      advice = "in tune";
    else if (reading.stringCents < 0)
      advice = Cents(reading.stringCents) + " cents: flat, tune up";
    else
      advice = Cents(reading.stringCents) + " cents: sharp, tune down";
    // Strings are stored lowest first but numbered from the highest, so index 0 of six is shown as
    // string 6.
    WriteAt(
        3, 8,
        "String   " + std::to_string(tuner.strings.count - reading.string) + " (" + target + "): " + advice);
    if (reading.inTune) {
      SetTextColour(10);
      WriteAt(60, 8, "IN TUNE");
      SetTextColour(7);
    }
  } else if (tracker != nullptr) {
    WriteAt(3, 6, "Play one string at a time.");
  }
  DrawMeter(sounding, sounding ? reading.stringCents : 0.0, reading.inTune);
  DrawStrings(tuner, reading.string, sounding);
}

// "E2 A2 D3 G3 B3 E4": the open strings as they sound, lowest first.
std::string OpenPitches(const PreparedTuner& tuner) {
  std::string all;
  for (int s = 0; s < tuner.strings.count; ++s) {
    const auto index = static_cast<std::size_t>(s);
    all += (s == 0 ? "" : " ") + PitchWithOctave(tuner.strings.pitches[index] + tuner.strings.nuts[index]);
  }
  return all;
}

// Trailing zeros are dropped: 5.0 reads "5", while 2.5 stays "2.5".
std::string ToleranceText(double cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", cents);
  return text;
}

}  // namespace

// The names leave out the octave and keep the order of the strings, so one index serves both
// lists.
PreparedTuner PrepareTuner(const TunerOptions& options) {
  PreparedTuner tuner;
  tuner.strings = OpenStringsOf(NotesOrInstrument(options.tuning, options.instrument));
  for (int s = 0; s < tuner.strings.count; ++s)
    tuner.stringNames.push_back(
        PitchName(PitchClassOf(tuner.strings.pitches[static_cast<std::size_t>(s)]), true));
  return tuner;
}

// Leaves on q, Q or Escape (27). The inTuner flag is set while the screen runs, then put back to
// its earlier value rather than cleared.
void RunTunerScreen(const PracticeRequest& request, const PreparedTuner& tuner, PracticeIo& io) {
  const bool wasInTuner = io.inTuner;
  io.inTuner = true;
  // The tuner plays nothing; its clock only places what it hears.
  Mixer mixer;
  // With no device the pump follows microsNow alone. It holds a reference to the mixer, which must
  // therefore be declared before it.
  StreamPump pump(mixer, nullptr, io.microsNow);
  ScreenListening listening(request, io);
  DrawPracticeTitle("Tuner");
  char reference[64];
  std::snprintf(reference, sizeof reference, "A4 = %g Hz", request.listen.a4);
  WriteAt(3, 3,
          "Tuning " + OpenPitches(tuner) + "    " + reference + "    in tune within " +
              ToleranceText(request.listen.toleranceCents) + " cents");
  WriteAt(3, 19, listening.Listening() ? "Listening." : listening.Problem());
  DrawPracticeKeys({"q back", "", ""});
  std::vector<HeardNote> named;
  for (;;) {
    // Fill comes before Heard because the samples written cap the time heard: without it the clock
    // would stay at 0.
    pump.Fill();
    listening.Poll(pump.Heard(), named);
    // The display reads only the tracker, so the named notes are dropped on each pass.
    named.clear();
    DrawReading(request, tuner, listening.Tracker());
    const int key = NextPracticeKey(io);
    if (key == 'q' || key == 'Q' || key == 27) {
      io.inTuner = wasInTuner;
      return;
    }
  }
}
