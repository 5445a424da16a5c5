#pragma once

#include <vector>

#include "app/print/fretboard.h"
#include "app/print/print_library.h"
#include "app/print/print_request.h"

// The boards a request draws: the named item, or with --all every scale (or
// every arpeggio), each on the chosen tuning with the drawing choices.
std::vector<Fretboard> DrawBoards(const PrintRequest& request, const PrintLibrary& library);
