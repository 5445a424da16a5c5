/*
 * Gathers what printing needs from the process, the library variable, the terminal test and the
 * shipped folder, and returns RunPrint's status as the exit status.
 */
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/print/print_command.h"
#include "library/location/library_location.h"

int main(int argc, char** argv) {
  PrintEnvironment environment;
  environment.libraryVariable = std::getenv("FRETOLUX_LIBRARY");
  environment.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  environment.shippedLibrary = ShippedLibraryDirectory();
  return RunPrint(argc, argv, environment, std::cout, std::cerr);
}
