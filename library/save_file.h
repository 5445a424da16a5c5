#pragma once

#include <string_view>

#include "library/record_file.h"

// How a library file was saved.
enum class SaveWay {
  Replaced,  // a complete new copy renamed over the old file
  InPlace,   // the new records written over the old ones, the rest cut off
};

// Saves `bytes` as the whole content of the library file bound to `file`,
// keeping what the file is: a symbolic link stays a link and its target is
// saved, and owner, group, mode and extended attributes (ACLs among them)
// stay as they were. A new copy replaces the file, so that a crash leaves the
// old file or the new one, unless a copy cannot be the same file:
//   - the file has more than one name (a copy would split them),
//   - the copy could not get the file's owner, group or attributes, or the
//     folder refuses to make or rename one (a shared folder with the sticky
//     bit, a folder that is read-only while the file is writable),
//   - the disk has no room for a copy and the bytes fit in the old file's
//     own space and what the disk has left.
// Then the file is rewritten in place and flushed; should that fail, the old
// bytes are written back. Throws FileFailure; on success the file's identity
// is the saved file's.
SaveWay SaveWhole(RecordFile& file, std::string_view bytes, const char* routine);

// Refuses, as SaveWhole would before writing a byte, a file that the save
// could not write: a name that leads nowhere it may go, a folder or another
// thing than a file in its place, a file that may not be opened for writing.
// Writes nothing; a file missing or a link that the save replaces passes.
// Throws FileFailure, the one SaveWhole would throw.
void CheckCanSave(RecordFile& file, const char* routine);

// Temporary files of a save have the file's name between a dot and six
// characters: ".scalefil.Ab12Cd", beside the file they replace.
bool IsTemporaryName(std::string_view entry, std::string_view fileName);

// Removes, from the folder open at `folder`, temporary files of fileName that a killed save
// left and that have not changed for a minute, so that a save still running
// in another copy of the program keeps its own.
void RemoveStaleTemporaries(int folder, std::string_view fileName);
