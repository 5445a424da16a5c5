#include "music/model/positions.h"

#include <algorithm>

namespace {

constexpr int kOctave = 12;
constexpr int kWindowFrets = 4;

int Mod12(int value) { return ((value % kOctave) + kOctave) % kOctave; }

struct ItemDegrees {
  int count = 0;
  std::array<int, kOctave> semitones{};  // rising from the key
};

ItemDegrees DegreesOf(const PitchSet& item) {
  ItemDegrees degrees;
  for (int s = 0; s < kOctave; ++s)
    if ((item.semitones >> s) & 1) degrees.semitones[static_cast<std::size_t>(degrees.count++)] = s;
  return degrees;
}

bool Holds(const PitchSet& item, int semitones) { return (item.semitones >> Mod12(semitones)) & 1; }

// What a string plays at a fret, in semitones above the key.
int SemitonesAt(const PitchSet& item, const OpenStrings& strings, int string, int fret) {
  return Mod12(strings.pitches[static_cast<std::size_t>(string - 1)] + fret - (item.key - 1));
}

// The lowest fret of `string` that sounds the key.
int RootFret(const PitchSet& item, const OpenStrings& strings, int string) {
  return Mod12(item.key - 1 - strings.pitches[static_cast<std::size_t>(string - 1)]);
}

int DegreeOf(const ItemDegrees& degrees, int semitones) {
  for (int d = 0; d < degrees.count; ++d)
    if (degrees.semitones[static_cast<std::size_t>(d)] == semitones) return d + 1;
  return 0;
}

PositionPlace Place(const PitchSet& item, const ItemDegrees& degrees, const OpenStrings& strings, int string,
                    int fret) {
  const int semitones = SemitonesAt(item, strings, string, fret);
  return PositionPlace{string, fret, DegreeOf(degrees, semitones), semitones};
}

// The next pitch above `pitch` that is an item note.
int NextItemPitch(const PitchSet& item, int pitch) {
  for (int step = 1; step <= kOctave; ++step)
    if (Holds(item, pitch + step - (item.key - 1))) return pitch + step;
  return pitch + kOctave;
}

bool OnNeck(int fret) { return fret >= 0 && fret <= HIGHEST_FRET; }

// A pattern is played where it lies, else an octave up, else an octave down
// (two for the widest tunings); where no octave holds it whole, the places
// off the neck are left out.
int OctaveShift(const std::vector<PositionPlace>& places) {
  int bestShift = 0;
  long bestOff = -1;
  for (const int shift : {0, kOctave, -kOctave, 2 * kOctave, -2 * kOctave}) {
    const long off = std::count_if(places.begin(), places.end(),
                                   [shift](const PositionPlace& p) { return !OnNeck(p.fret + shift); });
    if (off == 0) return shift;
    if (bestOff < 0 || off < bestOff) {
      bestOff = off;
      bestShift = shift;
    }
  }
  return bestShift;
}

void Settle(FretPosition& position) {
  const int shift = OctaveShift(position.places);
  std::vector<PositionPlace> kept;
  for (PositionPlace p : position.places) {
    p.fret += shift;
    if (OnNeck(p.fret)) kept.push_back(p);
  }
  position.places = kept;
  if (kept.empty()) return;
  const auto [low, high] =
      std::minmax_element(kept.begin(), kept.end(),
                          [](const PositionPlace& a, const PositionPlace& b) { return a.fret < b.fret; });
  position.first = low->fret;
  position.last = high->fret;
}

void SortPlaces(FretPosition& position) {
  std::sort(position.places.begin(), position.places.end(),
            [](const PositionPlace& a, const PositionPlace& b) {
              return a.string != b.string ? a.string < b.string : a.fret < b.fret;
            });
}

// Position n starts on degree n at its first place on the lowest string at
// or above the root's lowest place, then takes k notes on each string,
// rising, string after string. Where the k-th note would take the hand more
// than a comfortable stretch above its lowest fret, the note goes to the
// next string, at the lower fret; where the next string would have the
// note below the nut or that far below the hand, it stays on this string.
// Where neither is comfortable, k a string stands and the position is a
// stretch.
FretPosition NotesPerStringPattern(const PitchSet& item, const ItemDegrees& degrees,
                                   const OpenStrings& strings, int number, bool handRule) {
  FretPosition position;
  position.system = PositionSystem::kNotesPerString;
  const int k = NotesPerString(degrees.count);
  position.notesPerString = k;
  const auto open = [&strings](int string) { return strings.pitches[static_cast<std::size_t>(string - 1)]; };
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

bool FitsSomewhere(const FretPosition& position) {
  const int shift = OctaveShift(position.places);
  return std::all_of(position.places.begin(), position.places.end(),
                     [shift](const PositionPlace& p) { return OnNeck(p.fret + shift); });
}

FretPosition NotesPerStringPosition(const PitchSet& item, const ItemDegrees& degrees,
                                    const OpenStrings& strings, int number) {
  FretPosition position = NotesPerStringPattern(item, degrees, strings, number, false);
  if (!FitsSomewhere(position)) position = NotesPerStringPattern(item, degrees, strings, number, true);
  Settle(position);
  return position;
}

bool HoldsEveryNote(const PitchSet& item, const OpenStrings& strings, int first, int last) {
  std::uint16_t found = 0;
  for (int string = 1; string <= strings.count; ++string)
    for (int fret = first; fret <= last; ++fret) {
      const int s = SemitonesAt(item, strings, string, fret);
      if (Holds(item, s)) found = static_cast<std::uint16_t>(found | (1u << s));
    }
  return found == item.semitones;
}

FretPosition WindowOf(const PitchSet& item, const ItemDegrees& degrees, const OpenStrings& strings, int first,
                      int last, PositionSystem system) {
  FretPosition position;
  position.system = system;
  for (int shift : {0, kOctave, -kOctave}) {
    if (OnNeck(first + shift) && OnNeck(last + shift)) {
      first += shift;
      last += shift;
      break;
    }
  }
  first = std::max(first, 0);
  last = std::min(last, HIGHEST_FRET);
  position.first = first;
  position.last = last;
  for (int string = 1; string <= strings.count; ++string)
    for (int fret = first; fret <= last; ++fret)
      if (Holds(item, SemitonesAt(item, strings, string, fret)))
        position.places.push_back(Place(item, degrees, strings, string, fret));
  return position;
}

// A window starts at each item note on the lowest string and holds four
// frets; one more where that brings the root onto the top string; more where
// an item note is still missing or the next window starts further up, so
// the windows meet along the neck.
FretPosition WindowPosition(const PitchSet& item, const ItemDegrees& degrees, const OpenStrings& strings,
                            int number) {
  const int rootFret = RootFret(item, strings, 1);
  const int first = rootFret + degrees.semitones[static_cast<std::size_t>(number - 1)];
  const int next = number < degrees.count ? rootFret + degrees.semitones[static_cast<std::size_t>(number)]
                                          : rootFret + kOctave + degrees.semitones[0];
  int last = first + kWindowFrets - 1;
  const auto rootOnTop = [&](int fret) { return SemitonesAt(item, strings, strings.count, fret) == 0; };
  const auto topHasRoot = [&](int upTo) {
    for (int fret = first; fret <= upTo; ++fret)
      if (rootOnTop(fret)) return true;
    return false;
  };
  if (Holds(item, 0) && !topHasRoot(last) && rootOnTop(last + 1)) ++last;
  while (last < first + kOctave - 1 && !HoldsEveryNote(item, strings, first, last)) ++last;
  last = std::max(last, next - 1);
  return WindowOf(item, degrees, strings, first, last, PositionSystem::kWindow);
}

// Each shape's root lies on one string; its window is given in frets from
// that root. The major windows follow the chord shapes with a fret below
// (the G shape two); the minor ones are the five minor pentatonic boxes.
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

// A shape that reaches below the nut is cut there while the open strings
// keep three frets and every note of the item; else it goes an octave up.
constexpr int kFewestFretsAtNut = 3;

PositionsFound CagedPositions(const PitchSet& item, const ItemDegrees& degrees, const OpenStrings& strings) {
  PositionsFound found;
  if (!IsStandardTuning(strings)) {
    found.refusal =
        "caged needs standard tuning (E A D G B E, or the same moved up or down): use nps or window";
    return found;
  }
  const bool major = Holds(item, 0) && Holds(item, 4) && Holds(item, 7);
  const bool minor = Holds(item, 0) && Holds(item, 3) && Holds(item, 7);
  if (!major && !minor) {
    found.refusal = "caged needs a major or minor triad on the root: use nps or window";
    return found;
  }
  for (const CagedShape& shape : major ? kMajorShapes : kMinorShapes) {
    const int root = RootFret(item, strings, shape.rootString);
    int first = root - shape.below;
    int last = root + shape.above;
    if (first < 0) {
      if (last + 1 >= kFewestFretsAtNut && HoldsEveryNote(item, strings, 0, last)) {
        first = 0;
      } else {
        first += kOctave;
        last += kOctave;
      }
    }
    FretPosition position = WindowOf(item, degrees, strings, first, last, PositionSystem::kCaged);
    position.shape = shape.name;
    found.positions.push_back(position);
  }
  return found;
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
    position.stretch = position.last - position.first > COMFORTABLE_STRETCH;
    SortPlaces(position);
  }
}

}  // namespace

OpenStrings OpenStringsOf(const TuningRecord& tuning) { return OpenStringsOf(TuningOfRecord(tuning)); }

OpenStrings OpenStringsOf(const WrittenTuning& tuning) {
  OpenStrings strings;
  strings.count = std::clamp(tuning.count, 0, MOST_STRINGS);
  strings.pitches = OpenStringHeights(tuning);
  return strings;
}

PitchSet PitchSetOf(const ItemRecord& item, NoteIndex key) {
  PitchSet set;
  set.key = UsableNote(key);
  const int count = UsableCount(item);
  for (int slot = 1; slot <= count; ++slot)
    if (IsIntervalCode(item.intervals[slot]))
      set.semitones = static_cast<std::uint16_t>(set.semitones | (1u << (item.intervals[slot] - 1)));
  return set;
}

std::string_view PositionSystemName(PositionSystem system) {
  switch (system) {
    case PositionSystem::kNotesPerString: return "nps";
    case PositionSystem::kCaged: return "caged";
    case PositionSystem::kWindow: return "window";
  }
  return "nps";
}

std::optional<PositionSystem> ParsePositionSystem(std::string_view word) {
  for (const PositionSystem system :
       {PositionSystem::kNotesPerString, PositionSystem::kCaged, PositionSystem::kWindow})
    if (word == PositionSystemName(system)) return system;
  return std::nullopt;
}

bool IsStandardTuning(const OpenStrings& strings) {
  constexpr std::array<int, 5> kSteps = {5, 5, 5, 4, 5};
  if (strings.count != 6) return false;
  for (std::size_t s = 0; s < kSteps.size(); ++s)
    if (strings.pitches[s + 1] - strings.pitches[s] != kSteps[s]) return false;
  return true;
}

int NotesPerString(int noteCount) { return noteCount <= 3 ? 1 : noteCount <= 5 ? 2 : noteCount <= 8 ? 3 : 4; }

PositionsFound FindPositions(const PitchSet& item, const OpenStrings& tuning, PositionSystem system) {
  PositionsFound found;
  const ItemDegrees degrees = DegreesOf(item);
  if (tuning.count < 1 || tuning.count > MOST_STRINGS || degrees.count == 0) return found;
  // The positions climb from the lowest-sounding string; a re-entrant
  // tuning (the ukulele's high G) is walked in the order of its pitches.
  std::array<int, MOST_STRINGS> written{};  // rising order -> string as written
  for (int s = 0; s < tuning.count; ++s) written[static_cast<std::size_t>(s)] = s + 1;
  std::stable_sort(written.begin(), written.begin() + tuning.count, [&tuning](int a, int b) {
    return tuning.pitches[static_cast<std::size_t>(a - 1)] < tuning.pitches[static_cast<std::size_t>(b - 1)];
  });
  OpenStrings strings = tuning;
  for (int s = 0; s < tuning.count; ++s)
    strings.pitches[static_cast<std::size_t>(s)] =
        tuning.pitches[static_cast<std::size_t>(written[static_cast<std::size_t>(s)] - 1)];
  switch (system) {
    case PositionSystem::kCaged: found = CagedPositions(item, degrees, strings); break;
    case PositionSystem::kNotesPerString:
      for (int n = 1; n <= degrees.count; ++n)
        found.positions.push_back(NotesPerStringPosition(item, degrees, strings, n));
      break;
    case PositionSystem::kWindow:
      for (int n = 1; n <= degrees.count; ++n)
        found.positions.push_back(WindowPosition(item, degrees, strings, n));
      break;
  }
  for (FretPosition& position : found.positions)
    for (PositionPlace& place : position.places)
      place.string = written[static_cast<std::size_t>(place.string - 1)];
  Number(found.positions, system == PositionSystem::kCaged);
  return found;
}
