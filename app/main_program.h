#pragma once

#include "app/app_state.h"
#include "screen/console/console_device.h"
#include "screen/console/key_table.h"

// Runs start-up, the main loop and the exit sequence on the given device and
// returns the exit status: 0 after q, a runtime error's number, 255 after
// Ctrl-Break. The farewell text for the shell is stored in *farewell, and
// what standard error should add to it (a runtime error's reason) in *advice.
int RunFretolux(AppState& state, ConsoleDevice& device, std::string* farewell = nullptr,
                std::string* advice = nullptr);

// The status RunFretolux returns when a headless key script ran out.
inline constexpr int SCRIPT_ENDED_STATUS = -1;

// Draws the main screen for the state: everything, or after kRedrawPart only
// what the diagram, its message rows and the notes line show. Both give the
// same screen for the same state, but for a help panel a key left above the
// diagram.
void RedrawMainScreen(const AppState& state, AfterKey after);
