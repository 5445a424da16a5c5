#pragma once

// The cases the fuzz targets run, shared with the regression tests that
// replay what a fuzzer found. Header-only, so a unit test needs no extra
// library. Every case runs the whole program in-process on the headless
// console in a scratch directory, and judges how the run ended.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "app/main_program.h"
#include "library/library_files.h"
#include "library/records/record_bytes.h"
#include "screen/console/headless_device.h"
#include "screen/console/runtime_error.h"
#include "tests/support/keys.h"
#include "tests/support/program_run.h"

namespace fuzz {

namespace fs = std::filesystem;

// Where a fuzz input separates the three library files.
inline constexpr std::string_view FILE_SEPARATOR = "@@";

using RunEnding = ProgramRun;

inline std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A scratch directory on a memory file system where there is one: saving
// flushes every file to the disk, which would make each run wait.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(fs::current_path()) {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "fretolux-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    fs::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  fs::path path_;
  fs::path previous_;
};

struct LibraryBytes {
  std::string scales, arpeggios, tunings;
};

inline void PlaceLibrary(const LibraryBytes& library) {
  WriteWhole(SCALE_FILE_NAME, library.scales);
  WriteWhole(ARPEGGIO_FILE_NAME, library.arpeggios);
  WriteWhole(TUNING_FILE_NAME, library.tunings);
}

inline LibraryBytes ReadLibrary(const fs::path& directory) {
  return {ReadWhole(directory / SCALE_FILE_NAME), ReadWhole(directory / ARPEGGIO_FILE_NAME),
          ReadWhole(directory / TUNING_FILE_NAME)};
}

// Splits an input at the first two separators: scales, arpeggios, tunings. A
// missing separator leaves the later files empty.
inline LibraryBytes SplitLibraryInput(std::string_view input) {
  std::array<std::string, 3> parts;
  for (std::size_t part = 0; part < 2; ++part) {
    const std::size_t at = input.find(FILE_SEPARATOR);
    if (at == std::string_view::npos) {
      parts[part] = std::string(input);
      input = {};
      break;
    }
    parts[part] = std::string(input.substr(0, at));
    input.remove_prefix(at + FILE_SEPARATOR.size());
  }
  if (!input.empty()) parts[2] = std::string(input);
  return {parts[0], parts[1], parts[2]};
}

// A walk through every command of the main loop and every action of the
// Modify menu, saving at the end, then q. Entries 1 to 3 of each list are
// browsed, modified and deleted, so what a library file holds there reaches
// every screen.
inline std::string EveryCommandScript() {
  const std::string down = Down(), right = Right(), up = Up();
  std::string keys;
  keys += "s" + down + down + "\r";   // third scale
  keys += "a" + down + "\r";          // second arpeggio
  keys += "t" + Down(2) + up + "\r";  // second tuning
  keys += "k" + Right(3) + "\r";      // key D#
  keys += "f" + Right(2) + "\r";      // start fret 2
  keys += "dn";                       // note names as markers
  keys += "pc";                       // play, flat names
  keys += "iI;;";                     // both colour schemes, help off and on
  keys += "m";
  // Scales: rename and repick entry 2, add one, delete entry 3.
  keys += "s";
  keys += "m" + down + "\ry" + "Renamed\r" + "\r" + Repeat("M", 4) + "\r" + Repeat("M", 8) + "\r";
  keys += "a" + std::string("Added\r") + "\r" + Repeat("M", 7) + "\r" + Repeat("M", 5) + "\r";
  keys += "d" + down + down + "\ry";
  keys += "q";
  // Arpeggios: modify entry 1 keeping its name, then abandon a deletion.
  keys += "a";
  keys += "m\rn" + Repeat("M", 2) + "\r" + Repeat("M", 10) + "\r";
  keys += "d" + down + "\rn";
  keys += "q";
  // Tunings: retune entry 3, add one, delete entry 2.
  keys += "t";
  keys += "m" + Down(2) + "\ry" + "Retuned\r" + "MM" + down + "K" + right + "\r";
  keys += "a" + std::string("New tuning\r") + down + "MMMM\r";
  keys += "d" + down + "\ry";
  keys += "q";
  keys += ";;x";  // help off and on in the menu, then save
  keys += "q";
  keys += "q";
  return keys;
}

// The library files as the lists in memory would be saved.
inline LibraryBytes EncodeLists(const AppState& state) {
  LibraryBytes bytes;
  auto items = [](const ItemList& list, std::int16_t count) {
    std::string out;
    for (int slot = 1; slot <= count && slot <= LIST_CAPACITY; ++slot) {
      const ItemBytes record = EncodeItem(list[slot]);
      out.append(record.begin(), record.end());
    }
    return out;
  };
  bytes.scales = items(state.scales, state.scaleCount);
  bytes.arpeggios = items(state.arpeggios, state.arpeggioCount);
  for (int slot = 1; slot <= state.tuningCount && slot <= LIST_CAPACITY; ++slot) {
    const TuningBytes record = EncodeTuning(state.tunings[slot]);
    bytes.tunings.append(record.begin(), record.end());
  }
  return bytes;
}

// An unchecked index that reached a checked array: the program relied on the
// check instead of behaving well.
inline bool StrayIndex(const RunEnding& ending) {
  return ending.status == ERROR_RANGE_CHECK && ending.farewell.find(" at index.") != std::string::npos;
}

// Start-up may refuse a library file: a partial record (100) or a 100th
// record (201 at the count).
inline bool LoadRefused(const RunEnding& ending) {
  if (ending.status == ERROR_DISK_READ) return ending.farewell.find("LoadLibrary:") != std::string::npos;
  if (ending.status == ERROR_RANGE_CHECK) return ending.farewell.find("LoadLibrary:") != std::string::npos;
  return false;
}

[[noreturn]] inline void Fail(const char* what, const RunEnding& ending) {
  std::fprintf(stderr, "fuzz case failed: %s (status %d, farewell \"%s\")\n", what, ending.status,
               ending.farewell.c_str());
  std::abort();
}

// Library files made of the input, the every-command script on them. The run
// ends with q after saving, or start-up refuses the files, or a dialogue that
// the script lost its way in waits for more keys. Files that changed were
// saved, and then hold exactly the lists in memory (after x only q follows).
// Returns the status; *saved gets what the files hold at the end.
inline int RunLibraryFilesCase(std::string_view input, LibraryBytes* saved = nullptr) {
  ScratchDirectory scratch;
  const LibraryBytes placed = SplitLibraryInput(input);
  PlaceLibrary(placed);
  HeadlessDevice device(EveryCommandScript());
  const RunEnding ending = RunProgram(device);
  if (StrayIndex(ending)) Fail("stray index", ending);
  const LibraryBytes files = ReadLibrary(".");
  if (saved != nullptr) *saved = files;
  if (ending.status == 0) {
    const LibraryBytes lists = EncodeLists(*ending.state);
    const bool changed = files.scales != placed.scales || files.arpeggios != placed.arpeggios ||
                         files.tunings != placed.tunings;
    if (changed && (files.scales != lists.scales || files.arpeggios != lists.arpeggios ||
                    files.tunings != lists.tunings))
      Fail("saved files differ from the lists", ending);
  } else if (ending.status != SCRIPT_ENDED_STATUS && !LoadRefused(ending)) {
    Fail("unexpected ending", ending);
  }
  return ending.status;
}

// A library no editor would make: names of length byte 255 holding control
// bytes, counts -1, 40 and 13, codes 0, 13 and -5 and repeated ones, notes 0,
// 99 and -5, a full arpeggio list and lists longer than a browser shows.
inline LibraryBytes HostileLibrary() {
  auto item = [](int i) {
    ItemRecord record{};
    record.name.length = 255;
    static constexpr char kText[] = "\x1b[2J\x1b]0;pwned\x07\x00\xff\x80 name";
    const std::string_view text(kText, sizeof kText - 1);
    for (std::size_t k = 0; k < record.name.characters.size(); ++k)
      record.name.characters[k] = text[(k + static_cast<std::size_t>(i)) % text.size()];
    const std::int16_t counts[] = {-1, 40, 13, 0, 12, 3, -32768, 32767};
    record.count = counts[i % 8];
    const std::int16_t codes[] = {0, 13, -5, 1, 1, 12, 99, -32768, 5, 32767, 2, 7};
    for (int slot = 1; slot <= INTERVAL_SLOTS; ++slot) record.intervals[slot] = codes[(slot + i) % 12];
    const ItemBytes bytes = EncodeItem(record);
    return std::string(bytes.begin(), bytes.end());
  };
  auto tuning = [](int i) {
    TuningRecord record{};
    record.name.length = static_cast<std::uint8_t>(i % 2 == 0 ? 255 : 0);
    for (std::size_t k = 0; k < record.name.characters.size(); ++k)
      record.name.characters[k] = static_cast<char>(k % 3 == 0 ? 0x1b : 0x9b + static_cast<int>(k));
    const std::int16_t notes[] = {0, 99, -5, 13, 12, 1, -32768};
    for (int s = 1; s <= STRING_COUNT; ++s) record.notes[s] = notes[(s + i) % 7];
    const TuningBytes bytes = EncodeTuning(record);
    return std::string(bytes.begin(), bytes.end());
  };
  LibraryBytes library;
  for (int i = 0; i < 20; ++i) library.scales += item(i);
  for (int i = 0; i < LIST_CAPACITY; ++i) library.arpeggios += item(i + 3);
  for (int i = 0; i < 17; ++i) library.tunings += tuning(i);
  return library;
}

// Key bytes against the shipped library (first byte even) or the hostile one
// (odd). Saving goes to the scratch directory. The run ends with q or when
// the keys are used up; whatever was saved loads again. *saved gets what the
// files hold at the end.
inline int RunKeyStreamCase(std::string_view input, const LibraryBytes& shipped,
                            LibraryBytes* saved = nullptr) {
  if (input.empty()) return 0;
  ScratchDirectory scratch;
  const bool hostile = (static_cast<std::uint8_t>(input[0]) & 1) != 0;
  PlaceLibrary(hostile ? HostileLibrary() : shipped);
  HeadlessDevice device(input.substr(1));
  const RunEnding ending = RunProgram(device);
  if (StrayIndex(ending)) Fail("stray index", ending);
  if (ending.status != 0 && ending.status != SCRIPT_ENDED_STATUS) Fail("unexpected ending", ending);
  const LibraryBytes files = ReadLibrary(".");
  if (saved != nullptr) *saved = files;
  if (files.scales.size() % ITEM_RECORD_BYTES != 0 || files.arpeggios.size() % ITEM_RECORD_BYTES != 0 ||
      files.tunings.size() % TUNING_RECORD_BYTES != 0 ||
      files.scales.size() > ITEM_RECORD_BYTES * LIST_CAPACITY ||
      files.arpeggios.size() > ITEM_RECORD_BYTES * LIST_CAPACITY ||
      files.tunings.size() > TUNING_RECORD_BYTES * LIST_CAPACITY)
    Fail("saved files would not load again", ending);
  return ending.status;
}

}  // namespace fuzz
