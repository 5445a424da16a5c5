/*
 * Turns records into their fixed-size byte form and back, field by field at computed offsets, so
 * that neither the machine's byte order nor padding in the structs reaches the bytes. Each encoder
 * and its decoder use the same offsets and must change together. Values pass unchecked in both
 * directions.
 */
#include "library/records/record_bytes.h"

#include <cstring>

namespace {

constexpr std::size_t kNameBytes = 1 + NAME_CAPACITY;

// Unsigned, so that the shift brings in no sign bits: -2 is 0xFFFE, stored as FE FF.
void PutInt16(std::uint8_t* at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(bits & 0xFF);
  at[1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetInt16(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// The whole capacity is copied whatever the length says, so bytes after the name's end are kept
// too.
void PutName(std::uint8_t* at, const NameString& name) {
  at[0] = name.length;
  std::memcpy(at + 1, name.characters.data(), NAME_CAPACITY);
}

NameString GetName(const std::uint8_t* at) {
  NameString name{};
  name.length = at[0];
  std::memcpy(name.characters.data(), at + 1, NAME_CAPACITY);
  return name;
}

}  // namespace

ItemBytes EncodeItem(const ItemRecord& item) {
  ItemBytes bytes{};
  PutName(bytes.data(), item.name);
  PutInt16(bytes.data() + kNameBytes, item.count);
  // The count fills the place of a slot 0: slot 1 starts at byte 23, slot 12 at 45.
  for (int slot = 1; slot <= INTERVAL_SLOTS; ++slot)
    PutInt16(bytes.data() + kNameBytes + 2 * slot, item.intervals[slot]);
  return bytes;
}

ItemRecord DecodeItem(const ItemBytes& bytes) {
  ItemRecord item{};
  item.name = GetName(bytes.data());
  item.count = GetInt16(bytes.data() + kNameBytes);
  for (int slot = 1; slot <= INTERVAL_SLOTS; ++slot)
    item.intervals[slot] = GetInt16(bytes.data() + kNameBytes + 2 * slot);
  return item;
}

TuningBytes EncodeTuning(const TuningRecord& tuning) {
  TuningBytes bytes{};
  PutName(bytes.data(), tuning.name);
  // No count here, so string 1 follows the name directly, at byte 21.
  for (int string = 1; string <= STRING_COUNT; ++string)
    PutInt16(bytes.data() + kNameBytes + 2 * (string - 1), tuning.notes[string]);
  return bytes;
}

TuningRecord DecodeTuning(const TuningBytes& bytes) {
  TuningRecord tuning{};
  tuning.name = GetName(bytes.data());
  for (int string = 1; string <= STRING_COUNT; ++string)
    tuning.notes[string] = GetInt16(bytes.data() + kNameBytes + 2 * (string - 1));
  return tuning;
}
