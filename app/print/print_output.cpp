/*
 * Delivers the finished text either to the given stream or to a named file, which it replaces
 * whole. The named file is compared with the library's files before it is opened, and any refusal
 * or write error leaves as an exception.
 */
#include "app/print/print_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/print/print_failure.h"
#include "library/location/library_location.h"

void WritePrintOutput(const std::string& text, const std::optional<std::string>& outputFile,
                      const std::string& libraryDirectory, std::ostream& out) {
  if (!outputFile) {
    out << text << std::flush;
    return;
  }
  // The library is only ever read: an output file may not be one of its files.
  for (const char* libraryFile : kLibraryFileNames) {
    // Must come before the open below, since trunc would already have emptied the file. The
    // comparison is by file, not by spelling, so a link to a library file is caught too; an output
    // that does not exist yet yields false and passes.
    std::error_code ignored;
    if (std::filesystem::equivalent(*outputFile, std::filesystem::path(libraryDirectory) / libraryFile,
                                    ignored))
      throw UsageFailure("-o " + *outputFile + " is the library file " + libraryFile +
                         ", which is never written");
  }
  std::ofstream file(*outputFile, std::ios::binary | std::ios::trunc);
  // The flush pushes buffered bytes out now, so that a full disk shows in the stream state tested
  // next.
  if (file) file << text << std::flush;
  if (!file) throw FileFailure("cannot write " + *outputFile + ": " + std::strerror(errno));
}
