/*
 * Reads the three library texts and matches their entries against library records, so that a
 * record can be given its written spelling. ReadLibrarySpellings fills the lists through ReadOne,
 * and the two lookups then search them by name and notes. Without a usable text a list stays empty
 * and its lookups give none.
 */
#include "commands/print/library_spellings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/records/bounded_read.h"

namespace {

// More than any list text holds; a larger file is no library text.
constexpr std::size_t kMostTextBytes = 256 * 1024;

// A plain file only: a FIFO or a device in a text's place is never read.
std::optional<std::string> ReadText(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. The file type is then tested on the open
  // descriptor, so it belongs to the very file that is read.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return std::nullopt;
  struct stat status;
  std::string bytes;
  // The read asks for one byte over the limit: a result of 262145 bytes shows that the file is too
  // large, where a read cut at 262144 would look complete.
  const bool read = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                    ReadAtMost(descriptor, kMostTextBytes + 1, bytes) == 0 && bytes.size() <= kMostTextBytes;
  close(descriptor);
  if (!read) return std::nullopt;
  return bytes;
}

std::string PathIn(const std::string& folder, const char* name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

template <typename Written, typename Parse>
void ReadOne(const std::string& folder, const std::string& shipped, const char* name,
             std::vector<Written>& into, std::vector<std::string>& warnings, Parse parse) {
  // The folder comes before the shipped library. A text that is missing or unreadable moves on to
  // the next place, but one that fails to parse ends the search.
  for (const std::string& where : {folder, shipped}) {
    if (where.empty()) continue;
    const std::string path = PathIn(where, name);
    const std::optional<std::string> text = ReadText(path);
    if (!text) continue;
    std::vector<std::string> errors;
    if (parse(*text, path, into, errors)) return;
    // The parser writes straight into the list, so entries added before the error are dropped.
    into.clear();
    // The text's own words stay out of the message: they are data.
    warnings.push_back(path + ": not a library text; its spellings are not used");
    return;
  }
}

// Slots count from 1, and only those within UsableCount are compared.
bool SameCodes(const ItemRecord& a, const ItemRecord& b) {
  if (UsableCount(a) != UsableCount(b)) return false;
  for (int k = 1; k <= UsableCount(a); ++k)
    if (a.intervals[k] != b.intervals[k]) return false;
  return true;
}

}  // namespace

LibrarySpellings ReadLibrarySpellings(const std::string& folder, const std::string& shipped,
                                      std::vector<std::string>& warnings) {
  LibrarySpellings spellings;
  ReadOne(folder, shipped, "scales.txt", spellings.scales, warnings, ParseWrittenItems);
  ReadOne(folder, shipped, "arpeggios.txt", spellings.arpeggios, warnings, ParseWrittenItems);
  ReadOne(folder, shipped, "tunings.txt", spellings.tunings, warnings, ParseWrittenTunings);
  return spellings;
}

std::optional<ItemFormula> WrittenFormulaOf(const LibrarySpellings& spellings, const ItemRecord& item,
                                            ItemKind kind) {
  for (const WrittenItem& written : kind == ItemKind::kScale ? spellings.scales : spellings.arpeggios)
    if (NameText(written.record.name) == NameText(item.name) && SameCodes(written.record, item))
      return written.formula;
  return std::nullopt;
}

std::optional<WrittenTuning> WrittenTuningOf(const LibrarySpellings& spellings, const TuningRecord& tuning) {
  // A tuning of the same name with other notes does not end the search; a later entry may still
  // match.
  for (const WrittenLibraryTuning& written : spellings.tunings) {
    if (NameText(written.record.name) != NameText(tuning.name)) continue;
    bool same = true;
    // The record's notes pass through UsableNote before they are compared with the written ones.
    for (int s = 1; s <= STRING_COUNT; ++s)
      same = same && written.record.notes[s] == UsableNote(tuning.notes[s]);
    if (same) return written.tuning;
  }
  return std::nullopt;
}
