#include "library/load_advice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "library/library_files.h"
#include "library/records/link_walk.h"
#include "library/records/rewrite_mark.h"
#include "screen/console/runtime_error.h"

namespace {

bool NoneOfTheFilesIsThere() {
  struct stat status;
  for (const char* name : {SCALE_FILE_NAME, ARPEGGIO_FILE_NAME, TUNING_FILE_NAME})
    if (lstat(name, &status) == 0 || errno != ENOENT) return false;
  return true;
}

// Lines of at most 69 characters, so that with "fretolux: " before them
// they fit an 80-column terminal.
// A remedy that said "here" or a bare fretolux-seed for a folder named by
// an option would send the user to seed the wrong folder.
std::vector<std::string> Remedy(const FileFailure& failure, const LibraryAdviceFolder& named) {
  if (failure.location.ends_with(":rewrite")) return CutOffRewriteRemedy(failure.file.c_str());
  if (failure.reason == kRefusedLinkReason)
    return {"a link in a sticky folder that others may write is followed only",
            "when it is yours or the folder owner's; make the file your own"};
  switch (failure.osError) {
    case ENOENT: {
      if (NoneOfTheFilesIsThere()) {
        // As after installing: the README's way to a library of one's own first.
        if (named.folder.empty())
          return {"this folder holds no library (scalefil, arpegfil and tuningfi)",
                  "start on a library of your own: fretolux-seed --user && fretolux -u",
                  "or run fretolux-seed to copy the shipped library here,",
                  "or fretolux --library DIR to use the library in DIR"};
        return {named.folder + " holds no library (scalefil, arpegfil and tuningfi)",
                "run " + named.seedCommand + " to copy the shipped library there,",
                "or fretolux --library DIR to use the library in DIR"};
      }
      if (named.folder.empty())
        return {"a library is all three files: scalefil, arpegfil and tuningfi",
                "(an empty file is an empty list); fretolux-seed adds missing ones"};
      return {"a library is all three files: scalefil, arpegfil and tuningfi",
              "(an empty file is an empty list); to add the missing ones, run", named.seedCommand};
    }
    case EACCES:
    case EPERM: {
      // Only the owner can change a file's mode; anyone else needs a library
      // of their own (seeding this folder would keep the file that is there).
      struct stat status;
      if (stat(failure.file.c_str(), &status) == 0 && status.st_uid != geteuid())
        return {"it belongs to another user and you may not read it;",
                "fretolux-seed --user && fretolux -u gives you a library of your own"};
      return {"each library file must be readable by you (chmod u+r " + failure.file + ");",
              "one you may not write opens for browsing, and x says why it cannot save"};
    }
    case EROFS:
      return {"the library must be in a folder that can be written:",
              "fretolux-seed DIR copies the shipped one to a folder of your own"};
    case EISDIR:
    case ESPIPE: return {"each library file must be a plain file of records"};
    case 0: break;
    default: return {};
  }
  if (failure.number == ERROR_DISK_READ)
    return {failure.file == TUNING_FILE_NAME
                ? "a tuning file is a whole number of 33-byte records;"
                : "a scale or arpeggio file is a whole number of 47-byte records;",
            "this one is damaged or is not a library file"};
  if (failure.number == ERROR_RANGE_CHECK)
    return {"a list holds 99 at most: remove entries with fretolux-library",
            "(print the file as text, edit the text, build the file again)"};
  return {};
}

}  // namespace

std::string LoadAdvice(const FileFailure& failure, const LibraryAdviceFolder& where) {
  std::string advice = "fretolux: " + failure.file + ": " + failure.reason + "\n";
  for (const std::string& line : Remedy(failure, where)) advice += "fretolux: " + line + "\n";
  return advice;
}
