#pragma once

#include <string>

// Thrown to end the run from deep inside a dialogue: the exit status travels
// back to main, which restores the terminal and prints the farewell (the exit
// banner, "^C" or a runtime error report) where the shell keeps it.
struct ProgramExit {
  int status;
  std::string farewell;  // code page 437 bytes, '\n' for a line end
  // Lines for standard error after the farewell: what went wrong in words
  // and how to put it right; empty when there is nothing to add.
  std::string advice = {};
};

// Ctrl-Break's exit status.
inline constexpr int BREAK_STATUS = 255;

// Thrown by the headless device when its key script runs out, so a test sees
// exactly the screen the user would see while the program waits.
struct ScriptEnded {};
