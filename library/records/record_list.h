#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "library/records/record_bytes.h"
#include "music/model/music_model.h"

// One codec for the library files: a file is its records one after the
// other, nothing before, between or after them.

template <typename Record>
struct RecordLayout;

template <>
struct RecordLayout<ItemRecord> {
  using Bytes = ItemBytes;
  static constexpr std::size_t kSize = ITEM_RECORD_BYTES;
  static Bytes Encode(const ItemRecord& record) { return EncodeItem(record); }
  static ItemRecord Decode(const Bytes& bytes) { return DecodeItem(bytes); }
};

template <>
struct RecordLayout<TuningRecord> {
  using Bytes = TuningBytes;
  static constexpr std::size_t kSize = TUNING_RECORD_BYTES;
  static Bytes Encode(const TuningRecord& record) { return EncodeTuning(record); }
  static TuningRecord Decode(const Bytes& bytes) { return DecodeTuning(bytes); }
};

// The most bytes of a list file worth reading: one record beyond what a list
// holds, so that a 100th whole record tells itself from a partial one.
template <typename Record>
inline constexpr std::size_t kListReadLimit = (LIST_CAPACITY + 1) * RecordLayout<Record>::kSize;

// What the bytes of a file hold.
struct RecordScan {
  std::size_t decoded = 0;        // records handed over (at most `most`)
  std::size_t wholeRecords = 0;   // whole records in the bytes
  std::size_t trailingBytes = 0;  // bytes after the last whole record
};

// Decodes the whole records of `bytes` in order, handing the first `most`
// of them to take(record).
template <typename Record, typename Take>
RecordScan DecodeRecords(std::string_view bytes, std::size_t most, Take take) {
  using Layout = RecordLayout<Record>;
  RecordScan scan;
  scan.wholeRecords = bytes.size() / Layout::kSize;
  scan.trailingBytes = bytes.size() % Layout::kSize;
  typename Layout::Bytes record;
  for (; scan.decoded < scan.wholeRecords && scan.decoded < most; ++scan.decoded) {
    std::memcpy(record.data(), bytes.data() + scan.decoded * Layout::kSize, Layout::kSize);
    take(Layout::Decode(record));
  }
  return scan;
}

template <typename Record>
void AppendRecord(std::string& bytes, const Record& record) {
  const typename RecordLayout<Record>::Bytes encoded = RecordLayout<Record>::Encode(record);
  bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
}

// A list as the program holds it: slots 1..count.
struct ListScan {
  int count = 0;                // slots filled
  bool beyondCapacity = false;  // the bytes hold more than LIST_CAPACITY whole records
  std::size_t trailingBytes = 0;
};

template <typename Record>
ListScan DecodeList(std::string_view bytes, OneBasedArray<Record, LIST_CAPACITY>& list) {
  ListScan list_scan;
  const RecordScan scan = DecodeRecords<Record>(
      bytes, LIST_CAPACITY, [&](const Record& record) { list[++list_scan.count] = record; });
  list_scan.beyondCapacity = scan.wholeRecords > static_cast<std::size_t>(LIST_CAPACITY);
  list_scan.trailingBytes = scan.trailingBytes;
  return list_scan;
}

// Slots 1..count, count taken as at most LIST_CAPACITY.
template <typename Record>
std::string EncodeList(const OneBasedArray<Record, LIST_CAPACITY>& list, int count) {
  std::string bytes;
  for (int slot = 1; slot <= count && slot <= LIST_CAPACITY; ++slot) AppendRecord(bytes, list[slot]);
  return bytes;
}

// Standard tuning, E A D G B E, without a name: what stands in for a tuning
// list that is empty.
TuningRecord StandardTuningRecord();
