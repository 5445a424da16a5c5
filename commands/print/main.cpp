/*
 * Runs the command with the companion environment and the standard streams.
 */
#include <iostream>

#include "commands/print/print_command.h"
#include "library/location/companion_library.h"

int main(int argc, char** argv) { return RunPrint(argc, argv, CompanionEnvironment(), std::cout, std::cerr); }
