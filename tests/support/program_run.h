#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/main_program.h"
#include "screen/console/console_device.h"
#include "screen/console/headless_device.h"

// The whole program, from start-up, on a key script, in the current
// directory (a LibraryDirectory's), as a user starting it there would run
// it. The state is what the program held when it ended; it lives on the
// heap, being large.
struct ProgramRun {
  int status = 0;
  std::string farewell;  // what the program left for the shell
  std::unique_ptr<AppState> state = std::make_unique<AppState>();
};

inline ProgramRun RunProgram(ConsoleDevice& device) {
  ProgramRun run;
  run.status = RunFretolux(*run.state, device, &run.farewell);
  return run;
}

inline ProgramRun RunProgram(std::string_view keys) {
  HeadlessDevice device;
  device.AddKeys(keys);
  return RunProgram(device);
}
