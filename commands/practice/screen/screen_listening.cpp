/*
 * Builds a practice screen's listener from the pitch library and one input, and reads recordings
 * for it. The constructor decides once: either a listener exists or the problem text holds the
 * reason, except that listening turned off leaves both empty. Polling passes straight to the
 * listener and does nothing without one.
 */
#include "commands/practice/screen/screen_listening.h"

#include <sys/stat.h>

#include "sound/listen/audio_file.h"

ScreenListening::ScreenListening(const PracticeRequest& request, PracticeIo& io) {
  if (request.listen.off) return;
  std::string why;
  const AubioFunctions* aubio = LoadAubio(why);
  std::unique_ptr<AudioIn> input;
  if (aubio != nullptr) {
    if (request.recording)
      input = std::make_unique<RecordingIn>(*request.recording);
    else if (io.openInput)
      input = io.openInput(why);
    else
      why = "no capture device";
  }
  // Reached when the library did not load as well as when no input came of it, so one message
  // covers both.
  if (input == nullptr) {
    problem_ = "Cannot listen: " + why + ".";
    return;
  }
  ListenSettings settings;
  settings.a4 = request.listen.a4;
  listener_ = std::make_unique<Listener>(*aubio, settings, std::move(input), request.listen.latencyMs);
}

void ScreenListening::Poll(SampleTime heard, std::vector<HeardNote>& named, std::vector<SampleTime>* onsets) {
  if (listener_) listener_->Poll(heard, named, onsets);
}

bool IsRecordingPath(const std::string& input) {
  struct stat status {};
  if (stat(input.c_str(), &status) == 0) return true;
  const std::string suffix = ".wav";
  // The strict comparison rules out a bare ".wav". Case counts too, so "take.WAV" is a recording
  // only if stat finds it.
  return input.size() > suffix.size() &&
         input.compare(input.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::shared_ptr<const std::vector<float>> ReadRecording(const std::string& path, std::string& problem) {
  std::string why;
  const AubioFunctions* aubio = LoadAubio(why);
  if (aubio == nullptr) {
    problem = "--input " + path + ": cannot listen: " + why;
    return nullptr;
  }
  auto samples = ReadAudioFile(*aubio, path, SAMPLE_RATE, why);
  if (!samples) {
    problem = "--input " + path + " " + why;
    return nullptr;
  }
  return std::make_shared<const std::vector<float>>(std::move(*samples));
}
