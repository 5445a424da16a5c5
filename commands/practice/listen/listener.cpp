#include "commands/practice/listen/listener.h"

#include <algorithm>

SampleTime RecordingIn::Read(SampleTime heardNow, std::vector<float>& into) {
  const SampleTime start = static_cast<SampleTime>(given_);
  const auto until =
      static_cast<std::size_t>(std::clamp<SampleTime>(heardNow, 0, static_cast<SampleTime>(samples_.size())));
  if (until > given_) {
    into.insert(into.end(), samples_.begin() + static_cast<std::ptrdiff_t>(given_),
                samples_.begin() + static_cast<std::ptrdiff_t>(until));
    given_ = until;
  }
  return start;
}

Listener::Listener(const AubioFunctions& aubio, const ListenSettings& settings,
                   std::unique_ptr<AudioIn> input, int latencyMs)
    : tracker_(aubio, settings), input_(std::move(input)), latency_(SamplesOfMilliseconds(latencyMs)) {}

void Listener::Poll(SampleTime heardNow, std::vector<HeardNote>& named, std::vector<SampleTime>* onsets) {
  block_.clear();
  const SampleTime start = input_->Read(heardNow, block_);
  if (block_.empty()) return;
  // The first block fixes where the input lies on the clock; after it the
  // samples are counted (both streams run at one rate from one card), so
  // the placing never jitters with the moment a block happens to be read.
  if (!placed_) {
    origin_ = start - read_;
    placed_ = true;
  }
  read_ += static_cast<std::int64_t>(block_.size());
  events_.clear();
  tracker_.Feed(block_.data(), block_.size(), events_);
  for (const NoteEvent& event : events_) {
    if (event.kind == NoteEvent::Kind::kStable)
      named.push_back(
          {origin_ + event.onsetSample - latency_, origin_ + event.sample - latency_, event.midi});
    if (event.kind == NoteEvent::Kind::kOnset && onsets != nullptr)
      onsets->push_back(origin_ + event.onsetSample - latency_);
  }
}
