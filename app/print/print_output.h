#pragma once

#include <optional>
#include <ostream>
#include <string>

// Writes the output to standard output, or to the file -o names; that file
// may not be one of the library files read from `libraryDirectory`. A fault
// throws a PrintFailure.
void WritePrintOutput(const std::string& text, const std::optional<std::string>& outputFile,
                      const std::string& libraryDirectory, std::ostream& out);
