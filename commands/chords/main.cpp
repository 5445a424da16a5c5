#include <iostream>

#include "commands/chords/chords_command.h"
#include "library/location/companion_library.h"

int main(int argc, char** argv) {
  return RunChords(argc, argv, CompanionEnvironment(), std::cout, std::cerr);
}
