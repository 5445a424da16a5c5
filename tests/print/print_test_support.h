#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "commands/print/print_command.h"

// One run of fretolux-print in-process: its status and what it wrote.
struct PrintRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline PrintRun RunPrintWith(std::vector<std::string> arguments, CommandEnvironment environment = {}) {
  arguments.insert(arguments.begin(), "fretolux-print");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out, err;
  PrintRun run;
  run.status = RunPrint(static_cast<int>(argv.size()), argv.data(), environment, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

namespace print_test {

// A run on the build's shipped library.
inline PrintRun Shipped(std::vector<std::string> arguments, CommandEnvironment environment = {}) {
  arguments.insert(arguments.begin(), {"-L", FRETOLUX_LIBRARY_DIR});
  return RunPrintWith(arguments, environment);
}

}  // namespace print_test
