#pragma once

#include <string>

// A library file operation that failed. Loading turns it into the runtime
// error that ends the run; saving hands it back to the Modify menu, which
// keeps the lists and says what happened.
struct FileFailure {
  int number;            // the runtime error's number
  std::string location;  // routine:file:operation, as the report names it
  std::string file;      // the library file's own name, such as "scalefil"
  int osError;           // the system's errno; 0 for a fault found by the program
  std::string reason;    // the system's text for osError, or a sentence of ours
};
