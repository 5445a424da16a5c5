#pragma once

#include <optional>
#include <string>
#include <vector>

#include "music/model/key_names.h"
#include "music/model/spelling.h"

// Naming the chord a set of notes makes, as players write chord symbols
// (C, Am7, C7/E, Cm7b5, C7#9), each name spelled for its own root. Pure: no
// console, no files.
//
// Every played note is tried as the root. Above it the notes are matched
// against the rows of the chord-quality table (chord_qualities.h): each
// note a tone of the quality or a tension over it (9, 11, 13 and the
// altered b9, #9, #11, b13). A root under which no row names every note
// names no chord; notes played twice count once.

struct ChordName {
  std::string name;                  // "C7/E"
  SpelledNote root;                  // "C"
  std::optional<SpelledNote> bass;   // the note after the slash; none for a root in the bass
  std::string quality;               // "dominant seventh": the chord without its tensions
  std::vector<SpelledNote> notes;    // the notes as given, spelled for this root
  std::vector<std::string> degrees;  // each note's degree above the root: "3", "b7", "#9"
  std::string inversion;             // "root position", "first inversion" ..., or "" for none
  std::vector<std::string> omitted;  // "5", "3": chord notes the name implies but none played
  int alterations = 0;               // altered tensions and fifths outside the quality
  bool rootless = false;             // the root was not played (its "1" is in omitted)
};

// The names `notes` can have, most likely first: the first note is the bass
// where `firstIsBass`, else no note is and no name has a slash. Ranking: a
// root in the bass first; then fewer alterations and omissions; then the
// simpler quality; then fewer tensions; then a slash chord that is an
// inversion (bass the third, fifth or seventh) before one over a tension;
// then the order the roots were given in. Two different notes make a chord
// only as a power chord (C G: C5); fewer make none. Where no root names every note so, a chord with a third
// may lack its fifth even without a seventh (C E D: Cadd9).
//
// With `rootless`, a note not played may be the root too, of a voicing that
// holds the chord's third (or suspension) and seventh and may leave out its
// fifth as well (Bb E A D: C13 without its root and fifth); such a name has
// no slash, and comes after a played root's reading that is as plain.
std::vector<ChordName> NameChords(const std::vector<GivenNote>& notes, bool firstIsBass,
                                  bool rootless = false);
