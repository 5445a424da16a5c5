/*
 * Picks named families of voicings out of what FindVoicings returns. Drop and triad voicings walk
 * each set of strings up the neck of the tuning and hand it to CheapestByInversion, which keeps
 * one voicing for each bass tone. CAGED shapes instead search the open chord of each letter, shift
 * its frets, and look for the result among the chord's own voicings. Both ways take the first fit,
 * so they depend on the search listing its cheapest voicings first.
 */
#include "music/model/voicing_families.h"

#include <algorithm>
#include <string_view>

#include "music/model/pitch_class.h"

namespace {

// The index in chord.tones of the lowest sounding note, or -1 when nothing sounds or that note is
// no tone of the chord. Heights are compared, not string numbers, since a lower string may sound
// higher than its neighbour.
int BassTone(const VoicedChord& chord, const Voicing& voicing) {
  int lowest = -1;
  for (int s = 0; s < voicing.frets.count; ++s) {
    const auto at = static_cast<std::size_t>(s);
    if (voicing.semitones[at] < 0) continue;
    if (lowest < 0 || voicing.heights[at] < voicing.heights[static_cast<std::size_t>(lowest)]) lowest = s;
  }
  if (lowest < 0) return -1;
  const int semitones = voicing.semitones[static_cast<std::size_t>(lowest)];
  for (std::size_t i = 0; i < chord.tones.size(); ++i)
    if (chord.tones[i].semitones == semitones) return static_cast<int>(i);
  return -1;
}

// Whether raising the lowest `dropped.size()` notes an octave gives a close
// voicing with them at those places from the top (1 the top note).
bool IsDrop(const Voicing& voicing, const std::vector<int>& dropped) {
  // Drop 2 on heights 55 60 64 71: raising 55 gives 60 64 67 71, which spans 11, and the raised 67
  // is second from the top, as `dropped` {2} asks. At least dropped.size() notes must sound, or
  // the loop that raises them runs past the end.
  std::vector<std::pair<int, bool>> notes;  // height, raised
  for (int s = 0; s < voicing.frets.count; ++s)
    if (voicing.semitones[static_cast<std::size_t>(s)] >= 0)
      notes.push_back({voicing.heights[static_cast<std::size_t>(s)], false});
  std::sort(notes.begin(), notes.end());
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    notes[i].first += 12;
    notes[i].second = true;
  }
  std::sort(notes.begin(), notes.end());
  if (notes.back().first - notes.front().first >= 12) return false;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const int fromTop = static_cast<int>(notes.size() - i);
    const bool wanted = std::find(dropped.begin(), dropped.end(), fromTop) != dropped.end();
    if (wanted != notes[i].second) return false;
  }
  return true;
}

unsigned Bits(const std::vector<int>& strings) {
  unsigned bits = 0;
  for (int s : strings) bits |= 1u << s;
  return bits;
}

// The cheapest voicing of each inversion on one set of strings, lowest
// inversion first.
void CheapestByInversion(const VoicedChord& chord, const WrittenTuning& tuning, const VoicingLimits& limits,
                         unsigned strings, const std::vector<int>& dropped, std::vector<FamilyVoicing>& out) {
  // Shared by both passes, so the wider one only fills inversions the first did not find and never
  // replaces a voicing within the caller's span.
  std::vector<bool> taken(chord.tones.size(), false);
  std::vector<FamilyVoicing> found;
  // An inversion the span leaves out is looked for again a fret wider: on
  // strings all a fourth apart one drop 2 inversion stretches five frets.
  VoicingLimits wider = limits;
  ++wider.span;
  ++wider.highSpan;
  for (const VoicingLimits& pass : {limits, wider})
    for (const Voicing& voicing : FindVoicings(chord, tuning, pass, StringSet{strings, true})) {
      if (!dropped.empty() && !IsDrop(voicing, dropped)) continue;
      const int bass = BassTone(chord, voicing);
      if (bass < 0 || taken[static_cast<std::size_t>(bass)]) continue;
      taken[static_cast<std::size_t>(bass)] = true;
      found.push_back({voicing, strings, InversionName(chord, voicing)});
    }
  // Needed because voicings arrive by cost, and the wider pass may add a low inversion last.
  // BassTone is not -1 here, as such voicings were skipped above.
  std::sort(found.begin(), found.end(), [&chord](const FamilyVoicing& a, const FamilyVoicing& b) {
    return BassTone(chord, a.voicing) < BassTone(chord, b.voicing);
  });
  out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

std::string InversionName(const VoicedChord& chord, const Voicing& voicing) {
  static const char* const kNames[] = {"root position", "first inversion", "second inversion",
                                       "third inversion"};
  const int bass = BassTone(chord, voicing);
  // Chords of five or more tones can have a bass past the table: index 4 reads "over the 5th
  // note".
  if (bass < 0 || bass >= 4) return "over the " + std::to_string(bass + 1) + "th note";
  return kNames[bass];
}

std::vector<FamilyVoicing> DropVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                        const VoicingLimits& limits, DropKind kind) {
  std::vector<FamilyVoicing> out;
  // A slash bass is refused, since the inversions here come from the chord's own tones.
  if (chord.tones.size() != 4 || chord.bass) return out;
  // Each set from the lowest string up: the offsets of its four strings.
  const std::vector<int> offsets = kind == DropKind::kDrop2   ? std::vector<int>{0, 1, 2, 3}
                                   : kind == DropKind::kDrop3 ? std::vector<int>{0, 2, 3, 4}
                                                              : std::vector<int>{0, 1, 3, 4};
  // Places from the top of the close voicing. IsDrop also takes the list's size as the number of
  // low notes to raise, so drop 2 and 4 raises two.
  const std::vector<int> dropped = kind == DropKind::kDrop2   ? std::vector<int>{2}
                                   : kind == DropKind::kDrop3 ? std::vector<int>{3}
                                                              : std::vector<int>{4, 2};
  // Six strings give three sets for drop 2 (low 0 to 2) but two for the others, whose last offset
  // is 4.
  for (int low = 0; low + offsets.back() < tuning.count; ++low) {
    std::vector<int> strings;
    for (int offset : offsets) strings.push_back(low + offset);
    CheapestByInversion(chord, tuning, limits, Bits(strings), dropped, out);
  }
  return out;
}

std::vector<FamilyVoicing> TriadVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                         const VoicingLimits& limits) {
  std::vector<FamilyVoicing> out;
  if (chord.tones.size() != 3 || chord.bass) return out;
  // The empty list skips the IsDrop test, so a triad may be spread wider than an octave.
  for (int low = 0; low + 2 < tuning.count; ++low)
    CheapestByInversion(chord, tuning, limits, Bits({low, low + 1, low + 2}), {}, out);
  return out;
}

std::vector<FamilyVoicing> CagedVoicings(const VoicedChord& chord, const WrittenTuning& tuning,
                                         const VoicingLimits& limits) {
  std::vector<FamilyVoicing> out;
  // Relies on the tones rising from the root: index 1 must be a minor or major third (3 or 4) and
  // index 2 a perfect fifth (7).
  if (chord.tones.size() != 3 || chord.bass || chord.tones[2].semitones != 7 ||
      (chord.tones[1].semitones != 3 && chord.tones[1].semitones != 4))
    return out;
  // Each shape is the open chord of its letter, moved up the neck.
  constexpr std::string_view kShapes = "CAGED";
  VoicingLimits open = limits;
  open.near = 0;
  open.highestFret = limits.capo + 3;
  for (const char letter : kShapes) {
    const NoteIndex root = PitchOf(SpelledNote{letter, 0});
    VoicedChord shapeChord = chord;
    // Only the root changes. The tones are counted in semitones above it, so a minor chord gives
    // minor shapes.
    shapeChord.root = root;
    // For an A chord the E shape moves up 5 frets and the G shape 2; a shape on the chord's own
    // letter moves 0.
    const int shift = SemitonesAbove(root, chord.root);
    VoicingLimits near = limits;
    near.near = shift;
    const std::vector<Voicing> moves = FindVoicings(chord, tuning, near);
    // The first open chord of the shape (an open string ringing) that can
    // still be played moved up: found again among the chord's own voicings,
    // with their fingering and cost.
    bool placed = false;
    for (const Voicing& openVoicing : FindVoicings(shapeChord, tuning, open)) {
      if (placed) break;
      if (std::none_of(openVoicing.frets.frets.begin(),
                       openVoicing.frets.frets.begin() + openVoicing.frets.count,
                       [](int fret) { return fret == 0; }))
        continue;
      // The E shape 0 2 2 1 0 0 moved by 5 becomes 5 7 7 6 5 5: open strings move too, as the
      // barre stands in for the nut, while muted ones stay muted.
      FretShape moved = openVoicing.frets;
      for (int s = 0; s < moved.count; ++s) {
        int& fret = moved.frets[static_cast<std::size_t>(s)];
        if (fret != MUTED_STRING) fret += shift;
      }
      // A shape with no match here, for instance beyond the caller's limits, gives way to the next
      // open voicing; if none fits, the letter is left out, so fewer than five shapes may come
      // back.
      for (const Voicing& voicing : moves)
        if (voicing.frets.frets == moved.frets) {
          out.push_back({voicing, 0, std::string(1, letter) + " shape"});
          placed = true;
          break;
        }
    }
  }
  // The loop ran in the order C A G E D, which is the order up the neck only for some roots.
  std::sort(out.begin(), out.end(), [](const FamilyVoicing& a, const FamilyVoicing& b) {
    return a.voicing.lowestFret < b.voicing.lowestFret;
  });
  return out;
}
