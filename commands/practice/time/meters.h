#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// How a beat is stressed; kSilent beats are counted but not heard.
enum class Accent : std::uint8_t { kStrong, kNormal, kWeak, kSilent };

inline constexpr int MAX_BEATS = 12;
using AccentPattern = std::array<Accent, MAX_BEATS>;

// A meter as players count it. The tempo counts its beats: quarters in 2/4
// to 5/4; dotted quarters in 6/8, 9/8 and 12/8, each beat three eighths that
// sound under it; eighths in 7/8, whose beats group 2+2+3. The usual grouping
// is in the default accents: 5/4 as 3+2, 7/8 as 2+2+3.
struct Meter {
  std::string_view name;
  int beats;
  int pulsesPerBeat;  // 3 for the compound meters: their eighths
  AccentPattern accents;
};

std::span<const Meter> Meters();
std::optional<int> MeterIndexOf(std::string_view name);

// A subdivision is how many pulses a beat is split into: 1 (none), 2, 3, 4
// or 6; a compound beat is already three eighths, so it takes 3 or 6.
bool SubdivisionFits(const Meter& meter, int subdivision);
std::span<const int> SubdivisionsOf(const Meter& meter);

// Accents written one letter a beat: S strong, N normal, W weak, - silent.
std::optional<AccentPattern> ParseAccents(std::string_view text, int beats);
char AccentLetter(Accent accent);
Accent NextAccent(Accent accent);

inline constexpr int MIN_BPM = 20;
inline constexpr int MAX_BPM = 300;
