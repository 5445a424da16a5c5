#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "music/model/fret_shape.h"
#include "music/model/voiced_chord.h"
#include "music/model/voicing_fingers.h"

// Voicings of a chord in any tuning of 4 to 8 strings, found by search over
// the neck: every string muted or stopped on a note of the chord, frets 0 to
// 24 above the capo. A voicing is kept where it can be played and is the
// chord: at most four fingers (FingerShape), frets within the span (four,
// five where the lowest stopped fret is above the 12th), every tone that
// MayOmit does not excuse sounding, at least three different notes (both
// notes of a power chord), and a slash chord's bass the lowest note heard.
// Frets are counted from the capo, as a chord box under a capo is drawn.
// A re-entrant tuning (a string lower than the one below it, as the
// ukulele's G) has no bass string: the root there is not looked for in the
// bass, and a string left out counts as one above the chord.

struct VoicingLimits {
  int capo = 0;            // 0..12
  int span = 4;            // frets a hand covers below the 12th fret
  int highSpan = 5;        // above it
  bool rootless = false;   // the root may be left out too
  int near = 0;            // rank voicings near this fret first
  bool nearAsked = false;  // the distance from `near` then weighs one a fret, else one for two
  int highestFret = HIGHEST_FRET;
};

// What a voicing's rank is made of, each part a count the total weighs.
struct VoicingCost {
  int fingers = 0;           // a barre counts one
  bool barre = false;        // one more
  int stretch = 0;           // frets from the lowest to the highest stopped
  bool rootNotBass = false;  // 6 more, where the chord is no slash chord and not rootless
  int mutedInside = 0;       // 4 each: strings not played between played ones
  int mutedBelow = 0;        // 1 each: low strings left out, as a chord on the top strings
  int mutedAbove = 0;        // 3 each: high strings left out, where a strum falls
  bool reach = false;        // 3 more: two fingers on one fret more than a string apart,
                             // with a finger of a higher fret between them
  int distance = 0;          // frets from the lowest stopped to `near`, halved unless asked
  int total = 0;
};

struct Voicing {
  FretShape frets;  // lowest string first, from the capo
  Fingering fingering;
  std::array<int, MOST_STRINGS> semitones{};  // each string's note above the root; -1 muted
  std::array<int, MOST_STRINGS> heights{};    // each string's sounding height (OpenStringHeights)
  int lowestFret = 0;                         // the lowest stopped, 0 for open strings alone
  VoicingCost cost;
};

// An option of the search: exactly the strings of `strings` sound (a bit a
// string, lowest first) and each tone at most once, for the families.
struct StringSet {
  unsigned strings = 0;
  bool eachToneOnce = false;
};

// Cheapest first: by total cost, then the lower position, then the frets.
std::vector<Voicing> FindVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                  const VoicingLimits& limits,
                                  const std::optional<StringSet>& only = std::nullopt);

// "x32010", or "x-10-12-12-12-x" where a fret is above 9.
std::string FretsText(const FretShape& frets);

// The span the limits allow a voicing whose lowest stopped fret is `fret`.
int SpanAt(const VoicingLimits& limits, int fret);
