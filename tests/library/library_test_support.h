#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "library/library_files.h"
#include "library/record_file.h"
#include "library/records/record_bytes.h"
#include "screen/console/program_exit.h"

// Helpers shared by the library tests: records whose meaningless bytes hold
// junk (so a test sees whether they survive), raw file access, and a guard
// that makes permission bits bind even when the tests run as root.

// The part of the program's state that loading and saving work on.
struct LibraryState {
  RecordFile scaleFile;
  RecordFile tuningFile;
  RecordFile arpeggioFile;
  ItemList scales;
  std::int16_t scaleCount;
  TuningList tunings;
  std::int16_t tuningCount;
  ItemList arpeggios;
  std::int16_t arpeggioCount;
};

// Record i of a list: a distinct name, name tail and slots beyond the count
// filled with junk.
inline ItemRecord TestItem(int list, int i) {
  ItemRecord item{};
  const std::string name = "L" + std::to_string(list) + " item " + std::to_string(i);
  item.name = MakeName(name);
  for (std::size_t k = name.size(); k < item.name.characters.size(); ++k)
    item.name.characters[k] = static_cast<char>('a' + (i + static_cast<int>(k)) % 26);
  item.count = static_cast<std::int16_t>(1 + i % 12);
  for (int slot = 1; slot <= 12; ++slot)
    item.intervals[slot] = static_cast<IntervalCode>(slot <= item.count ? slot : 500 + i);
  return item;
}

inline TuningRecord TestTuning(int i) {
  TuningRecord tuning{};
  const std::string name = "Tuning " + std::to_string(i);
  tuning.name = MakeName(name);
  for (std::size_t k = name.size(); k < tuning.name.characters.size(); ++k)
    tuning.name.characters[k] = static_cast<char>('A' + (i + static_cast<int>(k)) % 26);
  for (int s = 1; s <= 6; ++s) tuning.notes[s] = static_cast<NoteIndex>(1 + (i + s) % 12);
  return tuning;
}

inline std::string Bytes(const ItemRecord& item) {
  const ItemBytes bytes = EncodeItem(item);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string Bytes(const TuningRecord& tuning) {
  const TuningBytes bytes = EncodeTuning(tuning);
  return std::string(bytes.begin(), bytes.end());
}

// The bytes of a file holding records 1..count of list `list`.
inline std::string ItemFileBytes(int list, int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += Bytes(TestItem(list, i));
  return bytes;
}

inline std::string TuningFileBytes(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += Bytes(TestTuning(i));
  return bytes;
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Root passes every permission check; with these capabilities out of the
// effective set a read-only file refuses root too. Restored on destruction.
class PermissionsBind {
 public:
  PermissionsBind() {
    if (geteuid() != 0) {
      works_ = true;
      return;
    }
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      reduced[capability / 32].effective &= ~(1u << (capability % 32));
    dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    works_ = dropped_;
  }
  ~PermissionsBind() {
    if (dropped_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionsBind(const PermissionsBind&) = delete;
  PermissionsBind& operator=(const PermissionsBind&) = delete;
  bool Works() const { return works_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
  bool works_ = false;
};

// Runs a library call and gives back the exit status it ended with: 0 when it
// returned, the runtime error's number when it ended the run (its lines for
// standard error in *advice).
template <typename Call>
int StatusOf(Call call, std::string& farewell, std::string* advice = nullptr) {
  try {
    call();
  } catch (const ProgramExit& exit) {
    farewell = exit.farewell;
    if (advice != nullptr) *advice = exit.advice;
    return exit.status;
  }
  return 0;
}

// Loads the library of the current directory into `state` as start-up does;
// the exit status as StatusOf gives it.
inline int LoadInto(LibraryState& state, std::string& farewell, std::string* advice = nullptr) {
  return StatusOf(
      [&] {
        LoadLibrary(state.scaleFile, state.tuningFile, state.arpeggioFile, state.scales, state.tunings,
                    state.scaleCount, state.tuningCount, state.arpeggioCount, state.arpeggios);
      },
      farewell, advice);
}
