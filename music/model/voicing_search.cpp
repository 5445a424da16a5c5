/*
 * Moves a window of frets up the neck and, at each position, tries string by string to mute it,
 * leave it open or stop it on a wanted note. The walk is a depth-first recursion over one shared
 * state: each step makes its choice, descends and takes it back. A full shape is then tested as a
 * chord and as a hand position, and given its cost. A shape belongs to one window, that of its
 * lowest stopped fret, so none is found twice.
 */
#include "music/model/voicing_search.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "music/model/pitch_class.h"

namespace {

// What the search knows while it walks the strings of one window.
struct Walk {
  const VoicedChord& chord;
  const VoicingLimits& limits;
  const std::optional<StringSet>& only;
  int strings = 0;
  std::array<int, MOST_STRINGS> heights{};  // with the capo
  PitchClassSet allowed;                    // notes above the root that may sound
  PitchClassSet required;
  int toneCount = 0;
  bool reentrant = false;  // a string below the one under it: no bass string
  int window = 0;          // the lowest fret stopped; 0 for open strings alone
  int span = 0;
  FretShape frets;
  // Strings per note above the root: a count and not a flag, so that taking back one of two
  // strings on the same note leaves the note heard.
  std::array<int, 12> sounded{};
  int above = 0;  // notes stopped above the window's first fret
  bool atWindow = false;
  std::vector<Voicing>* found = nullptr;
};

int Above(const VoicedChord& chord, int height) {
  return SemitonesAbove(PitchClassOfNote(chord.root), height);
}

// Two fingers (not one barre) on one fret with a string stopped higher
// between them, and more than one string between: the hand reaches round.
bool Reaches(const FretShape& frets, const Fingering& fingering) {
  for (int a = 0; a < frets.count; ++a)
    for (int b = a + 3; b < frets.count; ++b) {
      const auto at = static_cast<std::size_t>(a), bt = static_cast<std::size_t>(b);
      if (frets.frets[at] <= 0 || frets.frets[at] != frets.frets[bt]) continue;
      if (fingering.fingers[at] == fingering.fingers[bt]) continue;
      for (int c = a + 1; c < b; ++c)
        if (frets.frets[static_cast<std::size_t>(c)] > frets.frets[at]) return true;
    }
  return false;
}

void Keep(Walk& walk) {
  PitchClassSet heard;
  for (int semitones = 0; semitones < 12; ++semitones)
    if (walk.sounded[static_cast<std::size_t>(semitones)] > 0) heard.Add(semitones);
  if (!heard.HasAll(walk.required)) return;
  // A two-tone chord needs both its notes, a larger one three. A slash bass outside the chord
  // counts among the notes heard but does not raise toneCount.
  if (heard.Count() < std::min(3, walk.toneCount)) return;

  Voicing v;
  v.frets = walk.frets;
  v.lowestFret = walk.window;
  int lowestString = -1, highestString = -1, lowestHeight = 0;
  for (int s = 0; s < walk.strings; ++s) {
    const auto at = static_cast<std::size_t>(s);
    const int fret = walk.frets.frets[at];
    v.semitones[at] = -1;
    v.heights[at] = walk.heights[at] + std::max(fret, 0);
    if (fret == MUTED_STRING) continue;
    v.semitones[at] = Above(walk.chord, v.heights[at]);
    // Compared by height, not by string, since in a re-entrant tuning the lowest note may lie on a
    // higher string.
    if (lowestString < 0 || v.heights[at] < lowestHeight) lowestHeight = v.heights[at];
    if (lowestString < 0) lowestString = s;
    highestString = s;
  }
  const int bass = Above(walk.chord, lowestHeight);
  if (walk.chord.bass && bass != PitchClassOf(*walk.chord.bass - walk.chord.root)) return;
  v.fingering = FingerShape(v.frets);
  if (v.fingering.fingersUsed > MOST_FINGERS) return;

  VoicingCost& cost = v.cost;
  cost.fingers = v.fingering.fingersUsed;
  cost.barre = v.fingering.barre.has_value();
  int highest = 0;
  for (int s = 0; s < walk.strings; ++s) {
    const int fret = walk.frets.frets[static_cast<std::size_t>(s)];
    highest = std::max(highest, fret);
    if (fret != MUTED_STRING) continue;
    ++(s < lowestString ? cost.mutedBelow : s > highestString ? cost.mutedAbove : cost.mutedInside);
  }
  cost.stretch = walk.window > 0 ? highest - walk.window : 0;
  cost.rootNotBass = !walk.chord.bass && !walk.limits.rootless && !walk.reentrant && bass != 0;
  if (walk.reentrant) {
    cost.mutedAbove += cost.mutedBelow;
    cost.mutedBelow = 0;
  }
  cost.reach = Reaches(v.frets, v.fingering);
  cost.distance = std::abs(walk.window - walk.limits.near) / (walk.limits.nearAsked ? 1 : 2);
  // An open C in standard tuning, x32010, with default limits: 3 fingers, stretch 3 - 1 = 2, one
  // string muted below, distance 1 / 2 = 0, so the total is 6.
  cost.total = cost.fingers + (cost.barre ? 1 : 0) + cost.stretch + (cost.rootNotBass ? 6 : 0) +
               4 * cost.mutedInside + cost.mutedBelow + 3 * cost.mutedAbove + (cost.reach ? 3 : 0) +
               cost.distance;
  walk.found->push_back(v);
}

// The counters sounded, above and atWindow are put back after each descent. The frets need no
// restoring, because each deeper call overwrites its own entry before Keep reads it.
void Step(Walk& walk, int s) {
  if (s == walk.strings) {
    // Without a note on the window's first fret the shape belongs to a higher window, or is all
    // open strings and belongs to window 0.
    if (walk.window > 0 && !walk.atWindow) return;
    Keep(walk);
    return;
  }
  const auto at = static_cast<std::size_t>(s);
  const bool mustSound = walk.only && ((walk.only->strings >> s) & 1u);
  const bool mayNotSound = walk.only && !mustSound;
  if (!mustSound) {
    walk.frets.frets[at] = MUTED_STRING;
    Step(walk, s + 1);
  }
  if (mayNotSound) return;
  const int top = std::min(walk.window + walk.span - 1, walk.limits.highestFret - walk.limits.capo);
  // Fret 0 comes first, then the loop jumps to the window: window 5 with span 4 gives 0, 5, 6, 7,
  // 8. In window 0 top is 0, so only the open string is tried.
  for (int fret = 0; fret <= top; fret = fret == 0 ? std::max(walk.window, 1) : fret + 1) {
    const int semitones = Above(walk.chord, walk.heights[at] + fret);
    if (!walk.allowed.Has(semitones)) continue;
    int& count = walk.sounded[static_cast<std::size_t>(semitones)];
    if (walk.only && walk.only->eachToneOnce && count > 0) continue;
    const bool raised = fret > walk.window;
    // A barre lies only on the lowest fret, so each note above it takes a finger of its own; with
    // one finger kept for the window's fret, a fourth raised note cannot be played.
    if (raised && walk.above == MOST_FINGERS - 1) continue;
    const bool wasAtWindow = walk.atWindow;
    walk.frets.frets[at] = fret;
    ++count;
    walk.above += raised ? 1 : 0;
    walk.atWindow = walk.atWindow || (fret == walk.window && fret > 0);
    Step(walk, s + 1);
    walk.atWindow = wasAtWindow;
    walk.above -= raised ? 1 : 0;
    --count;
  }
}

}  // namespace

// The fret is counted from the capo but the 12 from the nut: fret 10 under capo 3 is 13 and gets
// highSpan, fret 12 without a capo still gets span.
int SpanAt(const VoicingLimits& limits, int fret) {
  return fret + limits.capo > 12 ? limits.highSpan : limits.span;
}

std::vector<Voicing> FindVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                  const VoicingLimits& limits, const std::optional<StringSet>& only) {
  std::vector<Voicing> found;
  Walk walk{chord, limits, only, 0, {}, {}, {}, 0, false, 0, 0, {}, {}, 0, false, &found};
  walk.strings = tuning.count;
  walk.frets.count = tuning.count;
  const std::array<int, MOST_STRINGS> open = OpenStringHeights(tuning);
  for (int s = 0; s < tuning.count; ++s)
    walk.heights[static_cast<std::size_t>(s)] = open[static_cast<std::size_t>(s)] + limits.capo;
  for (int s = 1; s < tuning.count; ++s)
    walk.reentrant =
        walk.reentrant || open[static_cast<std::size_t>(s)] < open[static_cast<std::size_t>(s - 1)];
  for (const VoicedTone& tone : chord.tones) {
    walk.allowed.Add(tone.semitones);
    if (!MayOmit(chord, tone, limits.rootless)) walk.required.Add(tone.semitones);
  }
  walk.toneCount = static_cast<int>(chord.tones.size());
  if (chord.bass) {
    const int bass = PitchClassOf(*chord.bass - chord.root);
    walk.allowed.Add(bass);
    walk.required.Add(bass);
  }
  const int highest = limits.highestFret - limits.capo;
  for (int window = 0; window <= highest; ++window) {
    walk.window = window;
    walk.span = window == 0 ? 1 : SpanAt(limits, window);
    Step(walk, 0);
  }
  // No two results share the same frets, so the order has no ties and does not depend on how the
  // sort treats equals.
  std::sort(found.begin(), found.end(), [](const Voicing& a, const Voicing& b) {
    return std::tie(a.cost.total, a.lowestFret, a.frets.frets) <
           std::tie(b.cost.total, b.lowestFret, b.frets.frets);
  });
  return found;
}

std::string FretsText(const FretShape& frets) {
  // Once a fret has two digits the dashes are needed, or 10 would read as frets 1 and 0.
  const bool parted =
      std::any_of(frets.frets.begin(), frets.frets.begin() + frets.count, [](int fret) { return fret > 9; });
  std::string text;
  for (int s = 0; s < frets.count; ++s) {
    const int fret = frets.frets[static_cast<std::size_t>(s)];
    if (parted && s > 0) text += '-';
    text += fret == MUTED_STRING ? std::string("x") : std::to_string(fret);
  }
  return text;
}
