#pragma once

#include "app/app_state.h"
#include "screen/console/console_device.h"

// Runs start-up, the main loop and the exit sequence on the given device and
// returns the exit status: 0 after q, a runtime error's number, 255 after
// Ctrl-Break. The farewell text for the shell is stored in *farewell, and
// what standard error should add to it (a runtime error's reason) in *advice.
int RunFretolux(AppState& state, ConsoleDevice& device, std::string* farewell = nullptr,
                std::string* advice = nullptr);

// The status RunFretolux returns when a headless key script ran out.
inline constexpr int SCRIPT_ENDED_STATUS = -1;
