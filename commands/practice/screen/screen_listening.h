#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/practice/listen/listener.h"
#include "commands/practice/screen/practice_io.h"
#include "commands/practice/screen/practice_request.h"

// A practice screen's ear: the player's input heard on that screen's own
// clock, from its first frame. Where there is nothing to listen to (no
// capture device, the pitch library missing, --no-listen) the screen runs
// as it would without, and Problem() says once why it cannot listen.
class ScreenListening {
 public:
  ScreenListening(const PracticeRequest& request, PracticeIo& io);

  bool Listening() const { return listener_ != nullptr; }
  const std::string& Problem() const { return problem_; }
  // The notes named since the last call, placed on the screen's clock.
  void Poll(SampleTime heard, std::vector<HeardNote>& named, std::vector<SampleTime>* onsets = nullptr);
  // The tracker, for what sounds now (the tuner's needle); nullptr when deaf.
  const PitchTracker* Tracker() const { return listener_ ? &listener_->Tracker() : nullptr; }

 private:
  std::unique_ptr<Listener> listener_;
  std::string problem_;
};

// Whether --input names a recording rather than a capture device: a file
// that is there, or a name ending in .wav.
bool IsRecordingPath(const std::string& input);
// The recording as the listener hears it; none with one line why.
std::shared_ptr<const std::vector<float>> ReadRecording(const std::string& path, std::string& problem);
