#include "library/records/library_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "library/records/bounded_read.h"
#include "library/records/library_file_names.h"
#include "library/records/record_list.h"
#include "library/records/rewrite_mark.h"
#include "library/records/save_lock.h"

namespace {

// How long a read waits for a save in progress, as the program's load does.
constexpr auto kLoadWait = std::chrono::seconds(3);

std::string PathOf(const std::string& directory, const char* name) {
  // Without this case an empty directory would turn the name into a path at the root.
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// A FIFO would block and a device never end: the file is opened without
// waiting and read only when it turns out to be a plain file.
bool ReadBytes(const std::string& path, std::size_t most, std::string& bytes, std::string& error) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status;
  int failure = fstat(descriptor, &status) != 0 ? errno : 0;
  if (failure == 0 && !S_ISREG(status.st_mode)) {
    error = path + ": not a regular file";
    close(descriptor);
    return false;
  }
  // As the program loads: after a save in progress, and never a file that
  // a save cut off half rewritten.
  if (failure == 0) WaitForSaves(descriptor, kLoadWait);
  if (failure == 0) failure = ReadAtMost(descriptor, most, bytes);
  const std::string cutOff = failure == 0 ? CutOffRewrite(path.c_str(), descriptor, bytes) : "";
  close(descriptor);
  if (failure != 0) error = path + ": " + std::strerror(failure);
  if (!cutOff.empty()) {
    error = path + ": " + cutOff + ";";
    for (const std::string& line : CutOffRewriteRemedy(path.c_str())) error += " " + line;
    return false;
  }
  return failure == 0;
}

template <typename Record>
bool ReadList(const std::string& path, OneBasedArray<Record, LIST_CAPACITY>& list, int& count,
              std::string& error, std::vector<std::string>& warnings) {
  std::string bytes;
  if (!ReadBytes(path, kListReadLimit<Record>, bytes, error)) return false;
  const ListScan scan = DecodeList(bytes, list);
  // An empty file gives a count of 0 and no warning.
  count = scan.count;
  // The size test also catches a partial record after a full list: 99 records and one more byte
  // get this warning, not the one for trailing bytes.
  if (scan.beyondCapacity || bytes.size() > LIST_CAPACITY * RecordLayout<Record>::kSize)
    warnings.push_back(path + ": records after the " + std::to_string(LIST_CAPACITY) + "th not read");
  else if (scan.trailingBytes != 0)
    warnings.push_back(path + ": " + std::to_string(scan.trailingBytes) +
                       " bytes after the last whole record not read");
  return true;
}

}  // namespace

bool ReadLibraryFolder(const std::string& directory, LibraryLists& library, std::string& error,
                       std::vector<std::string>& warnings) {
  return ReadList(PathOf(directory, SCALE_FILE_NAME), library.scales, library.scaleCount, error, warnings) &&
         ReadList(PathOf(directory, ARPEGGIO_FILE_NAME), library.arpeggios, library.arpeggioCount, error,
                  warnings) &&
         ReadList(PathOf(directory, TUNING_FILE_NAME), library.tunings, library.tuningCount, error, warnings);
}
