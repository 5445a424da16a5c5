#include <cstdlib>
#include <iostream>

#include "commands/identify/identify_command.h"
#include "library/location/library_location.h"

int main(int argc, char** argv) {
  IdentifyEnvironment environment;
  environment.libraryVariable = std::getenv("FRETOLUX_LIBRARY");
  environment.userLibrary = UserLibraryDirectory();
  environment.shippedLibrary = ShippedLibraryDirectory();
  return RunIdentify(argc, argv, environment, std::cout, std::cerr);
}
