#pragma once

#include <optional>
#include <string>
#include <vector>

#include "music/model/music_model.h"
#include "music/model/spelling.h"

// A chord as the voicing engine takes it: a root, the notes above it each
// with the part it plays in the chord, and a bass for a slash chord. Where
// the chord comes from (a symbol, a degree of a key) is not its business.

enum class ToneRole { kRoot, kThird, kSuspension, kFifth, kSeventh, kExtension };

struct VoicedTone {
  int semitones = 0;  // above the root, 0..11
  ToneRole role = ToneRole::kRoot;
  std::string label;  // "1", "b3", "#9": for people, not for the search
  SpelledNote name;   // the note as the chord spells it
};

struct VoicedChord {
  std::string symbol;  // as the chord is named back: "Cmaj7", "C/E"
  NoteIndex root = 1;
  std::vector<VoicedTone> tones;  // the root first, then rising
  std::optional<NoteIndex> bass;  // the note after the slash, played lowest
  SpelledNote bassName;
};

// Whether the chord has a tone of `role`.
bool HasRole(const VoicedChord& chord, ToneRole role);

// The tones a voicing may leave out, as players do: the fifth of a chord with
// a third and a seventh (a triad, a sixth chord or a suspended chord keeps
// it: without it the notes name another chord or none; so does a chord with
// a #11 or b13, which would be heard as its fifth); the natural ninth
// and eleventh below a higher extension (the 9 and 11 of a 13, the 9 of an
// 11); and, where `rootless`, the root. Every other tone must sound.
bool MayOmit(const VoicedChord& chord, const VoicedTone& tone, bool rootless);

// An arpeggio of the library as a chord on `root`: its notes by the degrees
// its formula gives them (EngineFormula), each its role by the degree's
// number. The symbol is left empty.
VoicedChord VoicedChordOfArpeggio(const ItemRecord& arpeggio, const SpelledKey& root);
