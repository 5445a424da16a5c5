/*
 * Runs the command on the process's own arguments, environment and standard streams.
 */
#include <iostream>

#include "commands/identify/identify_command.h"
#include "library/location/companion_library.h"

int main(int argc, char** argv) {
  return RunIdentify(argc, argv, CompanionEnvironment(), std::cout, std::cerr);
}
