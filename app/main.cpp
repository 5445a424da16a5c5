#include <clocale>
#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "app/main_program.h"
#include "screen/terminal/terminal_device.h"

int main() {
  std::setlocale(LC_ALL, "");
  // Said before anything touches the terminal: with no terminal there is
  // nothing to restore and no escape sequence may go out.
  std::string problem = TerminalDevice::Problem();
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
  std::string farewell;
  std::string advice;
  const int status = RunFretolux(state, device, &farewell, &advice);
  device.Stop();
  device.PrintFarewell(farewell);
  std::fputs(advice.c_str(), stderr);
  return status;
}
