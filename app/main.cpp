#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/main_program.h"
#include "library/load_advice.h"
#include "screen/terminal/terminal_device.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Options first: --help, --version and a bad option are answered without a
  // terminal, and the library folder becomes the current directory before
  // anything reads it, so the rest of the program is the same wherever the
  // library lives.
  const CommandLine commandLine =
      ParseCommandLine(argc, argv, std::getenv("FRETOLUX_LIBRARY"),
                       DefaultConfigFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  std::string problem;
  if (!commandLine.run) {
    if (!commandLine.error.empty()) std::fprintf(stderr, "%s\n", commandLine.error.c_str());
    if (!WriteToStandardOutput(commandLine.output, problem)) {
      std::fprintf(stderr, "fretolux: %s\n", problem.c_str());
      return 1;
    }
    return commandLine.status;
  }
  // A first run (nothing chose a folder, none of the files here) starts on
  // the per-user library, else on the shipped one.
  const LibraryChoice library =
      LibraryToStartOn(commandLine.library, UserLibraryDirectory(), ShippedLibraryDirectory());
  if (!EnterLibraryDirectory(library, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return NO_LIBRARY_FOLDER_STATUS;
  }
  // Said before anything touches the terminal: with no terminal there is
  // nothing to restore and no escape sequence may go out.
  problem = TerminalDevice::Problem();
  if (!problem.empty()) {
    std::fprintf(stderr, "fretolux: %s\n", problem.c_str());
    return 1;
  }
  TerminalDevice device;
  if (!device.Start(problem)) {
    std::fprintf(stderr, "fretolux: %s\n", problem.c_str());
    return 1;
  }
  static AppState state;
  state.options = commandLine.options;
  if (commandLine.options.voice == ToneVoice::kPluck) AlsaTone::UseVoice(AlsaTone::Voice::kPluck);
  if (library.source != LibrarySource::kCurrent)
    state.libraryFolder = {library.directory, SeedCommandFor(library)};
  state.libraryIsShipped = library.source == LibrarySource::kShipped;
  std::string farewell;
  std::string advice;
  const int status = RunFretolux(state, device, &farewell, &advice);
  device.Stop(status == 0);
  device.PrintFarewell(farewell);
  std::fputs(advice.c_str(), stderr);
  return status;
}
