#include "music/model/positions.h"

#include <algorithm>
#include <bitset>

namespace {

constexpr int kOctave = 12;
constexpr int kHandFrets = 4;  // one finger a fret: a window before it widens
constexpr int kHighestPitch = 255;

struct ItemDegrees {
  int count = 0;
  std::array<int, kOctave> semitones{};  // rising from the key
};

ItemDegrees DegreesOf(const ItemInKey& item) {
  ItemDegrees degrees;
  for (int s = 0; s < kOctave; ++s)
    if (item.notes.Has(s)) degrees.semitones[static_cast<std::size_t>(degrees.count++)] = s;
  return degrees;
}

bool Holds(const ItemInKey& item, int semitones) { return item.notes.Has(semitones); }

// Strings are counted from 1; inside this file, lowest-sounding first.
int OpenPitch(const OpenStrings& strings, int string) {
  return strings.pitches[static_cast<std::size_t>(string - 1)];
}
int NutOf(const OpenStrings& strings, int string) {
  return strings.nuts[static_cast<std::size_t>(string - 1)];
}
int PitchAt(const OpenStrings& strings, int string, int fret) { return OpenPitch(strings, string) + fret; }
bool Playable(const OpenStrings& strings, int string, int fret) {
  return fret >= NutOf(strings, string) && fret <= HIGHEST_FRET;
}
bool HoldsPitch(const ItemInKey& item, int pitch) { return Holds(item, pitch - PitchClassOfNote(item.key)); }

// What a string plays at a fret, in semitones above the key.
int SemitonesAt(const ItemInKey& item, const OpenStrings& strings, int string, int fret) {
  return SemitonesAbove(PitchClassOfNote(item.key), PitchAt(strings, string, fret));
}

// The lowest fret of `string` that sounds the key.
int RootFret(const ItemInKey& item, const OpenStrings& strings, int string) {
  int fret = SemitonesAbove(OpenPitch(strings, string), PitchClassOfNote(item.key));
  while (fret < NutOf(strings, string)) fret += kOctave;
  return fret;
}

int DegreeOf(const ItemDegrees& degrees, int semitones) {
  for (int d = 0; d < degrees.count; ++d)
    if (degrees.semitones[static_cast<std::size_t>(d)] == semitones) return d + 1;
  return 0;
}

PositionPlace Place(const ItemInKey& item, const ItemDegrees& degrees, const OpenStrings& strings, int string,
                    int fret) {
  const int semitones = SemitonesAt(item, strings, string, fret);
  return PositionPlace{string, fret, DegreeOf(degrees, semitones), semitones, false};
}

int PitchOf(const OpenStrings& strings, const PositionPlace& place) {
  return PitchAt(strings, place.string, place.fret);
}

// ---- What every position must be: all the item's notes, none skipped ----

using Pitches = std::bitset<kHighestPitch + 1>;

Pitches PitchesOf(const OpenStrings& strings, const std::vector<PositionPlace>& places) {
  Pitches played;
  for (const PositionPlace& p : places)
    played.set(static_cast<std::size_t>(std::clamp(PitchOf(strings, p), 0, kHighestPitch)));
  return played;
}

// The item pitches between the lowest and the highest played that are not.
std::vector<int> SkippedPitches(const ItemInKey& item, const OpenStrings& strings,
                                const std::vector<PositionPlace>& places) {
  std::vector<int> skipped;
  if (places.empty()) return skipped;
  const Pitches played = PitchesOf(strings, places);
  int low = kHighestPitch, high = 0;
  for (const PositionPlace& p : places) {
    low = std::min(low, PitchOf(strings, p));
    high = std::max(high, PitchOf(strings, p));
  }
  for (int pitch = std::max(low, 0); pitch <= std::min(high, kHighestPitch); ++pitch)
    if (HoldsPitch(item, pitch) && !played.test(static_cast<std::size_t>(pitch))) skipped.push_back(pitch);
  return skipped;
}

bool HoldsEveryNote(const ItemInKey& item, const std::vector<PositionPlace>& places) {
  PitchClassSet found;
  for (const PositionPlace& p : places) found.Add(p.semitones);
  return found == item.notes;
}

bool RunsThrough(const ItemInKey& item, const OpenStrings& strings,
                 const std::vector<PositionPlace>& places) {
  return HoldsEveryNote(item, places) && SkippedPitches(item, strings, places).empty();
}

// Whether the item notes of the frets first..last, on every string, hold
// every note of the item and skip none between the lowest and the highest:
// RunsThrough of PlacesIn, worked out from each string's run of pitches
// without listing the places, as the windows widen a fret at a time.
bool FretsRunThrough(const ItemInKey& item, const OpenStrings& strings, int first, int last) {
  struct Run {
    int low;
    int high;
  };
  std::array<Run, MOST_STRINGS> runs{};
  int count = 0;
  PitchClassSet classes;
  for (int string = 1; string <= strings.count; ++string) {
    int low = PitchAt(strings, string, std::max(first, NutOf(strings, string)));
    int high = PitchAt(strings, string, std::min(last, HIGHEST_FRET));
    while (low <= high && !HoldsPitch(item, low)) ++low;
    while (high >= low && !HoldsPitch(item, high)) --high;
    if (low > high) continue;
    for (int pitch = low; pitch <= high && pitch < low + kOctave; ++pitch)
      classes.Add(SemitonesAbove(PitchClassOfNote(item.key), pitch));
    int at = count++;
    for (; at > 0 && runs[static_cast<std::size_t>(at - 1)].low > low; --at)
      runs[static_cast<std::size_t>(at)] = runs[static_cast<std::size_t>(at - 1)];
    runs[static_cast<std::size_t>(at)] = {low, high};
  }
  if (count == 0 || !classes.HasAll(item.notes)) return false;
  int reach = runs[0].high;
  for (int r = 1; r < count; ++r) {
    const Run& run = runs[static_cast<std::size_t>(r)];
    for (int pitch = reach + 1; pitch < run.low; ++pitch)
      if (HoldsPitch(item, pitch)) return false;
    reach = std::max(reach, run.high);
  }
  return true;
}

// Every item note the frets first..last hold, string by string.
std::vector<PositionPlace> PlacesIn(const ItemInKey& item, const ItemDegrees& degrees,
                                    const OpenStrings& strings, int first, int last) {
  std::vector<PositionPlace> places;
  for (int string = 1; string <= strings.count; ++string)
    for (int fret = std::max(first, NutOf(strings, string)); fret <= std::min(last, HIGHEST_FRET); ++fret)
      if (Holds(item, SemitonesAt(item, strings, string, fret)))
        places.push_back(Place(item, degrees, strings, string, fret));
  return places;
}

// A note two strings sound in one hand position is played once, at the lower
// fret: the open B, not the fourth fret of the G string.
void PlayEachPitchOnce(const OpenStrings& strings, std::vector<PositionPlace>& places) {
  std::vector<PositionPlace> kept;
  for (const PositionPlace& p : places) {
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const PositionPlace& k) {
      return PitchOf(strings, k) == PitchOf(strings, p);
    });
    if (same == kept.end())
      kept.push_back(p);
    else if (p.fret < same->fret)
      *same = p;
  }
  places = kept;
}

void FitFrets(FretPosition& position) {
  if (position.places.empty()) return;
  const auto [low, high] =
      std::minmax_element(position.places.begin(), position.places.end(),
                          [](const PositionPlace& a, const PositionPlace& b) { return a.fret < b.fret; });
  position.first = low->fret;
  position.last = high->fret;
}

int MostOnAString(const FretPosition& position) {
  std::array<int, MOST_STRINGS + 1> on{};
  for (const PositionPlace& p : position.places) ++on[static_cast<std::size_t>(p.string)];
  return *std::max_element(on.begin(), on.end());
}

void SortPlaces(FretPosition& position) {
  std::sort(position.places.begin(), position.places.end(),
            [](const PositionPlace& a, const PositionPlace& b) {
              return a.string != b.string ? a.string < b.string : a.fret < b.fret;
            });
}

// ---- The climbing patterns: k notes a string ----

// The next pitch above `pitch` that is an item note.
int NextItemPitch(const ItemInKey& item, int pitch) {
  for (int step = 1; step <= kOctave; ++step)
    if (HoldsPitch(item, pitch + step)) return pitch + step;
  return pitch + kOctave;
}

// A pattern is played where it lies, else an octave up, else an octave down
// (two for the widest tunings); where no octave holds it whole, the places
// off the neck are left out.
int OctaveShift(const OpenStrings& strings, const std::vector<PositionPlace>& places) {
  int bestShift = 0;
  long bestOff = -1;
  for (const int shift : {0, kOctave, -kOctave, 2 * kOctave, -2 * kOctave}) {
    const long off = std::count_if(places.begin(), places.end(), [&](const PositionPlace& p) {
      return !Playable(strings, p.string, p.fret + shift);
    });
    if (off == 0) return shift;
    if (bestOff < 0 || off < bestOff) {
      bestOff = off;
      bestShift = shift;
    }
  }
  return bestShift;
}

void Settle(const OpenStrings& strings, FretPosition& position) {
  const int shift = OctaveShift(strings, position.places);
  std::vector<PositionPlace> kept;
  for (PositionPlace p : position.places) {
    p.fret += shift;
    if (Playable(strings, p.string, p.fret)) kept.push_back(p);
  }
  position.places = kept;
  FitFrets(position);
}

// Position n starts on degree n at its first place on the lowest string at
// or above the root's lowest place, then takes k notes on each string,
// rising, string after string. Where the k-th note would take the hand more
// than a comfortable stretch above its lowest fret, the note goes to the
// next string, at the lower fret; where the next string would have the
// note below the nut or that far below the hand, it stays on this string.
// Where neither is comfortable, k a string stands and the position is a
// stretch.
FretPosition ClimbingPattern(const ItemInKey& item, const ItemDegrees& degrees, const OpenStrings& strings,
                             int number, bool handRule) {
  FretPosition position;
  position.system = PositionSystem::kNotesPerString;
  const int k = NotesPerString(degrees.count);
  position.notesPerString = k;
  const auto open = [&strings](int string) { return OpenPitch(strings, string); };
  const int startFret = RootFret(item, strings, 1) + degrees.semitones[static_cast<std::size_t>(number - 1)];
  int pitch = open(1) + startFret;
  int string = 1;
  int onString = 1;
  int low = startFret;
  int high = startFret;
  position.places.push_back(Place(item, degrees, strings, 1, startFret));
  while (string < strings.count || onString < k) {
    pitch = NextItemPitch(item, pitch);
    const int here = pitch - open(string);
    bool onNext = onString >= k;
    if (handRule && string < strings.count) {
      const int there = pitch - open(string + 1);
      const bool hereReaches = here - low <= COMFORTABLE_STRETCH && here <= HIGHEST_FRET;
      const bool thereReaches = there >= 0 && high - there <= COMFORTABLE_STRETCH;
      if (onNext && !thereReaches && hereReaches) onNext = false;
      if (!onNext && onString >= 1 && !hereReaches && thereReaches) onNext = true;
    } else if (string == strings.count) {
      onNext = false;
    }
    if (onNext) {
      ++string;
      onString = 0;
    }
    const int fret = pitch - open(string);
    position.places.push_back(Place(item, degrees, strings, string, fret));
    ++onString;
    low = std::min(low, fret);
    high = std::max(high, fret);
  }
  return position;
}

bool FitsSomewhere(const OpenStrings& strings, const FretPosition& position) {
  const int shift = OctaveShift(strings, position.places);
  return std::all_of(position.places.begin(), position.places.end(),
                     [&](const PositionPlace& p) { return Playable(strings, p.string, p.fret + shift); });
}

FretPosition ClimbingPosition(const ItemInKey& item, const ItemDegrees& degrees, const OpenStrings& strings,
                              int number) {
  FretPosition position = ClimbingPattern(item, degrees, strings, number, false);
  if (!FitsSomewhere(strings, position)) position = ClimbingPattern(item, degrees, strings, number, true);
  Settle(strings, position);
  return position;
}

// ---- Six notes: the boxes of the five-note parent, and the added note ----

int HalfSteps(const std::vector<int>& semitones) {
  int count = 0;
  for (std::size_t i = 0; i < semitones.size(); ++i) {
    const int next = i + 1 < semitones.size() ? semitones[i + 1] : semitones[0] + kOctave;
    count += next - semitones[i] == 1;
  }
  return count;
}

// The note a six-note scale adds to the five-note scale players learn it
// from: the one whose leaving out leaves the fewest half steps (the blues
// scales' flat five and flat three give back the pentatonics). Never the root.
int AddedNote(const ItemDegrees& degrees) {
  int added = degrees.semitones[1];
  int fewest = kOctave;
  for (int d = 1; d < degrees.count; ++d) {
    std::vector<int> rest;
    for (int e = 0; e < degrees.count; ++e)
      if (e != d) rest.push_back(degrees.semitones[static_cast<std::size_t>(e)]);
    const int halfSteps = HalfSteps(rest);
    if (halfSteps < fewest) {
      fewest = halfSteps;
      added = degrees.semitones[static_cast<std::size_t>(d)];
    }
  }
  return added;
}

// Between two notes of the box that the added note falls between, it is
// played inside the box's frets where it can be, else at the nearer fret
// beyond them; the lower string first.
FretPosition ParentBoxWithAddedNote(const ItemInKey& item, const ItemDegrees& degrees,
                                    const OpenStrings& strings, int number) {
  const int added = AddedNote(degrees);
  ItemInKey parent = item;
  parent.notes.Remove(added);
  FretPosition box = ClimbingPosition(parent, DegreesOf(parent), strings, number);
  std::vector<PositionPlace> places;
  for (const PositionPlace& p : box.places) places.push_back(Place(item, degrees, strings, p.string, p.fret));
  std::sort(places.begin(), places.end(), [&](const PositionPlace& a, const PositionPlace& b) {
    return PitchOf(strings, a) < PitchOf(strings, b);
  });
  std::vector<PositionPlace> withAdded;
  for (std::size_t i = 0; i < places.size(); ++i) {
    withAdded.push_back(places[i]);
    if (i + 1 == places.size()) break;
    const PositionPlace& below = places[i];
    const PositionPlace& above = places[i + 1];
    for (int pitch = PitchOf(strings, below) + 1; pitch < PitchOf(strings, above); ++pitch) {
      if (!HoldsPitch(item, pitch)) continue;
      const std::array<PositionPlace, 2> choices = {
          Place(item, degrees, strings, below.string, below.fret + pitch - PitchOf(strings, below)),
          Place(item, degrees, strings, above.string, above.fret - (PitchOf(strings, above) - pitch))};
      const auto beyond = [&](const PositionPlace& p) {
        if (!Playable(strings, p.string, p.fret)) return 1000;
        return std::max({0, box.first - p.fret, p.fret - box.last});
      };
      const PositionPlace& chosen = beyond(choices[1]) < beyond(choices[0]) ? choices[1] : choices[0];
      if (Playable(strings, chosen.string, chosen.fret)) withAdded.push_back(chosen);
    }
  }
  box.places = withAdded;
  FitFrets(box);
  box.notesPerString = MostOnAString(box);
  return box;
}

// ---- Windows: four frets, widened until the item runs through ----

// The last fret of the window from `first`: the fewest frets from
// `fewestLast` on that hold every note and skip none, at most WIDEST_WINDOW
// beyond `first`; none where no such window is.
std::optional<int> RunThroughLast(const ItemInKey& item, const OpenStrings& strings, int first,
                                  int fewestLast) {
  for (int last = fewestLast; last <= std::min(first + WIDEST_WINDOW, HIGHEST_FRET); ++last)
    if (FretsRunThrough(item, strings, first, last)) return last;
  return std::nullopt;
}

// Where window n starts: degree n on the lowest-sounding string, at or above
// the root's lowest place there; and where window n + 1 starts.
struct WindowStart {
  int first;
  int next;
};

WindowStart StartOf(const ItemInKey& item, const ItemDegrees& degrees, const OpenStrings& strings,
                    int number) {
  const int rootFret = RootFret(item, strings, 1);
  const int first = rootFret + degrees.semitones[static_cast<std::size_t>(number - 1)];
  const int next = number < degrees.count ? rootFret + degrees.semitones[static_cast<std::size_t>(number)]
                                          : rootFret + kOctave + degrees.semitones[0];
  return {first, next};
}

// A window holds every item note of its frets. It starts at each item note
// of the lowest string and holds four frets; one more where that brings the
// root onto the top string; more until the item runs through; more again,
// as far as a window reaches, so that it meets the next window up the neck.
// Near the top of the neck it is played an octave down.
std::optional<FretPosition> WindowPosition(const ItemInKey& item, const ItemDegrees& degrees,
                                           const OpenStrings& strings, int number) {
  const WindowStart start = StartOf(item, degrees, strings, number);
  const auto rootOnTop = [&](int fret) { return SemitonesAt(item, strings, strings.count, fret) == 0; };
  for (const int shift : {0, -kOctave, kOctave}) {
    const int first = start.first + shift;
    if (first < NutOf(strings, 1) || first + kHandFrets - 1 > HIGHEST_FRET) continue;
    int fewest = first + kHandFrets - 1;
    bool topHasRoot = false;
    for (int fret = first; fret <= fewest; ++fret) topHasRoot = topHasRoot || rootOnTop(fret);
    if (Holds(item, 0) && !topHasRoot && rootOnTop(fewest + 1)) ++fewest;
    std::optional<int> last = RunThroughLast(item, strings, first, fewest);
    if (!last) continue;
    const int meet = std::min({start.next + shift - 1, first + WIDEST_WINDOW, HIGHEST_FRET});
    if (meet > *last && FretsRunThrough(item, strings, first, meet)) last = meet;
    FretPosition position;
    position.system = PositionSystem::kWindow;
    position.first = first;
    position.last = *last;
    position.places = PlacesIn(item, degrees, strings, first, *last);
    return position;
  }
  return std::nullopt;
}

// A hand window: as a window, without the widening to meet the next, each
// note played once (at the lower fret).
std::optional<FretPosition> HandWindow(const ItemInKey& item, const ItemDegrees& degrees,
                                       const OpenStrings& strings, int number) {
  const WindowStart start = StartOf(item, degrees, strings, number);
  for (const int shift : {0, -kOctave, kOctave}) {
    const int first = start.first + shift;
    if (first < NutOf(strings, 1) || first + kHandFrets - 1 > HIGHEST_FRET) continue;
    const std::optional<int> last = RunThroughLast(item, strings, first, first + kHandFrets - 1);
    if (!last) continue;
    FretPosition position;
    position.system = PositionSystem::kNotesPerString;
    position.places = PlacesIn(item, degrees, strings, first, *last);
    PlayEachPitchOnce(strings, position.places);
    FitFrets(position);
    position.notesPerString = MostOnAString(position);
    return position;
  }
  return std::nullopt;
}

// ---- CAGED ----

// Each shape's root lies on one string; its frets are given from that root.
// The major ones follow the chord shapes with a fret below (the G shape
// two); the minor ones are the five minor pentatonic boxes.
struct CagedShape {
  char name;
  int rootString;  // 1 = low E
  int below;
  int above;
};

constexpr std::array<CagedShape, 5> kMajorShapes = {{
    {'C', 2, 3, 0},
    {'A', 2, 1, 2},
    {'G', 1, 4, 0},
    {'E', 1, 1, 2},
    {'D', 3, 1, 3},
}};
constexpr std::array<CagedShape, 5> kMinorShapes = {{
    {'C', 2, 3, 1},
    {'A', 2, 0, 3},
    {'G', 1, 3, 0},
    {'E', 1, 0, 3},
    {'D', 3, 0, 3},
}};

bool HasMajorTriad(const ItemInKey& item) { return Holds(item, 0) && Holds(item, 4) && Holds(item, 7); }
bool HasMinorTriad(const ItemInKey& item) { return Holds(item, 0) && Holds(item, 3) && Holds(item, 7); }

// Why caged does not apply; empty where it does.
std::string CagedRefusal(const ItemInKey& item, const OpenStrings& strings) {
  if (!IsStandardTuning(strings)) return "caged needs standard tuning";
  if (!HasMajorTriad(item) && !HasMinorTriad(item)) return "caged needs a major or minor triad";
  return "";
}

// An item note the shape's frets skip is reached for a fret beyond them, as
// the books add it: on the lower string, a fret above, where that string's
// notes stay within four frets (one finger a fret, the little finger
// reaching); else where the string's notes stay closest together (the first
// finger reaching back).
void AddStretchNotes(const ItemInKey& item, const ItemDegrees& degrees, const OpenStrings& strings, int first,
                     int last, std::vector<PositionPlace>& places) {
  for (const int pitch : SkippedPitches(item, strings, places)) {
    std::optional<PositionPlace> best;
    int bestSpread = 0;
    for (int string = 1; string <= strings.count; ++string)
      for (const int fret : {first - 1, last + 1}) {
        if (!Playable(strings, string, fret) || PitchAt(strings, string, fret) != pitch) continue;
        int low = fret, high = fret;
        for (const PositionPlace& p : places)
          if (p.string == string) {
            low = std::min(low, p.fret);
            high = std::max(high, p.fret);
          }
        const bool inHand = high - low < kHandFrets;
        if (!best || (inHand && bestSpread >= kHandFrets) ||
            (!inHand && bestSpread >= kHandFrets && high - low < bestSpread)) {
          best = Place(item, degrees, strings, string, fret);
          best->stretch = true;
          bestSpread = high - low;
        }
      }
    if (best) places.push_back(*best);
  }
}

// A shape that would reach one fret below the nut (the open E, A, D and G
// shapes) plays the open strings and frets 1-4 instead, where the item runs
// through there; one that lies further below goes an octave up: never a
// fragment of the shape.
std::optional<FretPosition> CagedPosition(const ItemInKey& item, const ItemDegrees& degrees,
                                          const OpenStrings& strings, const CagedShape& shape,
                                          PositionSystem system) {
  const int root = RootFret(item, strings, shape.rootString);
  int first = root - shape.below;
  int last = root + shape.above;
  if (first < 0) {
    if (first == -1 && FretsRunThrough(item, strings, 0, kHandFrets)) {
      first = 0;
      last = kHandFrets;
    } else {
      first += kOctave;
      last += kOctave;
    }
  }
  FretPosition position;
  position.system = system;
  position.shape = shape.name;
  position.places = PlacesIn(item, degrees, strings, first, last);
  PlayEachPitchOnce(strings, position.places);
  AddStretchNotes(item, degrees, strings, first, last, position.places);
  if (!RunsThrough(item, strings, position.places)) return std::nullopt;
  FitFrets(position);
  position.notesPerString = system == PositionSystem::kNotesPerString ? MostOnAString(position) : 0;
  return position;
}

std::vector<FretPosition> CagedPositions(const ItemInKey& item, const ItemDegrees& degrees,
                                         const OpenStrings& strings, PositionSystem system) {
  std::vector<FretPosition> positions;
  for (const CagedShape& shape : HasMajorTriad(item) ? kMajorShapes : kMinorShapes)
    if (std::optional<FretPosition> position = CagedPosition(item, degrees, strings, shape, system))
      positions.push_back(*position);
  return positions;
}

// Re-entrant tunings (the ukulele's high G, the banjo's short fifth string)
// and tunings mostly in fifths (the mandolin's) are learned in hand windows.
bool LearnedInHandWindows(const OpenStrings& rising, bool reentrant) {
  if (reentrant) return true;
  int fifths = 0;
  for (int s = 1; s < rising.count; ++s) fifths += OpenPitch(rising, s + 1) - OpenPitch(rising, s) >= 7;
  return 2 * fifths > rising.count - 1;
}

template <typename Find>
void EachDegree(const ItemDegrees& degrees, std::vector<FretPosition>& positions, Find find) {
  for (int n = 1; n <= degrees.count; ++n)
    if (std::optional<FretPosition> position = find(n)) positions.push_back(*position);
}

std::vector<FretPosition> NotesPerStringPositions(const ItemInKey& item, const ItemDegrees& degrees,
                                                  const OpenStrings& strings, bool handWindows) {
  std::vector<FretPosition> positions;
  const auto hand = [&](int n) { return HandWindow(item, degrees, strings, n); };
  if (handWindows) {
    EachDegree(degrees, positions, hand);
  } else if (degrees.count == 4 && CagedRefusal(item, strings).empty()) {
    positions = CagedPositions(item, degrees, strings, PositionSystem::kNotesPerString);
  } else if (degrees.count == 4) {
    EachDegree(degrees, positions, hand);
  } else if (degrees.count == 6) {
    for (int n = 1; n <= 5; ++n) positions.push_back(ParentBoxWithAddedNote(item, degrees, strings, n));
  } else {
    for (int n = 1; n <= degrees.count; ++n) positions.push_back(ClimbingPosition(item, degrees, strings, n));
  }
  return positions;
}

// Positions built from the degrees keep their order; the CAGED shapes are
// numbered from the lowest on the neck.
void Number(std::vector<FretPosition>& positions, bool upTheNeck) {
  if (upTheNeck)
    std::stable_sort(positions.begin(), positions.end(), [](const FretPosition& a, const FretPosition& b) {
      return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
  const int of = static_cast<int>(positions.size());
  for (int n = 0; n < of; ++n) {
    FretPosition& position = positions[static_cast<std::size_t>(n)];
    position.number = n + 1;
    position.of = of;
    position.stretch = position.last - position.first > COMFORTABLE_STRETCH ||
                       std::any_of(position.places.begin(), position.places.end(),
                                   [](const PositionPlace& p) { return p.stretch; });
    SortPlaces(position);
  }
}

}  // namespace

OpenStrings OpenStringsOf(const TuningRecord& tuning) { return OpenStringsOf(TuningOfRecord(tuning)); }

OpenStrings OpenStringsOf(const WrittenTuning& tuning) {
  OpenStrings strings;
  strings.count = std::clamp(tuning.count, 0, MOST_STRINGS);
  // Each string's own open sound; a string that starts up the neck (the
  // banjo's fifth) is kept as the pitch its fret 0 would have, so every
  // string's frets are numbered as the neck's.
  const std::array<int, MOST_STRINGS> heights = OpenStringHeights(tuning);
  for (int s = 0; s < strings.count; ++s) {
    const int nut = std::clamp(tuning.strings[static_cast<std::size_t>(s)].nut, 0, HIGHEST_FRET);
    strings.pitches[static_cast<std::size_t>(s)] = heights[static_cast<std::size_t>(s)] - nut;
    strings.nuts[static_cast<std::size_t>(s)] = nut;
  }
  return strings;
}

ItemInKey ItemInKeyOf(const ItemRecord& item, NoteIndex key) {
  return ItemInKey{UsableNote(key), ItemPitchClasses(item)};
}

std::string_view PositionSystemName(PositionSystem system) {
  for (const PositionSystemWord& word : POSITION_SYSTEM_WORDS)
    if (word.system == system) return word.word;
  return POSITION_SYSTEM_WORDS[0].word;
}

std::optional<PositionSystem> ParsePositionSystem(std::string_view word) {
  for (const PositionSystemWord& row : POSITION_SYSTEM_WORDS)
    if (word == row.word) return row.system;
  return std::nullopt;
}

std::string PositionSystemChoices(std::string_view separator, std::string_view lastSeparator,
                                  std::optional<PositionSystem> but) {
  std::vector<std::string_view> words;
  for (const PositionSystemWord& row : POSITION_SYSTEM_WORDS)
    if (row.system != but) words.push_back(row.word);
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? lastSeparator : separator;
    out += words[i];
  }
  return out;
}

bool IsStandardTuning(const OpenStrings& strings) {
  constexpr std::array<int, 5> kSteps = {5, 5, 5, 4, 5};
  if (strings.count != 6) return false;
  for (std::size_t s = 0; s < kSteps.size(); ++s)
    if (strings.pitches[s + 1] - strings.pitches[s] != kSteps[s] || strings.nuts[s] != 0) return false;
  return strings.nuts[5] == 0;
}

int NotesPerString(int noteCount) { return noteCount <= 3 ? 1 : noteCount <= 5 ? 2 : noteCount <= 8 ? 3 : 4; }

PositionsFound FindPositions(const ItemInKey& item, const OpenStrings& tuning, PositionSystem system) {
  PositionsFound found;
  const ItemDegrees degrees = DegreesOf(item);
  if (tuning.count < 1 || tuning.count > MOST_STRINGS || degrees.count == 0) return found;
  // The positions climb from the lowest-sounding string; a re-entrant
  // tuning (the ukulele's high G) is walked in the order of its pitches,
  // each string by the pitch it sounds open.
  std::array<int, MOST_STRINGS> written{};  // rising order -> string as written
  for (int s = 0; s < tuning.count; ++s) written[static_cast<std::size_t>(s)] = s + 1;
  const auto openSound = [&tuning](int s) {
    return tuning.pitches[static_cast<std::size_t>(s - 1)] + tuning.nuts[static_cast<std::size_t>(s - 1)];
  };
  std::stable_sort(written.begin(), written.begin() + tuning.count,
                   [&](int a, int b) { return openSound(a) < openSound(b); });
  OpenStrings strings = tuning;
  bool reentrant = false;
  for (int s = 0; s < tuning.count; ++s) {
    const auto from = static_cast<std::size_t>(written[static_cast<std::size_t>(s)] - 1);
    strings.pitches[static_cast<std::size_t>(s)] = tuning.pitches[from];
    strings.nuts[static_cast<std::size_t>(s)] = tuning.nuts[from];
    reentrant = reentrant || written[static_cast<std::size_t>(s)] != s + 1;
  }
  switch (system) {
    case PositionSystem::kCaged:
      found.refusal = CagedRefusal(item, strings);
      if (found.refusal.empty()) found.positions = CagedPositions(item, degrees, strings, system);
      break;
    case PositionSystem::kNotesPerString:
      found.positions =
          NotesPerStringPositions(item, degrees, strings, LearnedInHandWindows(strings, reentrant));
      break;
    case PositionSystem::kWindow:
      EachDegree(degrees, found.positions, [&](int n) { return WindowPosition(item, degrees, strings, n); });
      break;
  }
  if (found.positions.empty() && found.refusal.empty())
    found.refusal = "no position within seven frets plays it straight through";
  for (FretPosition& position : found.positions)
    for (PositionPlace& place : position.places)
      place.string = written[static_cast<std::size_t>(place.string - 1)];
  const bool cagedBoxes = std::any_of(found.positions.begin(), found.positions.end(),
                                      [](const FretPosition& p) { return p.shape != 0; });
  Number(found.positions, cagedBoxes);
  return found;
}
