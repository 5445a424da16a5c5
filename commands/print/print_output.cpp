/*
 * Delivers the finished text either to the given stream or to a named file. With a file name, the
 * path is first compared with the protected library names in each folder passed in, and a match
 * throws before anything is opened. Open and write failures are both read from the file stream's
 * state at the end.
 */
#include "commands/print/print_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/command_frame.h"
#include "library/records/library_file_names.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLibraryTextNames[] = {"scales.txt", "arpeggios.txt", "tunings.txt"};

bool IsLibraryFile(const fs::path& output, const fs::path& folder, const char* name) {
  std::error_code ignored;
  // Compares the files themselves, so a link or another spelling of the path matches too. A
  // missing file gives false here and falls through to the comparison by name.
  if (fs::equivalent(output, folder / name, ignored)) return true;
  // Not there yet: made there, it would be one.
  const fs::path parent = output.has_parent_path() ? output.parent_path() : fs::path(".");
  return output.filename() == name && !fs::exists(output, ignored) && fs::equivalent(parent, folder, ignored);
}

void RefuseLibraryFile(const std::string& output, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    for (const char* name : kLibraryFileNames)
      if (IsLibraryFile(output, folder, name))
        throw UsageFailure("-o " + output + " is the library file " + name + ", which is never written");
    for (const char* name : kLibraryTextNames)
      if (IsLibraryFile(output, folder, name))
        throw UsageFailure("-o " + output + " is the library text " + name + ", which is never written");
  }
}

}  // namespace

void WritePrintOutput(const std::string& text, const std::optional<std::string>& outputFile,
                      const std::vector<std::string>& libraryFolders, std::ostream& out) {
  if (!outputFile) {
    WriteOut(out, text);
    return;
  }
  // Must come before the open, because trunc empties an existing file at once.
  RefuseLibraryFile(*outputFile, libraryFolders);
  std::ofstream file(*outputFile, std::ios::binary | std::ios::trunc);
  // The flush brings out a failed write, such as a full disk, while the stream can still be
  // tested.
  if (file) file << text << std::flush;
  // As every command says a failure: PROG: WHAT: REASON.
  if (!file) throw FileFailure(*outputFile + ": " + std::strerror(errno));
}
