#include "sound/listen/pitch_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// How much better the signal must repeat at twice the period before the
// octave below is taken: a note repeats at both, its octave-up ghost only
// at its own period.
constexpr double kOctaveBelowMargin = 0.1;
// A rise of this much over the loudest of the last hops starts a new note,
// even while the last one still rings (a string plucked again).
constexpr double kOnsetRiseDb = 6.0;
// An attack rises over a hop or two: a rise within this many samples of an
// onset belongs to it (32 ms, a sixteenth at 470 bpm).
constexpr std::int64_t kShortestNote = 1536;
// The stretch whose level says whether a note still sounds: longer than a
// period of the lowest string (43 ms at 48 kHz).
constexpr int kLevelSpan = 2048;
// How far one frame's estimate may lie from the last and still count as
// the same note becoming steady.
constexpr double kSteadyCents = 30.0;
// Frames of silence that end a note.
constexpr int kReleaseFrames = 3;
// YIN needs this many periods in its window to trust a period.
constexpr double kPeriodsInWindow = 2.2;
// Window lengths grow from the shortest by a quarter of an octave.
constexpr int kShortestWindow = 256;
constexpr int kWindowsAnOctave = 4;
// A young note's early answer: YIN less sure than it will be once the
// attack has settled, but every window agreeing, the period plain, and
// room in the window to have seen the octave below in part.
constexpr double kEarlyConfidence = 0.8;
constexpr double kEarlyAgreeCents = 50.0;
constexpr double kEarlyOffPitchCents = 35.0;
constexpr double kEarlyPeriods = 1.25 * kPeriodsInWindow;
constexpr double kEarlyShorterLagShare = 0.8;

double LevelDb(const float* samples, int count) {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  const double rms = std::sqrt(sum / count);
  return rms > 0 ? 20.0 * std::log10(rms) : -200.0;
}

// The normalised square difference of the signal with itself `lag` samples
// later (1 where it repeats exactly), the lag interpolated between samples.
double Similarity(const float* x, int count, double lag) {
  const int whole = static_cast<int>(lag);
  const double part = lag - whole;
  if (whole < 1 || whole + 1 >= count) return -1;
  double product = 0;
  double energy = 0;
  for (int i = 0; i + whole + 1 < count; ++i) {
    const double later = x[i + whole] * (1.0 - part) + x[i + whole + 1] * part;
    product += x[i] * later;
    energy += x[i] * x[i] + later * later;
  }
  return energy > 0 ? 2.0 * product / energy : 0;
}

// YIN now and then settles on twice or three times the true period (a
// string whose partials are strong) or on half of it (a weak fundamental):
// the signal repeats at the true period as well as at its multiples, so the
// shortest lag that repeats nearly as well as the estimate's is the period.
double CorrectOctave(const float* x, int count, double hertz, const ListenSettings& settings) {
  const double period = settings.sampleRate / hertz;
  const double atEstimate = Similarity(x, count, period);
  for (const int divisor : {3, 2}) {
    const double shorter = period / divisor;
    if (hertz * divisor > settings.highestHertz) continue;
    const double similarity = Similarity(x, count, shorter);
    if (similarity > 0.5 && similarity >= 0.9 * atEstimate) return hertz * divisor;
  }
  if (2 * period < 0.6 * count && hertz / 2 >= settings.lowestHertz &&
      Similarity(x, count, 2 * period) > atEstimate + kOctaveBelowMargin)
    return hertz / 2;
  return hertz;
}

}  // namespace

PitchTracker::PitchTracker(const AubioFunctions& aubio, const ListenSettings& settings)
    : aubio_(aubio), settings_(settings) {
  // Window lengths step a quarter of an octave from 256 samples up to the
  // first that holds enough periods of the lowest note. The powers of two
  // from 512 give the sure answers; the steps between give only early ones,
  // under the stricter checks of EarlyEstimate. (Sure answers from the
  // steps between name a nylon string's octave-up attack as the note:
  // measured on the recorded set.)
  const int longest =
      static_cast<int>(std::ceil(kPeriodsInWindow * settings.sampleRate / settings.lowestHertz));
  for (int step = 0;; ++step) {
    Window window;
    window.size = static_cast<int>(std::lround(
                      kShortestWindow * std::exp2(static_cast<double>(step) / kWindowsAnOctave) / 16)) *
                  16;
    window.sure = step % kWindowsAnOctave == 0 && window.size >= 2 * kShortestWindow;
    // The hop is the whole window: each call judges exactly the samples it
    // is given, not aubio's own sliding buffer.
    window.pitch =
        aubio_.newPitch("yinfast", static_cast<uint_t>(window.size), static_cast<uint_t>(window.size),
                        static_cast<uint_t>(settings.sampleRate));
    window.input = aubio_.newFvec(static_cast<uint_t>(window.size));
    aubio_.pitchSetUnit(window.pitch, "Hz");
    aubio_.pitchSetSilence(window.pitch, static_cast<smpl_t>(settings.silenceDb));
    windows_.push_back(window);
    if (window.size >= longest) break;
  }
  output_ = aubio_.newFvec(1);
  // A string struck while the last note still sounds is found by the burst
  // of its attack (the high-frequency content, aubio's "hfc"), which the
  // level alone misses when both notes are equally loud.
  strokes_ = aubio_.newOnset("hfc", 4 * kHop, kHop, static_cast<uint_t>(settings.sampleRate));
  aubio_.onsetSetSilence(strokes_, static_cast<smpl_t>(settings.silenceDb));
  aubio_.onsetSetMinioiMs(strokes_, static_cast<smpl_t>(1000.0 * kShortestNote / settings.sampleRate));
  hopInput_ = aubio_.newFvec(kHop);
  history_.assign(static_cast<std::size_t>(windows_.back().size), 0.0f);
  recentDb_.fill(-200.0);
}

PitchTracker::~PitchTracker() {
  for (Window& window : windows_) {
    aubio_.delPitch(window.pitch);
    aubio_.delFvec(window.input);
  }
  aubio_.delFvec(output_);
  aubio_.delOnset(strokes_);
  aubio_.delFvec(hopInput_);
}

void PitchTracker::Feed(const float* samples, std::size_t count, std::vector<NoteEvent>& events) {
  while (count > 0) {
    const std::size_t take = std::min(count, static_cast<std::size_t>(kHop - hopFill_));
    std::copy(samples, samples + take, hop_.begin() + hopFill_);
    hopFill_ += static_cast<int>(take);
    samples += take;
    count -= take;
    if (hopFill_ == kHop) {
      hopFill_ = 0;
      Frame(events);
    }
  }
}

void PitchTracker::Frame(std::vector<NoteEvent>& events) {
  std::memmove(history_.data(), history_.data() + kHop, (history_.size() - kHop) * sizeof(float));
  std::copy(hop_.begin(), hop_.end(), history_.end() - kHop);
  const std::int64_t hopStart = sample_;
  sample_ += kHop;
  sinceOnset_ += kHop;

  // A hop is shorter than one period of a low string, so its level swings
  // with the wave: a note starts where a hop stands well above every hop of
  // the last period or two, and ends where a longer stretch falls silent.
  const double hopDb = LevelDb(hop_.data(), kHop);
  const int longSpan = std::min(static_cast<int>(history_.size()), kLevelSpan);
  const double longDb = LevelDb(history_.data() + history_.size() - longSpan, longSpan);
  double recentDb = -200;
  for (const double db : recentDb_) recentDb = std::max(recentDb, db);
  recentDb_[static_cast<std::size_t>(frame_++ % static_cast<std::int64_t>(recentDb_.size()))] = hopDb;
  float peak = 0;
  for (const float s : hop_) peak = std::max(peak, std::fabs(s));

  std::copy(hop_.begin(), hop_.end(), hopInput_->data);
  aubio_.onsetDo(strokes_, hopInput_, output_);
  if (output_->data[0] != 0 && onset_ >= 0) {
    // The detector names its onset a few hops after the attack began.
    const auto burst = static_cast<std::int64_t>(aubio_.onsetGetLast(strokes_));
    if (burst - onset_ >= kShortestNote) Begin(burst, events);
  }
  const bool rose = hopDb - recentDb >= kOnsetRiseDb && sinceOnset_ >= kShortestNote;
  if (hopDb >= settings_.silenceDb && (onset_ < 0 || rose)) {
    // The onset is the first sample of the hop well above what came before.
    const float threshold =
        std::max(2.0f * peakBefore_, static_cast<float>(std::pow(10.0, settings_.silenceDb / 20.0)));
    int first = 0;
    while (first < kHop - 1 && std::fabs(hop_[static_cast<std::size_t>(first)]) < threshold) ++first;
    Begin(hopStart + first, events);
  }
  peakBefore_ = peak;
  if (onset_ < 0) return;

  if (longDb < settings_.silenceDb && hopDb < settings_.silenceDb) {
    candidateFrames_ = 0;
    if (++quietFrames_ >= kReleaseFrames) {
      if (stable_.midi != 0) {
        NoteEvent release = stable_;
        release.kind = NoteEvent::Kind::kRelease;
        release.sample = sample_;
        events.push_back(release);
      }
      stable_ = {};
      onset_ = -1;
    }
    return;
  }
  quietFrames_ = 0;

  double hertz = Estimate();
  // A held string fades into its own overtones: an estimate whole octaves
  // from the note held since this onset is that note, not a new one.
  if (hertz > 0 && stable_.midi != 0) {
    const int away = NearestNoteOf(hertz, settings_.a4).midi - stable_.midi;
    if (away != 0 && away % 12 == 0) hertz *= std::exp2(-away / 12.0);
  }
  if (hertz <= 0) {
    candidateFrames_ = 0;
    return;
  }
  // Estimates that wander by more than a third of a semitone from frame to
  // frame are no note yet: a window too short for the true period guesses
  // around twice its frequency, never steadily.
  if (candidateFrames_ > 0 && std::fabs(1200.0 * std::log2(hertz / candidateHertz_)) <= kSteadyCents) {
    ++candidateFrames_;
  } else {
    candidateFrames_ = 1;
  }
  candidateHertz_ = hertz;
  if (candidateFrames_ >= settings_.stableFrames && !provisional_)
    Hold(NearestNoteOf(hertz, settings_.a4).midi, hertz, events);
}

void PitchTracker::Begin(std::int64_t onset, std::vector<NoteEvent>& events) {
  if (stable_.midi != 0) {
    NoteEvent release = stable_;
    release.kind = NoteEvent::Kind::kRelease;
    release.sample = onset;
    events.push_back(release);
  }
  onset_ = onset;
  sinceOnset_ = sample_ - onset;
  stable_ = {};
  candidateHertz_ = 0;
  candidateFrames_ = 0;
  quietFrames_ = 0;
  NoteEvent begun;
  begun.kind = NoteEvent::Kind::kOnset;
  begun.sample = begun.onsetSample = onset;
  events.push_back(begun);
}

double PitchTracker::Estimate() {
  // The longest window that holds only this note answers first: it is the
  // surest; shorter ones answer while the note is young.
  early_.count = 0;
  provisional_ = false;
  double sure = 0;
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    if (window->size > sinceOnset_) continue;
    std::copy(history_.end() - window->size, history_.end(), window->input->data);
    aubio_.pitchDo(window->pitch, window->input, output_);
    const double confidence = aubio_.pitchGetConfidence(window->pitch);
    double hertz = output_->data[0];
    if (confidence < std::min(kEarlyConfidence, settings_.minConfidence) || hertz < settings_.lowestHertz ||
        hertz > settings_.highestHertz)
      continue;
    hertz = CorrectOctave(window->input->data, window->size, hertz, settings_);
    // A window is trusted only where it could also have seen the octave
    // below (the longest, sized for the lowest string, needs only the note):
    // too short a window hears a weak fundamental's second harmonic alone.
    const double periods = hertz / 2 < settings_.lowestHertz ? kPeriodsInWindow : 2 * kPeriodsInWindow;
    if (sure > 0) {
      // Before a note is named, a shorter window that still holds the sure
      // note's periods may hear its octave above: a low rumble under a
      // note (a bass's body) can make the signal repeat at twice its
      // period, so neither is sure yet. (A note once named is held through
      // its octaves by Frame.)
      if (window->size < kPeriodsInWindow * settings_.sampleRate / sure) return sure;
      if (std::fabs(1200.0 * std::log2(hertz / (2 * sure))) <= kEarlyAgreeCents) return 0;
      continue;
    }
    if (window->sure && confidence >= settings_.minConfidence &&
        window->size >= periods * settings_.sampleRate / hertz) {
      if (stable_.midi != 0) return hertz;
      sure = hertz;
      continue;
    }
    if (window->size >= kPeriodsInWindow * settings_.sampleRate / hertz && early_.count < early_.seen.size())
      early_.seen[early_.count++] = {&*window, hertz};
  }
  if (sure > 0) return sure;
  if (const double early = EarlyEstimate(kEarlyPeriods); early > 0) return early;
  // Windows too short for an early answer may already hear the note under
  // the same checks: those frames count toward its steadiness, though only
  // a frame with a sure or early answer names it.
  provisional_ = true;
  return EarlyEstimate(kPeriodsInWindow);
}

double PitchTracker::EarlyEstimate(double periodsNeeded) {
  // The longest window long enough for an early answer proposes it; any
  // other window hearing another note (an octave, a twelfth: a string's
  // attack or a sympathetic string) withholds it until the sure answer.
  for (std::size_t i = 0; i < early_.count; ++i) {
    const Window& window = *early_.seen[i].window;
    const double hertz = early_.seen[i].hertz;
    const double periods = hertz / 2 < settings_.lowestHertz ? kPeriodsInWindow : periodsNeeded;
    if (window.size < periods * settings_.sampleRate / hertz) continue;
    // A string still gliding from its attack lies between two notes.
    if (std::fabs(NearestNoteOf(hertz, settings_.a4).cents) > kEarlyOffPitchCents) return 0;
    for (std::size_t j = 0; j < early_.count; ++j)
      if (std::fabs(1200.0 * std::log2(early_.seen[j].hertz / hertz)) > kEarlyAgreeCents) return 0;
    // The signal repeats plainly at the period, clearly less at its half and
    // third (else the note may be higher), no better at twice it (else lower).
    // The window still holds this frame's samples from Estimate.
    const float* x = window.input->data;
    const double period = settings_.sampleRate / hertz;
    const double atPeriod = Similarity(x, window.size, period);
    if (atPeriod <= 0.5) return 0;
    for (const int divisor : {3, 2})
      if (hertz * divisor <= settings_.highestHertz &&
          Similarity(x, window.size, period / divisor) >= kEarlyShorterLagShare * atPeriod)
        return 0;
    if (hertz / 2 >= settings_.lowestHertz && Similarity(x, window.size, 2 * period) > atPeriod) return 0;
    return hertz;
  }
  return 0;
}

void PitchTracker::Hold(int midi, double hertz, std::vector<NoteEvent>& events) {
  if (stable_.midi != midi) {
    // A new note, or the same string bent or slid to another.
    if (stable_.midi != 0) {
      NoteEvent release = stable_;
      release.kind = NoteEvent::Kind::kRelease;
      release.sample = sample_;
      events.push_back(release);
    }
    recentCount_ = 0;
    stable_.kind = NoteEvent::Kind::kStable;
    stable_.midi = midi;
    stable_.onsetSample = onset_;
    stable_.sample = sample_;
  }
  recentHertz_[static_cast<std::size_t>(recentCount_ % static_cast<int>(recentHertz_.size()))] = hertz;
  ++recentCount_;
  // The readout is the median of the latest estimates, steady to a cent.
  const int held = std::min(recentCount_, static_cast<int>(recentHertz_.size()));
  std::vector<double> sorted(recentHertz_.begin(), recentHertz_.begin() + held);
  std::nth_element(sorted.begin(), sorted.begin() + held / 2, sorted.end());
  stable_.hertz = sorted[static_cast<std::size_t>(held / 2)];
  stable_.cents = 1200.0 * std::log2(stable_.hertz / HertzOfMidi(midi, settings_.a4));
  if (recentCount_ == 1) events.push_back(stable_);
}
