/*
 * Keeps the fixed table of meters and answers questions about it: which index a name has, which
 * subdivisions a meter takes, and how accents read as letters or step to the next one. The
 * functions share only constant tables, so they can be called in any order.
 */
#include "commands/practice/time/meters.h"

#include <algorithm>

namespace {

constexpr Accent S = Accent::kStrong, N = Accent::kNormal, W = Accent::kWeak;

// A meter is known by its index here, and MetronomeSettings takes index 2 for 4/4, so a row put
// before that one would change the default. Accents past those listed are zero, which is kStrong;
// read only the first `beats` of them.
constexpr std::array<Meter, 8> kMeters{{
    {"2/4", 2, 1, {S, N}},
    {"3/4", 3, 1, {S, N, N}},
    {"4/4", 4, 1, {S, N, N, N}},
    {"5/4", 5, 1, {S, W, W, N, W}},
    {"6/8", 2, 3, {S, N}},
    {"7/8", 7, 1, {S, W, N, W, N, W, W}},
    {"9/8", 3, 3, {S, N, N}},
    {"12/8", 4, 3, {S, N, N, N}},
}};

constexpr std::array<int, 5> kSimpleSubdivisions{1, 2, 3, 4, 6};
constexpr std::array<int, 2> kCompoundSubdivisions{3, 6};

}  // namespace

std::span<const Meter> Meters() { return kMeters; }

std::optional<int> MeterIndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kMeters.size(); ++i)
    if (kMeters[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

std::span<const int> SubdivisionsOf(const Meter& meter) {
  if (meter.pulsesPerBeat == 3) return kCompoundSubdivisions;
  return kSimpleSubdivisions;
}

bool SubdivisionFits(const Meter& meter, int subdivision) {
  const auto allowed = SubdivisionsOf(meter);
  return std::find(allowed.begin(), allowed.end(), subdivision) != allowed.end();
}

// `beats` must be at most MAX_BEATS, the size of the pattern. "SNN" for 4 beats gives nullopt.
std::optional<AccentPattern> ParseAccents(std::string_view text, int beats) {
  if (static_cast<int>(text.size()) != beats) return std::nullopt;
  AccentPattern pattern{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case 'S':
      case 's': pattern[i] = Accent::kStrong; break;
      case 'N':
      case 'n': pattern[i] = Accent::kNormal; break;
      case 'W':
      case 'w': pattern[i] = Accent::kWeak; break;
      case '-': pattern[i] = Accent::kSilent; break;
      default: return std::nullopt;
    }
  }
  return pattern;
}

char AccentLetter(Accent accent) {
  switch (accent) {
    case Accent::kStrong: return 'S';
    case Accent::kNormal: return 'N';
    case Accent::kWeak: return 'W';
    case Accent::kSilent: return '-';
  }
  return '?';
}

// Goes round all four accents, so four calls come back to the first.
Accent NextAccent(Accent accent) {
  switch (accent) {
    case Accent::kStrong: return Accent::kNormal;
    case Accent::kNormal: return Accent::kWeak;
    case Accent::kWeak: return Accent::kSilent;
    case Accent::kSilent: return Accent::kStrong;
  }
  return Accent::kNormal;
}
