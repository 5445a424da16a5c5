#pragma once

#include <string>

#include "app/print/print_command.h"
#include "app/print/print_request.h"

// The folder fretolux-print reads: the one the options or the environment
// name where it holds a library, else the shipped one. A folder named with
// --library that holds none is a file failure, as is finding none at all.
std::string ChoosePrintLibrary(const PrintRequest& request, const PrintEnvironment& environment);
