#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "music/model/music_model.h"

// The library files' record layouts, byte for byte and little-endian:
// an item is the name (1 + 20 bytes), count (2) and twelve codes (24);
// a tuning is the name (1 + 20) and six notes (12).
inline constexpr std::size_t ITEM_RECORD_BYTES = 47;
inline constexpr std::size_t TUNING_RECORD_BYTES = 33;

using ItemBytes = std::array<std::uint8_t, ITEM_RECORD_BYTES>;
using TuningBytes = std::array<std::uint8_t, TUNING_RECORD_BYTES>;

ItemBytes EncodeItem(const ItemRecord& item);
ItemRecord DecodeItem(const ItemBytes& bytes);
TuningBytes EncodeTuning(const TuningRecord& tuning);
TuningRecord DecodeTuning(const TuningBytes& bytes);
