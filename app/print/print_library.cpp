/*
 * Loads a folder's scales, arpeggios and tunings into memory and turns stored names into printable
 * text. For each list the bytes are read in one bounded go, cut into fixed-size records and
 * decoded into slots counted from 1. The first list that fails ends the loading, while surplus or
 * leftover bytes only add a warning.
 */
#include "app/print/print_library.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "music/model/record_bytes.h"
#include "screen/console/cp437_glyphs.h"

namespace {

// The error_code overloads keep a failed lookup from throwing; it ends here as a false return
// instead. The contents of bytes mean something only after a true return.
bool ReadBytes(const std::filesystem::path& path, std::string& bytes, std::string& error) {
  std::error_code status;
  // A FIFO or a device would block or never end; only a plain file is read.
  if (!std::filesystem::is_regular_file(path, status)) {
    error = path.string() + ": " +
            (std::filesystem::exists(path, status) ? "not a regular file" : std::strerror(ENOENT));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  // One byte past the most a list can hold tells that more follows.
  const std::size_t most = LIST_CAPACITY * ITEM_RECORD_BYTES + 1;
  bytes.resize(most);
  in.read(bytes.data(), static_cast<std::streamsize>(most));
  // A file shorter than the request sets eofbit and failbit, which bad() does not report, so it
  // passes here and is cut to the bytes that came.
  if (in.bad()) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

// Size is deduced from the decoder passed in, so the choice of decoder also fixes the record
// length.
template <typename Record, std::size_t Size>
bool ReadList(const std::filesystem::path& path, OneBasedArray<Record, LIST_CAPACITY>& list, int& count,
              Record (*decode)(const std::array<std::uint8_t, Size>&), std::string& error,
              std::vector<std::string>& warnings) {
  std::string bytes;
  if (!ReadBytes(path, bytes, error)) return false;
  // The division drops a partial record: with a Size of 40, 100 bytes give 2 records and a warning
  // about 20 bytes. An empty file gives count 0 and success.
  const std::size_t whole = bytes.size() / Size;
  count = static_cast<int>(std::min<std::size_t>(whole, LIST_CAPACITY));
  for (int slot = 1; slot <= count; ++slot) {
    std::array<std::uint8_t, Size> record{};
    std::memcpy(record.data(), bytes.data() + static_cast<std::size_t>(slot - 1) * Size, Size);
    list[slot] = decode(record);
  }
  // Tested first, so an overlong list that also ends unevenly gets this one warning.
  if (bytes.size() > LIST_CAPACITY * Size)
    warnings.push_back(path.string() + ": records after the " + std::to_string(LIST_CAPACITY) +
                       "th not read");
  else if (bytes.size() % Size != 0)
    warnings.push_back(path.string() + ": " + std::to_string(bytes.size() % Size) +
                       " bytes after the last whole record not read");
  return true;
}

}  // namespace

bool ReadPrintLibrary(const std::string& directory, PrintLibrary& library, std::string& error,
                      std::vector<std::string>& warnings) {
  const std::filesystem::path folder(directory);
  return ReadList(folder / "scalefil", library.scales, library.scaleCount, DecodeItem, error, warnings) &&
         ReadList(folder / "arpegfil", library.arpeggios, library.arpeggioCount, DecodeItem, error,
                  warnings) &&
         ReadList(folder / "tuningfi", library.tunings, library.tuningCount, DecodeTuning, error, warnings);
}

std::string ShownName(const NameString& name) { return Cp437ToUtf8(NameText(name)); }
