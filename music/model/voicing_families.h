#pragma once

#include <string>
#include <vector>

#include "music/model/voicing_search.h"

// The voicings a player studies by name, each found by the search on the
// strings its family plays, every tone once.
//
// Drop voicings of a four-note chord: a close voicing (the four notes within
// an octave) with its second note from the top (drop 2), its third (drop 3),
// or its second and fourth (drop 2 and 4) an octave lower. Drop 2 lies on
// four adjacent strings, drop 3 on four with the string above the bass left
// out, drop 2 and 4 on four with the string above the second left out. Triads
// lie on three adjacent strings. For each set of strings, each inversion
// (which tone of the chord is the bass) once: the cheapest; an inversion
// the span cannot hold there is looked for one fret wider, as the books
// stretch for it (on strings all a fourth apart one drop 2 inversion spans
// five frets).
//
// The CAGED shapes of a major or minor triad in standard tuning: the open
// chords of C, A, G, E and D (the search's first in the first three frets
// with an open string) moved up the neck to the chord's root, the nut
// becoming a barre; in the order they lie up the neck.

enum class DropKind { kDrop2, kDrop3, kDrop24 };

struct FamilyVoicing {
  Voicing voicing;
  unsigned strings = 0;  // a bit a string, lowest first
  std::string label;     // "root position", "first inversion" ...; "E shape"
};

// Empty where the chord has not four notes (drop) or three (triads).
std::vector<FamilyVoicing> DropVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                        const VoicingLimits& limits, DropKind kind);
std::vector<FamilyVoicing> TriadVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                         const VoicingLimits& limits);
// Empty where the chord is no major or minor triad; the tuning is the
// caller's to hold to standard.
std::vector<FamilyVoicing> CagedVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                         const VoicingLimits& limits);

// "root position", "first inversion", "second inversion", "third inversion":
// the bass's place among the chord's tones from the root up.
std::string InversionName(const VoicedChord& chord, const Voicing& voicing);
