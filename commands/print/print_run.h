#pragma once

#include <ostream>

#include "commands/print/print_command.h"
#include "commands/print/print_request.h"

// Carries out a checked request: reads the library, lists its names or
// draws the boards, and writes the output. Notes on what was read go to
// `err`; a fault throws a CommandFailure.
void RunPrintRequest(const PrintRequest& request, const CommandEnvironment& environment, std::ostream& out,
                     std::ostream& err);
