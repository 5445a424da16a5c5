/*
 * Gives a test a scratch current directory holding a small scale, arpeggio and tuning file, until
 * the object is destroyed. The Write methods encode records and replace a whole file, so a test
 * can put its own contents over the defaults. They and ReadFile go by the stored path.
 */
#include "tests/support/library_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "library/records/record_bytes.h"

namespace {

template <typename Bytes>
void WriteRecords(const std::filesystem::path& file, const std::vector<Bytes>& records) {
  // Records lie back to back with no header, so an empty list leaves an empty file.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const Bytes& bytes : records)
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

LibraryDirectory::LibraryDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fretolux-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern names the real directory only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
  WriteScales({MajorScale()});
  WriteArpeggios({MakeItem("Major triad", {1, 5, 8})});
  WriteTunings({StandardTuning()});
}

LibraryDirectory::~LibraryDirectory() {
  std::error_code ignored;
  // The error_code overloads keep a failed clean-up from throwing out of the destructor.
  std::filesystem::current_path(previous_, ignored);
  // Entries of a directory a test made read-only could not be deleted.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void LibraryDirectory::WriteScales(const std::vector<ItemRecord>& items) const {
  std::vector<ItemBytes> bytes;
  for (const ItemRecord& item : items) bytes.push_back(EncodeItem(item));
  WriteRecords(path_ / "scalefil", bytes);
}

void LibraryDirectory::WriteArpeggios(const std::vector<ItemRecord>& items) const {
  std::vector<ItemBytes> bytes;
  for (const ItemRecord& item : items) bytes.push_back(EncodeItem(item));
  WriteRecords(path_ / "arpegfil", bytes);
}

void LibraryDirectory::WriteTunings(const std::vector<TuningRecord>& tunings) const {
  std::vector<TuningBytes> bytes;
  for (const TuningRecord& tuning : tunings) bytes.push_back(EncodeTuning(tuning));
  WriteRecords(path_ / "tuningfi", bytes);
}

std::string LibraryDirectory::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ItemRecord MakeItem(std::string_view name, std::vector<IntervalCode> codes) {
  ItemRecord item{};
  item.name = MakeName(name);
  item.count = static_cast<std::int16_t>(codes.size());
  // Slots run from 1 to 12: {1, 5, 8} fills intervals 1 to 3.
  for (std::size_t k = 0; k < codes.size() && k < 12; ++k) item.intervals[static_cast<int>(k) + 1] = codes[k];
  return item;
}

TuningRecord MakeTuning(std::string_view name, std::array<NoteIndex, 6> notes) {
  TuningRecord tuning{};
  tuning.name = MakeName(name);
  for (int s = 1; s <= 6; ++s) tuning.notes[s] = notes[static_cast<std::size_t>(s - 1)];
  return tuning;
}

// Codes are semitones above the root plus one: the fifth, seven up, is 8.
ItemRecord MajorScale() { return MakeItem("Major", {1, 3, 5, 6, 8, 10, 12}); }
TuningRecord StandardTuning() { return MakeTuning("Standard", {5, 12, 8, 3, 10, 5}); }
