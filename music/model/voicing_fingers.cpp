#include "music/model/voicing_fingers.h"

#include <algorithm>
#include <vector>

namespace {

struct Stop {
  int fret;
  int string;
};

// Gives `stops` (in fret, then string, order) the fingers from `first` on,
// each the finger of its fret where it is free and leaves room for the rest.
int FingerInOrder(const std::vector<Stop>& stops, int lowest, int first, Fingering& out) {
  int previous = first - 1;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const int after = static_cast<int>(stops.size() - i - 1);
    const int wanted = std::min(stops[i].fret - lowest + 1, MOST_FINGERS - after);
    const int finger = std::max(previous + 1, wanted);
    out.fingers[static_cast<std::size_t>(stops[i].string)] = std::min(finger, MOST_FINGERS);
    previous = finger;
  }
  return previous;
}

}  // namespace

Fingering FingerShape(const FretShape& shape) {
  Fingering out;
  std::vector<Stop> stops;
  for (int s = 0; s < shape.count; ++s) {
    const int fret = shape.frets[static_cast<std::size_t>(s)];
    if (fret > 0) stops.push_back({fret, s});
  }
  if (stops.empty()) return out;
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.fret != b.fret ? a.fret < b.fret : a.string < b.string;
  });
  const int lowest = stops.front().fret;
  if (static_cast<int>(stops.size()) <= MOST_FINGERS) {
    out.fingersUsed = FingerInOrder(stops, lowest, 1, out);
    return out;
  }

  // The runs of strings all stopped at or above the lowest fret; in each,
  // the barre spans its strings at the lowest fret.
  std::optional<Barre> best;
  int bestHeld = 0;
  int s = 0;
  while (s < shape.count) {
    if (shape.frets[static_cast<std::size_t>(s)] < lowest) {
      ++s;
      continue;
    }
    int first = -1, last = -1, held = 0;
    for (; s < shape.count && shape.frets[static_cast<std::size_t>(s)] >= lowest; ++s)
      if (shape.frets[static_cast<std::size_t>(s)] == lowest) {
        if (first < 0) first = s;
        last = s;
        ++held;
      }
    if (held >= 2 && held > bestHeld) {
      best = Barre{lowest, first, last};
      bestHeld = held;
    }
  }
  if (!best) {
    out.fingersUsed = FingerInOrder(stops, lowest, 1, out);
    return out;
  }
  out.barre = best;
  std::vector<Stop> rest;
  for (const Stop& stop : stops) {
    if (stop.fret == lowest && stop.string >= best->lowString && stop.string <= best->highString)
      out.fingers[static_cast<std::size_t>(stop.string)] = 1;
    else
      rest.push_back(stop);
  }
  out.fingersUsed = FingerInOrder(rest, lowest, 2, out);
  return out;
}
