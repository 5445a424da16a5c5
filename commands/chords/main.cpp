#include <time.h>

#include <iostream>

#include "commands/chords/chords_command.h"
#include "library/location/companion_library.h"
#include "screen/terminal/alsa_stream.h"

namespace {

// The strum on ALSA's default device, handed over as it takes it, then let
// play out; nothing where there is no sound device.
void PlayOnAlsa(const std::vector<std::int16_t>& samples, int) {
  AlsaStream stream;
  std::size_t given = 0;
  while (given < samples.size() && stream.Available()) {
    const long room = stream.Room();
    if (room > 0) {
      const std::size_t take = std::min(samples.size() - given, static_cast<std::size_t>(room));
      const long took = stream.Write(std::span<const std::int16_t>(samples).subspan(given, take));
      if (took < 0) break;
      given += static_cast<std::size_t>(took);
    }
    if (given < samples.size()) {
      const timespec pause{0, 5 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  }
  stream.Close();
}

}  // namespace

int main(int argc, char** argv) {
  return RunChords(argc, argv, CompanionEnvironment(), std::cout, std::cerr, PlayOnAlsa);
}
