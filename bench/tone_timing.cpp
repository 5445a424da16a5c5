/*
 * Captures what a program plays and turns it into a list of tones. WriteAudioCapture must run
 * before the program starts with that home directory; AnalyseTones belongs after playback, when
 * the file is complete. It passes the file to an external splitter and reads one tone per output
 * line.
 */
#include "bench/tone_timing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// How the program plays: mono, signed 16-bit little-endian, 48000 frames a
// second (screen/alsa_tone.h); the file plugin writes the samples as played.
constexpr int kRate = 48000;
constexpr int kChannels = 1;

}  // namespace

void WriteAudioCapture(const std::string& home, const std::string& audioPath) {
  std::ofstream(home + "/.asoundrc") << "pcm.!default {\n"
                                        "  type file\n"
                                        "  slave.pcm \"null\"\n"
                                        "  file \""
                                     << audioPath
                                     << "\"\n"
                                        "  format \"raw\"\n"
                                        "}\n";
}

ToneReport AnalyseTones(const std::string& toneSegments, const std::string& audioPath) {
  ToneReport report;
  // Equal temperament from middle C, rounded to whole hertz; the last tone
  // doubles the first.
  for (int hertz : {262, 294, 330, 349, 392, 440, 494}) report.expected.push_back({hertz, 200});
  report.expected.push_back({524, 100});

  std::error_code error;
  // On an error file_size returns the largest value rather than 0, so a missing file is caught by
  // the error test alone.
  if (std::filesystem::file_size(audioPath, error) == 0 || error) {
    report.problem = "no audio was captured in " + audioPath;
    return report;
  }
  const std::string command =
      "'" + toneSegments + "' '" + audioPath + "' " + std::to_string(kRate) + " " + std::to_string(kChannels);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    report.problem = "cannot run " + toneSegments;
    return report;
  }
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::istringstream fields(line);
    Tone tone;
    // A line that does not begin with three numbers is skipped.
    if (fields >> tone.hertz >> tone.startMs >> tone.lengthMs) report.tones.push_back(tone);
  }
  // pclose waits for the splitter and yields its exit status. Only the number of tones is compared
  // here, not pitch or length, and tones already read stay in the report beside a problem.
  if (pclose(pipe) != 0)
    report.problem = toneSegments + " failed";
  else if (report.tones.size() != report.expected.size())
    report.problem = "found " + std::to_string(report.tones.size()) + " tones, expected " +
                     std::to_string(report.expected.size());
  return report;
}

}  // namespace bench
