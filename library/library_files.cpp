#include "library/library_files.h"

#include <sys/stat.h>

#include <array>
#include <string>
#include <utility>

#include "library/load_advice.h"
#include "library/record_file.h"
#include "library/records/record_list.h"
#include "library/records/rewrite_mark.h"
#include "library/save_file.h"
#include "screen/console/console.h"
#include "screen/console/runtime_error.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr char kLoad[] = "LoadLibrary";
constexpr char kSave[] = "SaveLibrary";

// Reads a whole file into slots 1..count; a list that loads empty gets a
// blank slot 1 (no name, no intervals; standard tuning), so the current item
// or tuning made from it at start-up is a valid record. A 100th record would
// have no slot, and dropping it would lose it at the next save, so it ends
// the run; so does a partial record, as the file is then no list.
template <typename Record>
void LoadList(RecordFile& file, const char* name, OneBasedArray<Record, LIST_CAPACITY>& list,
              std::int16_t& count, const Record& blank) {
  // The record size comes from the record type, so one template serves the item lists and the
  // tuning list.
  BindFile(file, name, RecordLayout<Record>::kSize);
  OpenExisting(file, kLoad);
  count = 0;
  std::string bytes;
  // An empty file is at its end as soon as it is opened; bytes then stays empty.
  if (!AtEndOfFile(file, kLoad)) ReadListBytes(file, kListReadLimit<Record>, bytes, kLoad);
  // Asked before decoding, since a rewrite that was cut off could still leave a whole number of
  // records. LoadAdvice recognises this case by the location's ending, rewrite.
  if (const std::string cutOff = CutOffRewrite(name, file.descriptor, bytes); !cutOff.empty())
    FailFile(file, ERROR_DISK_READ, kLoad, "rewrite", 0, cutOff.c_str());
  const ListScan scan = DecodeList(bytes, list);
  count = static_cast<std::int16_t>(scan.count);
  if (scan.beyondCapacity)
    FailFile(file, ERROR_RANGE_CHECK, kLoad, "count", 0,
             "it holds more than 99 records, the most a list takes");
  // System error 0 stands for a read that came up short. With 47-byte records, a file of 100 bytes
  // gives two records and 6 bytes over, and ends here.
  if (scan.trailingBytes != 0) FailOperation(file, 0, FileOperation::Read, kLoad);
  CloseFile(file, kLoad);
  if (count == 0) list[1] = blank;
}

template <typename Record>
void SaveList(RecordFile& file, const char* name, const OneBasedArray<Record, LIST_CAPACITY>& list,
              std::int16_t count) {
  // Binding changes only name, record size and descriptor, so the identity from the load is still
  // there for the save.
  BindFile(file, name, RecordLayout<Record>::kSize);
  SaveWhole(file, EncodeList(list, count), kSave);
  BindFile(file, nullptr, 0);
}

template <typename Record>
void CheckList(RecordFile& file, const char* name) {
  const bool shipped = file.shipped;
  BindFile(file, name, RecordLayout<Record>::kSize);
  if (shipped) FailFile(file, ERROR_ACCESS_DENIED, kSave, "open", 0, kShippedLibraryNeverWritten);
  CheckCanSave(file, kSave);
  BindFile(file, nullptr, 0);
}

// A file whose identity was never recorded counts as unchanged. The link test is needed besides
// the identity: a new link leading to the very file that was read has the same identity, as
// CurrentIdentity follows links.
bool ChangedOnDisk(const RecordFile& file, const char* name) {
  if (!file.identity.known) return false;
  FileIdentity now;
  LinkIdentity link;
  return !CurrentIdentity(name, now) || !SameFile(now, file.identity) ||
         (file.link.known && CurrentLinkIdentity(name, link) && link.isLink && !SameLink(link, file.link));
}

// How the file on disk is no longer the one read, where that is more than
// another save: a link put in its place, or a file of another owner.
enum class Change { None, Plain, NowALink, AnotherOwner, RefusedLink };

Change HowChanged(const RecordFile& file, const char* name) {
  if (!ChangedOnDisk(file, name)) return Change::None;
  // A link new since the load is replaced, never followed; the one read at
  // load is followed only as far as the rule for shared folders allows.
  LinkIdentity link;
  if (CurrentLinkIdentity(name, link) && link.isLink && !SameLink(link, file.link)) return Change::NowALink;
  if (LeadsThroughARefusedLink(name)) return Change::RefusedLink;
  FileIdentity now;
  if (CurrentIdentity(name, now) && now.owner != file.identity.owner) return Change::AnotherOwner;
  return Change::Plain;
}

}  // namespace

void LoadLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                 TuningList& tunings, std::int16_t& scaleCount, std::int16_t& tuningCount,
                 std::int16_t& arpeggioCount, ItemList& arpeggios, const LibraryAdviceFolder& where) {
  try {
    LoadList(scaleFile, SCALE_FILE_NAME, scales, scaleCount, ItemRecord{});
    LoadList(arpeggioFile, ARPEGGIO_FILE_NAME, arpeggios, arpeggioCount, ItemRecord{});
    LoadList(tuningFile, TUNING_FILE_NAME, tunings, tuningCount, StandardTuningRecord());
  } catch (const FileFailure& failure) {
    // One handler serves all three lists: the first failure skips the files after it.
    RuntimeError(failure.number, failure.location.c_str(), LoadAdvice(failure, where));
  }
}

SaveOutcome SaveLibrary(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                        const ItemList& scales, std::int16_t scaleCount, const ItemList& arpeggios,
                        std::int16_t arpeggioCount, const TuningList& tunings, std::int16_t tuningCount) {
  WriteAt(50, 20, "Saving Modifications..");
  ShowOutputNow();
  SaveOutcome outcome;
  outcome.filesSaved = 0;
  try {
    CheckList<ItemRecord>(scaleFile, SCALE_FILE_NAME);
    CheckList<ItemRecord>(arpeggioFile, ARPEGGIO_FILE_NAME);
    CheckList<TuningRecord>(tuningFile, TUNING_FILE_NAME);
    SaveList(scaleFile, SCALE_FILE_NAME, scales, scaleCount);
    ++outcome.filesSaved;
    SaveList(arpeggioFile, ARPEGGIO_FILE_NAME, arpeggios, arpeggioCount);
    ++outcome.filesSaved;
    SaveList(tuningFile, TUNING_FILE_NAME, tunings, tuningCount);
    ++outcome.filesSaved;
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

std::array<std::string, 2> ChangedOnDiskLines(const RecordFile& scaleFile, const RecordFile& tuningFile,
                                              const RecordFile& arpeggioFile) {
  const std::pair<const RecordFile*, const char*> files[] = {
      {&scaleFile, SCALE_FILE_NAME}, {&arpeggioFile, ARPEGGIO_FILE_NAME}, {&tuningFile, TUNING_FILE_NAME}};
  for (const auto& [file, name] : files) {
    const Change change = HowChanged(*file, name);
    if (change == Change::NowALink)
      return {std::string(name) + " is now a link, not the file read:",
              "Y replaces the link; its target is kept."};
    if (change == Change::RefusedLink)
      return {std::string(name) + " now leads through another user's",
              "link in a shared folder: Y will not follow it."};
    if (change == Change::AnotherOwner)
      return {std::string(name) + " now belongs to another user, not",
              "the file read; Y saves over it, keeping that."};
  }
  return {"The library files changed on disk since they", "were read: another copy may have saved them."};
}

void AcceptChangesOnDisk(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile) {
  const std::pair<RecordFile*, const char*> files[] = {
      {&scaleFile, SCALE_FILE_NAME}, {&arpeggioFile, ARPEGGIO_FILE_NAME}, {&tuningFile, TUNING_FILE_NAME}};
  for (const auto& [file, name] : files) {
    // Without a recorded identity there is nothing to bring up to date.
    if (!file->identity.known) continue;
    FileIdentity now;
    // Only the identity is renewed; the link record stays as the load left it. Where the name
    // leads to nothing, the old identity stays too.
    if (CurrentIdentity(name, now)) file->identity = now;
  }
}
