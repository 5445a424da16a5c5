#include "library/library_files.h"

#include <algorithm>
#include <string>

#include "library/load_advice.h"
#include "library/record_file.h"
#include "library/save_file.h"
#include "music/model/record_bytes.h"
#include "screen/console/console.h"
#include "screen/console/runtime_error.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr char kLoad[] = "LoadLibrary";
constexpr char kSave[] = "SaveLibrary";

// What slot 1 holds when a list loads empty, so the current item or tuning
// made from it at start-up is a valid record: no name, no intervals, and the
// six strings of standard tuning.
ItemRecord BlankItem() { return ItemRecord{}; }

TuningRecord BlankTuning() {
  TuningRecord tuning{};
  const NoteIndex standard[STRING_COUNT] = {5, 12, 8, 3, 10, 5};  // E B G D A E
  for (int s = 1; s <= STRING_COUNT; ++s) tuning.notes[s] = standard[s - 1];
  return tuning;
}

// Reads a whole file into slots 1..count. A 100th record would have no slot,
// and dropping it would lose it at the next save, so it ends the run.
template <typename Record, typename Bytes>
void LoadList(RecordFile& file, const char* name, OneBasedArray<Record, LIST_CAPACITY>& list,
              std::int16_t& count, Record (*decode)(const Bytes&), const Record& blank) {
  BindFile(file, name, std::tuple_size_v<Bytes>);
  OpenExisting(file, kLoad);
  count = 0;
  Bytes bytes;
  while (!AtEndOfFile(file, kLoad)) {
    ReadRecord(file, bytes.data(), kLoad);
    if (count == LIST_CAPACITY)
      FailFile(file, ERROR_RANGE_CHECK, kLoad, "count", 0,
               "it holds more than 99 records, the most a list takes");
    ++count;
    list[count] = decode(bytes);
  }
  CloseFile(file, kLoad);
  if (count == 0) list[1] = blank;
}

template <typename Record, typename Bytes>
void SaveList(RecordFile& file, const char* name, const OneBasedArray<Record, LIST_CAPACITY>& list,
              std::int16_t count, Bytes (*encode)(const Record&)) {
  BindFile(file, name, std::tuple_size_v<Bytes>);
  std::string bytes;
  const int last = std::min<int>(count, LIST_CAPACITY);
  for (int slot = 1; slot <= last; ++slot) {
    const Bytes record = encode(list[slot]);
    bytes.append(record.begin(), record.end());
  }
  SaveWhole(file, bytes, kSave);
  BindFile(file, nullptr, 0);
}

bool ChangedOnDisk(const RecordFile& file, const char* name) {
  if (!file.identity.known) return false;
  FileIdentity now;
  return !CurrentIdentity(name, now) || !SameFile(now, file.identity);
}

}  // namespace

void LoadLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                 TuningList& tunings, std::int16_t& scaleCount, std::int16_t& tuningCount,
                 std::int16_t& arpeggioCount, ItemList& arpeggios) {
  try {
    LoadList(scaleFile, SCALE_FILE_NAME, scales, scaleCount, DecodeItem, BlankItem());
    LoadList(arpeggioFile, ARPEGGIO_FILE_NAME, arpeggios, arpeggioCount, DecodeItem, BlankItem());
    LoadList(tuningFile, TUNING_FILE_NAME, tunings, tuningCount, DecodeTuning, BlankTuning());
  } catch (const FileFailure& failure) {
    RuntimeError(failure.number, failure.location.c_str(), LoadAdvice(failure));
  }
}

SaveOutcome SaveLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                        const ItemList& scales, std::int16_t scaleCount, const ItemList& arpeggios,
                        std::int16_t arpeggioCount, const TuningList& tunings, std::int16_t tuningCount) {
  WriteAt(50, 20, "Saving Modifications..");
  ShowOutputNow();
  SaveOutcome outcome;
  try {
    SaveList(scaleFile, SCALE_FILE_NAME, scales, scaleCount, EncodeItem);
    SaveList(arpeggioFile, ARPEGGIO_FILE_NAME, arpeggios, arpeggioCount, EncodeItem);
    SaveList(tuningFile, TUNING_FILE_NAME, tunings, tuningCount, EncodeTuning);
  } catch (const FileFailure& failure) {
    outcome.saved = false;
    outcome.failure = failure;
  }
  return outcome;
}

bool LibraryChangedOnDisk(const RecordFile& scaleFile, const RecordFile& tuningFile,
                          const RecordFile& arpeggioFile) {
  return ChangedOnDisk(scaleFile, SCALE_FILE_NAME) || ChangedOnDisk(arpeggioFile, ARPEGGIO_FILE_NAME) ||
         ChangedOnDisk(tuningFile, TUNING_FILE_NAME);
}
