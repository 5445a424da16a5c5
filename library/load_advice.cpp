#include "library/load_advice.h"

#include <sys/stat.h>

#include <cerrno>

#include "library/library_files.h"
#include "screen/console/runtime_error.h"

namespace {

bool NoneOfTheFilesIsThere() {
  struct stat status;
  for (const char* name : {SCALE_FILE_NAME, ARPEGGIO_FILE_NAME, TUNING_FILE_NAME})
    if (lstat(name, &status) == 0 || errno != ENOENT) return false;
  return true;
}

std::string Remedy(const FileFailure& failure) {
  switch (failure.osError) {
    case ENOENT:
      if (NoneOfTheFilesIsThere())
        return "this folder holds no library (scalefil, arpegfil and tuningfi)\n"
               "fretolux: run fretolux-seed to copy the shipped library here, "
               "or fretolux --library DIR to use the one in DIR";
      return "a library is all three files, scalefil, arpegfil and tuningfi (an empty file is an empty "
             "list); fretolux-seed adds the missing ones from the shipped library";
    case EACCES:
    case EPERM:
      return "each library file must be readable and writable by you: the program opens them for writing "
             "even to read them";
    case EROFS:
      return "the library must be where it can be saved: fretolux-seed DIR copies the shipped one to a "
             "folder of your own";
    case EISDIR:
    case ESPIPE: return "each library file must be a plain file of records";
    case 0: break;
    default: return "";
  }
  if (failure.number == ERROR_DISK_READ) {
    const bool tunings = failure.file == TUNING_FILE_NAME;
    return std::string("a ") +
           (tunings ? "tuning file is a whole number of 33-byte records"
                    : "scale or arpeggio file is a whole number of 47-byte records") +
           "; this one is damaged or is not a library file";
  }
  if (failure.number == ERROR_RANGE_CHECK)
    return "to keep 99 at most, print it as text with fretolux-library print, remove entries and build it "
           "again";
  return "";
}

}  // namespace

std::string LoadAdvice(const FileFailure& failure) {
  std::string advice = "fretolux: " + failure.file + ": " + failure.reason + "\n";
  const std::string remedy = Remedy(failure);
  if (!remedy.empty()) advice += "fretolux: " + remedy + "\n";
  return advice;
}
