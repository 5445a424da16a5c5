/*
 * Ends the program by exception, showing the message on the console before throwing it with the
 * status.
 */
#include "screen/runtime_error.h"

#include <cstdio>
#include <string>

#include "screen/console.h"
#include "screen/program_exit.h"

void RuntimeError(int number, const char* location) {
  char text[160];
  // Number 5 prints as 005; text beyond 159 characters is cut.
  std::snprintf(text, sizeof text, "Runtime error %03d at %s.", number, location);
  WriteTextUnchecked(text);
  WriteLineEndUnchecked();
  throw ProgramExit{number, std::string(text) + "\n"};
}

void BreakProgram() {
  WriteTextUnchecked("^C");
  WriteLineEndUnchecked();
  throw ProgramExit{BREAK_STATUS, "^C\n"};
}
