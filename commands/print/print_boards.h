#pragma once

#include <string>
#include <vector>

#include "commands/print/fretboard.h"
#include "commands/print/library_spellings.h"
#include "commands/print/print_library.h"
#include "commands/print/print_request.h"

// The boards a request draws: the named item, or with --all every scale (or
// every arpeggio), each on the chosen tuning with the drawing choices and
// the library text's spellings. What the user should hear about the request
// (a tuning typed the other way round) goes to `warnings`.
std::vector<Fretboard> DrawBoards(const PrintRequest& request, const PrintLibrary& library,
                                  const LibrarySpellings& spellings, std::vector<std::string>& warnings);
