/*
 * Writes the error line to the grid without a break check, then throws the same line with the
 * error number as exit status.
 */
#include "screen/console/runtime_error.h"

#include <cstdio>
#include <string>
#include <utility>

#include "screen/console/console.h"
#include "screen/console/program_exit.h"

void RuntimeError(int number, const char* location, std::string advice) {
  char text[160];
  std::snprintf(text, sizeof text, "Runtime error %03d at %s.", number, location);
  WriteTextUnchecked(text);
  WriteLineEndUnchecked();
  throw ProgramExit{number, std::string(text) + "\n", std::move(advice)};
}
