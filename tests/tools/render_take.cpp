// render_take FILE PROGRAM MIDI CENTS SECONDS: a recorded instrument (a
// General MIDI program of the sound font) striking one note every second,
// bent CENTS off its pitch, for SECONDS, in a little room noise. FILE is a
// WAV file, or with the suffix .raw bare 16-bit mono samples at 48 kHz (for
// ALSA's file plugin to play as a capture device). For the listening
// end-to-end tests.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/listen/instrument_notes.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: render_take FILE PROGRAM MIDI CENTS SECONDS\n");
    return 2;
  }
  const std::string path = argv[1];
  const SoundFont font = FindSoundFont();
  if (font.path.empty()) {
    std::fprintf(stderr, "render_take: %s\n", font.why.c_str());
    return 77;
  }
  const int rate = 48000;
  const double seconds = std::atof(argv[5]);
  InstrumentPlayer player(font.path, rate);
  std::vector<InstrumentPlayer::Stroke> strokes;
  for (int s = 0; s < static_cast<int>(seconds); ++s)
    strokes.push_back({static_cast<std::int64_t>(s) * rate + rate / 10, std::atoi(argv[3])});
  RenderedNote take{player.PlayTake(std::atoi(argv[2]), strokes, seconds, 100, std::atof(argv[4])), 0, 0, 0};
  AddRoomNoise(take, seconds, rate, 30, 1);
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".raw") == 0) {
    std::ofstream raw(path, std::ios::binary);
    for (const float s : take.samples) {
      const auto v = static_cast<std::int16_t>(std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f));
      const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
      raw.write(bytes, 2);
    }
    return raw ? 0 : 1;
  }
  return WriteWav(path, take.samples, rate) ? 0 : 1;
}
