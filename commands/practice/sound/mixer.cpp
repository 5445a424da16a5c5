#include "commands/practice/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/voice/pluck_voice.h"

namespace {

// Full scale is 32767; the loudest click and a note together stay under it.
constexpr double kClickHeight = 14000;
constexpr double kNoteHeight = 9000;
constexpr double kDroneHeight = 2500;
constexpr double kDroneFadeStep = 1.0 / 2400;  // in and out over 50 ms

}  // namespace

void Mixer::AddClick(SampleTime at, ClickLevel level) {
  // The click's waves are shared; each sound only points at them.
  static const auto waves = [] {
    std::vector<std::shared_ptr<const std::vector<float>>> all;
    for (auto each :
         {ClickLevel::kStrong, ClickLevel::kNormal, ClickLevel::kWeak, ClickLevel::kSubdivision}) {
      const auto wave = ClickWave(each);
      auto scaled = std::make_shared<std::vector<float>>(wave.begin(), wave.end());
      for (float& sample : *scaled) sample = static_cast<float>(sample * kClickHeight);
      all.push_back(std::move(scaled));
    }
    return all;
  }();
  const auto& wave = waves[static_cast<std::size_t>(level)];
  sounds_.push_back({at, static_cast<SampleTime>(wave->size()), wave});
}

// A drill plays the same few notes for the same lengths over and over: each
// is rendered once (the eight partials of the string are the costly part).
std::shared_ptr<const std::vector<float>> Mixer::NoteWave(double hertz, SampleTime length) {
  const auto key = std::make_pair(std::lround(hertz * 100), length);
  if (auto found = noteWaves_.find(key); found != noteWaves_.end()) return found->second;
  auto wave = std::make_shared<std::vector<float>>(static_cast<std::size_t>(length));
  for (SampleTime frame = 0; frame < length; ++frame) {
    double sample = PluckSample(hertz, static_cast<long>(frame), SAMPLE_RATE, kNoteHeight);
    const SampleTime left = length - frame;
    if (left <= PLUCK_EDGE_FRAMES) sample *= static_cast<double>(left - 1) / PLUCK_EDGE_FRAMES;
    (*wave)[static_cast<std::size_t>(frame)] = static_cast<float>(sample);
  }
  if (noteWaves_.size() > 256) noteWaves_.clear();
  noteWaves_.emplace(key, wave);
  return wave;
}

void Mixer::AddNote(SampleTime at, double hertz, SampleTime length) {
  if (hertz <= 0 || length <= 0) return;
  sounds_.push_back({at, length, NoteWave(hertz, length)});
}

void Mixer::SetDrone(double hertz) {
  droneTarget_ = hertz;
  if (hertz > 0 && droneLevel_ == 0) droneHertz_ = hertz;
}

void Mixer::Silence() {
  sounds_.clear();
  SetDrone(0);
}

void Mixer::Render(std::span<std::int16_t> out) {
  const auto count = static_cast<SampleTime>(out.size());
  std::vector<float> mix(out.size(), 0.0f);
  for (const Sound& sound : sounds_) {
    const SampleTime first = std::max(sound.start, position_);
    const SampleTime last = std::min(sound.start + sound.length, position_ + count);
    for (SampleTime at = first; at < last; ++at)
      mix[static_cast<std::size_t>(at - position_)] +=
          (*sound.wave)[static_cast<std::size_t>(at - sound.start)];
  }
  // The drone changes pitch only through silence, so it never jumps.
  if (droneTarget_ > 0 || droneLevel_ > 0) {
    for (float& sample : mix) {
      const bool fadingOut = droneTarget_ != droneHertz_;
      droneLevel_ = fadingOut ? std::max(0.0, droneLevel_ - kDroneFadeStep)
                              : std::min(1.0, droneLevel_ + kDroneFadeStep);
      if (fadingOut && droneLevel_ == 0) {
        droneHertz_ = droneTarget_;
        dronePhase_ = 0;
      }
      if (droneHertz_ <= 0) continue;
      const double angle = 2 * std::numbers::pi * dronePhase_;
      // The root and its octave: a plain tone the ear holds a key against.
      sample +=
          static_cast<float>(droneLevel_ * kDroneHeight * (std::sin(angle) + 0.4 * std::sin(2 * angle)));
      dronePhase_ += droneHertz_ / SAMPLE_RATE;
      dronePhase_ -= std::floor(dronePhase_);
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp<long>(std::lround(mix[i]), -32767, 32767));
  position_ += count;
  std::erase_if(sounds_, [this](const Sound& sound) { return sound.start + sound.length <= position_; });
}
