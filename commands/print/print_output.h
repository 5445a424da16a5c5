#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Writes the output to standard output, or to the file -o names. That file
// may be no library file (the three lists and their texts) of any folder
// looked at for the library, whether it exists yet or not. A fault throws a
// CommandFailure; a write to standard output that fails is one too.
void WritePrintOutput(const std::string& text, const std::optional<std::string>& outputFile,
                      const std::vector<std::string>& libraryFolders, std::ostream& out);
