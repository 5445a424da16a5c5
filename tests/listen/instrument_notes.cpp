/*
 * Renders instrument notes through FluidSynth into mono float samples, dirties them with noise at
 * a chosen level, measures their pitch and writes them out as WAV. The path from FindSoundFont
 * goes to an InstrumentPlayer, whose Play and PlayTake both drive channel 0 of its one synth; each
 * therefore silences and drains the channel before returning. AddRoomNoise works in place on a
 * rendered note and relies on the onset and sound start already set in it. MeasuredHertz and
 * WriteWav need only bare samples and a rate.
 */
#include "tests/listen/instrument_notes.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>

// The environment variable wins without a look at the disk, and set but empty it counts as unset.
// Otherwise the first readable path is taken. An empty path comes back with the reason in the
// second field.
SoundFont FindSoundFont() {
  if (const char* chosen = std::getenv("FRETOLUX_SOUNDFONT"); chosen != nullptr && *chosen != '\0')
    return {chosen, ""};
  for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (access(path, R_OK) == 0) return {path, ""};
  return {"", "no General MIDI sound font (make test installs fluid-soundfont-gm)"};
}

struct InstrumentPlayer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int font = -1;
};

// The settings go in before the synth is created from them. Reverb and chorus are off so that no
// effect adds a tail to the notes.
InstrumentPlayer::InstrumentPlayer(const std::string& soundFont, int sampleRate)
    : synth_(std::make_unique<Synth>()), sampleRate_(sampleRate) {
  synth_->settings = new_fluid_settings();
  fluid_settings_setnum(synth_->settings, "synth.sample-rate", sampleRate);
  fluid_settings_setint(synth_->settings, "synth.reverb.active", 0);
  fluid_settings_setint(synth_->settings, "synth.chorus.active", 0);
  synth_->synth = new_fluid_synth(synth_->settings);
  synth_->font = fluid_synth_sfload(synth_->synth, soundFont.c_str(), 1);
}

// The synth goes first, since it still uses the settings it was made from.
InstrumentPlayer::~InstrumentPlayer() {
  delete_fluid_synth(synth_->synth);
  delete_fluid_settings(synth_->settings);
}

// The result is lead, held part and tail end to end. The lead is plain zeros rather than synth
// output: at 48000 Hz a lead of 0.1 s puts the onset at sample 4800, where the note-on falls.
RenderedNote InstrumentPlayer::Play(int program, int midi, int velocity, double seconds, double leadSeconds,
                                    double tailSeconds) {
  RenderedNote note;
  note.midi = midi;
  note.onset = std::lround(leadSeconds * sampleRate_);
  const auto held = static_cast<int>(std::lround(seconds * sampleRate_));
  const auto tail = static_cast<int>(std::lround(tailSeconds * sampleRate_));
  note.samples.assign(static_cast<std::size_t>(note.onset), 0.0f);
  std::vector<float> left(static_cast<std::size_t>(held + tail));
  std::vector<float> right(left.size());
  fluid_synth_program_select(synth_->synth, 0, synth_->font, 0, program);
  fluid_synth_noteon(synth_->synth, 0, midi, velocity);
  fluid_synth_write_float(synth_->synth, held, left.data(), 0, 1, right.data(), 0, 1);
  fluid_synth_noteoff(synth_->synth, 0, midi);
  fluid_synth_write_float(synth_->synth, tail, left.data() + held, 0, 1, right.data() + held, 0, 1);
  fluid_synth_all_sounds_off(synth_->synth, 0);
  // Nothing of this note may ring into the next one.
  std::vector<float> drain(static_cast<std::size_t>(sampleRate_ / 10));
  // Both channels may share one buffer here because its contents are thrown away.
  fluid_synth_write_float(synth_->synth, sampleRate_ / 10, drain.data(), 0, 1, drain.data(), 0, 1);
  float peak = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    note.samples.push_back(0.5f * (left[i] + right[i]));
    peak = std::max(peak, std::fabs(note.samples.back()));
  }
  // The sound starts at the first sample from the onset to reach a hundredth of the peak. With a
  // silent note the peak is 0, nothing is below it, and the start stays at the onset.
  note.soundStart = note.onset;
  while (note.soundStart + 1 < static_cast<std::int64_t>(note.samples.size()) &&
         std::fabs(note.samples[static_cast<std::size_t>(note.soundStart)]) < 0.01f * peak)
    ++note.soundStart;
  // Without noise the two starts agree; AddRoomNoise may move this one later.
  note.audibleStart = note.soundStart;
  return note;
}

// Strokes must come in ascending time order: rendering can't go back, so a stroke earlier than the
// one before it would sound at the current position instead. The take is cut to the given length,
// whatever the strokes.
std::vector<float> InstrumentPlayer::PlayTake(int program, const std::vector<Stroke>& strokes, double seconds,
                                              int velocity, double cents) {
  const auto total = static_cast<std::int64_t>(seconds * sampleRate_);
  std::vector<float> left(static_cast<std::size_t>(total)), right(left.size());
  fluid_synth_program_select(synth_->synth, 0, synth_->font, 0, program);
  // The wheel's range is two semitones each way about its centre, 8192.
  fluid_synth_pitch_bend(synth_->synth, 0, static_cast<int>(std::lround(8192 + cents / 200.0 * 8192)));
  std::int64_t at = 0;
  int sounding = -1;
  // Clamping to the take's end keeps the writes inside both buffers; a time already passed renders
  // nothing.
  auto renderUntil = [&](std::int64_t until) {
    until = std::min(until, total);
    if (until <= at) return;
    const auto count = static_cast<int>(until - at);
    fluid_synth_write_float(synth_->synth, count, left.data() + at, 0, 1, right.data() + at, 0, 1);
    at = until;
  };
  for (const Stroke& stroke : strokes) {
    renderUntil(stroke.at);
    // The fretting finger lifts as the next note is played: the last note
    // stops rather than ringing on under it.
    if (sounding >= 0) fluid_synth_all_sounds_off(synth_->synth, 0);
    fluid_synth_noteon(synth_->synth, 0, stroke.midi, velocity);
    sounding = stroke.midi;
  }
  renderUntil(total);
  fluid_synth_all_sounds_off(synth_->synth, 0);
  // The wheel is centred again because Play uses the same channel and doesn't set it.
  fluid_synth_pitch_bend(synth_->synth, 0, 8192);
  std::vector<float> drain(static_cast<std::size_t>(sampleRate_ / 10));
  fluid_synth_write_float(synth_->synth, sampleRate_ / 10, drain.data(), 0, 1, drain.data(), 0, 1);
  std::vector<float> take(left.size());
  for (std::size_t i = 0; i < take.size(); ++i) take[i] = 0.5f * (left[i] + right[i]);
  return take;
}

// The signal's power is taken over the held part alone, but the noise covers lead and tail too.
// The onset must not lie past the last sample, as the span is an unsigned difference.
void AddRoomNoise(RenderedNote& note, double heldSeconds, int sampleRate, double snrDb, std::uint32_t seed) {
  const auto from = static_cast<std::size_t>(note.onset);
  const auto to = std::min(note.samples.size(), from + static_cast<std::size_t>(heldSeconds * sampleRate));
  double power = 0;
  for (std::size_t i = from; i < to; ++i) power += static_cast<double>(note.samples[i]) * note.samples[i];
  power /= static_cast<double>(std::max<std::size_t>(1, to - from));
  // Paul Kellet's economy filter turns white noise pink; the noise is then
  // measured and scaled to the power the ratio asks for.
  std::mt19937 random(seed);
  std::normal_distribution<double> white(0.0, 1.0);
  std::vector<double> pink(note.samples.size());
  double b0 = 0, b1 = 0, b2 = 0, noisePower = 0;
  for (double& value : pink) {
    const double w = white(random);
    b0 = 0.99765 * b0 + w * 0.0990460;
    b1 = 0.96300 * b1 + w * 0.2965164;
    b2 = 0.57000 * b2 + w * 1.0526913;
    value = b0 + b1 + b2 + w * 0.1848;
    noisePower += value * value;
  }
  noisePower /= static_cast<double>(pink.size());
  // At 20 dB the noise gets a hundredth of the signal's power; the root turns that power ratio
  // into a factor for amplitudes.
  const double gain = std::sqrt(power / std::pow(10.0, snrDb / 10.0) / noisePower);
  const double roomPower = gain * gain * noisePower;
  const auto block = static_cast<std::size_t>(sampleRate / 1000);
  // Looks through blocks of a millisecond (48 samples at 48000 Hz) for the first one stronger than
  // the noise. This has to run before the noise is mixed in, while the samples are still the note
  // alone. If no block is strong enough, audibleStart keeps its value. The rate must be at least
  // 1000, or the block would have no length.
  for (std::size_t at = from; at + block <= to; at += block) {
    double clean = 0;
    for (std::size_t i = at; i < at + block; ++i)
      clean += static_cast<double>(note.samples[i]) * note.samples[i];
    if (clean / static_cast<double>(block) > roomPower) {
      note.audibleStart = std::max(note.soundStart, static_cast<std::int64_t>(at));
      break;
    }
  }
  for (std::size_t i = 0; i < pink.size(); ++i) note.samples[i] += static_cast<float>(gain * pink[i]);
}

namespace {

// Sums the power at the first four multiples of the frequency. The range must lie within x, and
// count must be at least 2 because the window divides by count - 1.
double HarmonicPower(const std::vector<float>& x, std::int64_t start, std::int64_t count, int rate,
                     double hertz) {
  double total = 0;
  for (int harmonic = 1; harmonic <= 4; ++harmonic) {
    const double omega = 2.0 * std::numbers::pi * hertz * harmonic / rate;
    // Pi is half the sample rate, above which nothing can be measured: at 48000 Hz a 7000 Hz note
    // counts three harmonics, the fourth being 28000.
    if (omega >= std::numbers::pi) break;
    // Goertzel's recurrence at one frequency, under a Hann window.
    const double coefficient = 2.0 * std::cos(omega);
    double s1 = 0, s2 = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                               static_cast<double>(count - 1));
      const double s0 = hann * x[static_cast<std::size_t>(start + i)] + coefficient * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // The last two states give the squared magnitude directly, without complex numbers.
    total += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  }
  return total;
}

}  // namespace

double MeasuredHertz(const std::vector<float>& samples, std::int64_t start, std::int64_t count,
                     int sampleRate, double nominalHertz) {
  // A coarse scan over a semitone each way finds the peak, a golden-section
  // search narrows it below a tenth of a cent.
  double best = nominalHertz;
  double bestPower = -1;
  for (int step = -50; step <= 50; step += 2) {
    // A step is worth two cents, so step 50 is 100 cents and neighbouring candidates lie 4 cents
    // apart.
    const double hertz = nominalHertz * std::exp2(step / 1200.0 * 2.0);
    const double power = HarmonicPower(samples, start, count, sampleRate, hertz);
    if (power > bestPower) {
      bestPower = power;
      best = hertz;
    }
  }
  // One scan interval each way brackets the peak. Each pass keeps about 0.618 of the 8 cents, so
  // some 11 passes bring it under 0.05.
  double low = best * std::exp2(-4.0 / 1200.0);
  double high = best * std::exp2(4.0 / 1200.0);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  while (1200.0 * std::log2(high / low) > 0.05) {
    const double a = high - ratio * (high - low);
    const double b = low + ratio * (high - low);
    if (HarmonicPower(samples, start, count, sampleRate, a) >
        HarmonicPower(samples, start, count, sampleRate, b))
      high = b;
    else
      low = a;
  }
  return 0.5 * (low + high);
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // WAV wants the low byte first; shifting gives that on a host of either byte order.
  auto put32 = [&](std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, file);
  };
  auto put16 = [&](std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, file);
  };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  put32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  // A format body of 16 bytes: PCM, one channel, the rate, bytes per second, bytes per frame, bits
  // per sample.
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<std::uint32_t>(sampleRate));
  put32(static_cast<std::uint32_t>(sampleRate * 2));
  put16(2);
  put16(16);
  std::fwrite("data", 1, 4, file);
  put32(bytes);
  for (const float s : samples) {
    // Clamping first makes a sample that is too loud saturate rather than wrap round: 1.5 is
    // written as 32767, and -1.0 as -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(static_cast<std::uint16_t>(v));
  }
  return std::fclose(file) == 0;
}
