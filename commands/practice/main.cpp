#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "commands/practice/screen/practice_screen.h"
#include "commands/practice/screen/progress_screen.h"
#include "library/location/library_location.h"
#include "screen/console/console.h"
#include "screen/console/program_exit.h"
#include "screen/terminal/alsa_capture.h"
#include "screen/terminal/alsa_stream.h"
#include "screen/terminal/terminal_device.h"

namespace {

// The practice stream on ALSA's default device.
class AlsaOut : public AudioOut {
 public:
  bool Available() { return stream_.Available(); }
  long Room() override { return stream_.Room(); }
  long Write(std::span<const std::int16_t> frames) override { return stream_.Write(frames); }
  long Queued() override { return stream_.Queued(); }

 private:
  AlsaStream stream_;
};

// The player's instrument through the sound card. The first block read
// fixes where the input lies on the practice clock: its newest sample was
// captured as the output's `heardNow` sounded, less what the device still
// holds; the listener counts on from there. A device that hands over more
// than time allows (a file standing in for the card) is read at the pace
// of the clock, as a card would fill.
class AlsaIn : public AudioIn {
 public:
  bool Open(const std::string& device, std::string& why) { return capture_.Open(device, why); }
  SampleTime Read(SampleTime heardNow, std::vector<float>& into) override {
    if (read_ == 0) firstHeard_ = heardNow;
    const SampleTime allowed = heardNow - firstHeard_ + kFirstBlock - read_;
    const std::size_t before = into.size();
    for (SampleTime left = std::max<SampleTime>(allowed, 0); left > 0;) {
      const long got = capture_.Read(
          std::span<float>(block_).first(static_cast<std::size_t>(std::min<SampleTime>(left, kFirstBlock))));
      if (got <= 0) break;
      into.insert(into.end(), block_.begin(), block_.begin() + got);
      left -= got;
    }
    const auto read = static_cast<SampleTime>(into.size() - before);
    read_ += read;
    return heardNow - read - capture_.Pending();
  }

 private:
  static constexpr SampleTime kFirstBlock = 4096;
  AlsaCapture capture_;
  std::vector<float> block_ = std::vector<float>(kFirstBlock);
  SampleTime firstHeard_ = 0;
  SampleTime read_ = 0;
};

std::int64_t MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int Say(const std::string& line, int status) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const PracticeCommandLine commandLine = ParsePracticeCommandLine(
      argc, argv, DefaultPracticeConfigFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  if (!commandLine.run) {
    if (!commandLine.error.empty()) return Say(commandLine.error, commandLine.status);
    if (std::fwrite(commandLine.output.data(), 1, commandLine.output.size(), stdout) !=
            commandLine.output.size() ||
        std::fflush(stdout) != 0)
      return Say(std::string(PRACTICE_PROGRAM) + ": standard output: cannot write", 1);
    return commandLine.status;
  }
  PracticeRequest request = commandLine.request;
  PracticeEnvironment environment;
  environment.library.libraryVariable = std::getenv("FRETOLUX_LIBRARY");
  environment.library.userLibrary = UserLibraryDirectory();
  environment.library.shippedLibrary = ShippedLibraryDirectory();
  environment.stateHome = std::getenv("XDG_STATE_HOME");
  environment.home = std::getenv("HOME");
  std::string problem;
  std::vector<std::string> notes;
  if (request.mode == PracticeMode::kProgress) {
    std::string output;
    const bool read = ProgressReport(request, environment, output, problem, notes);
    for (const std::string& note : notes) std::fprintf(stderr, "%s: %s\n", PRACTICE_PROGRAM, note.c_str());
    if (!read) return Say(problem, PRACTICE_USAGE_STATUS);
    // On a terminal the summary is a screen of its own; piped, it is text.
    if (!request.json && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && TerminalDevice::Problem().empty()) {
      TerminalDevice device;
      if (device.Start(problem)) {
        StartConsole(device);
        PracticeIo io{device, nullptr, MonotonicMicros};
        int status = 0;
        std::string farewell;
        try {
          RunProgressScreen(output, io);
        } catch (const ProgramExit& exit) {
          status = exit.status;
          farewell = exit.farewell;
        }
        device.Stop(status == 0);
        device.PrintFarewell(farewell);
        return status;
      }
    }
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0)
      return Say(std::string(PRACTICE_PROGRAM) + ": standard output: cannot write", 1);
    return 0;
  }
  // Bad input is its one line alone; the notes about the library go with a
  // run that goes ahead.
  if (!PreparePractice(request, environment, problem, notes)) return Say(problem, PRACTICE_USAGE_STATUS);
  for (const std::string& note : notes) std::fprintf(stderr, "%s: %s\n", PRACTICE_PROGRAM, note.c_str());
  if (!request.wavPath.empty()) {
    const int status = RenderPracticeWav(request, problem);
    return status == 0 ? 0 : Say(std::string(PRACTICE_PROGRAM) + ": " + problem, PRACTICE_USAGE_STATUS);
  }
  // Said before anything touches the terminal: with no terminal there is
  // nothing to restore and no escape sequence may go out.
  problem = TerminalDevice::Problem();
  if (!problem.empty()) return Say(std::string(PRACTICE_PROGRAM) + ": " + problem, 1);
  TerminalDevice device;
  if (!device.Start(problem)) return Say(std::string(PRACTICE_PROGRAM) + ": " + problem, 1);
  StartConsole(device);
  AlsaOut sound;
  PracticeIo io{device, request.silent || !sound.Available() ? nullptr : &sound, MonotonicMicros,
                [&request](std::string& why) -> std::unique_ptr<AudioIn> {
                  auto input = std::make_unique<AlsaIn>();
                  if (!input->Open(request.listen.input, why)) return nullptr;
                  return input;
                }};
  int status = 0;
  std::string farewell;
  std::string advice;
  try {
    status = RunPracticeScreen(request, io);
  } catch (const ProgramExit& exit) {
    status = exit.status;
    farewell = exit.farewell;
    advice = exit.advice;
  } catch (const std::exception& failure) {
    // Nothing expected, but the terminal still goes back before it is said.
    status = 1;
    advice = std::string(PRACTICE_PROGRAM) + ": " + failure.what() + "\n";
  }
  device.Stop(status == 0);
  device.PrintFarewell(farewell);
  std::fputs(advice.c_str(), stderr);
  return status;
}
