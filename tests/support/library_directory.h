#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "music/model/music_model.h"

// A temporary current directory holding the three library files, for tests
// that run start-up. The previous directory is restored on destruction.
class LibraryDirectory {
 public:
  LibraryDirectory();
  ~LibraryDirectory();
  LibraryDirectory(const LibraryDirectory&) = delete;
  LibraryDirectory& operator=(const LibraryDirectory&) = delete;

  void WriteScales(const std::vector<ItemRecord>& items) const;
  void WriteArpeggios(const std::vector<ItemRecord>& items) const;
  void WriteTunings(const std::vector<TuningRecord>& tunings) const;
  std::string ReadFile(const std::string& name) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

ItemRecord MakeItem(std::string_view name, std::vector<IntervalCode> codes);
TuningRecord MakeTuning(std::string_view name, std::array<NoteIndex, 6> notes);
ItemRecord MajorScale();
TuningRecord StandardTuning();
