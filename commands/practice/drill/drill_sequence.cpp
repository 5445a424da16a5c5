/*
 * Turns the places of a fretboard position into the ordered notes of a drill and splits those
 * notes into clicks. RisingNotes builds a list sorted by pitch without duplicates, which
 * InSequence and StringByString take as `rising` and reorder. A click holds an index into the
 * ordered list it was made for, so reordering the notes afterwards makes the clicks point at other
 * notes. The functions share no state except the constant word table, which serves both parsing
 * and naming.
 */
#include "commands/practice/drill/drill_sequence.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "music/model/pitch_class.h"

namespace {

struct SequenceWord {
  DrillSequence sequence;
  std::string_view word;
};

constexpr std::array<SequenceWord, 6> kWords{{
    {DrillSequence::kUp, "up"},
    {DrillSequence::kDown, "down"},
    {DrillSequence::kUpAndDown, "updown"},
    {DrillSequence::kThirds, "thirds"},
    {DrillSequence::kGroupsOfThree, "groups3"},
    {DrillSequence::kGroupsOfFour, "groups4"},
}};

// The windows overlap, each starting one note after the last: five notes in threes give 1 2 3, 2 3
// 4, 3 4 5. A list shorter than `size` gives no notes.
std::vector<DrillNote> Groups(const std::vector<DrillNote>& rising, std::size_t size) {
  std::vector<DrillNote> out;
  // The sum keeps the unsigned arithmetic from wrapping, as rising.size() - size would on a list
  // shorter than a group.
  for (std::size_t first = 0; first + size <= rising.size(); ++first)
    out.insert(out.end(), rising.begin() + static_cast<std::ptrdiff_t>(first),
               rising.begin() + static_cast<std::ptrdiff_t>(first + size));
  return out;
}

}  // namespace

std::optional<DrillSequence> ParseDrillSequence(std::string_view word) {
  for (const SequenceWord& each : kWords)
    if (each.word == word) return each.sequence;
  return std::nullopt;
}

std::string_view DrillSequenceName(DrillSequence sequence) {
  for (const SequenceWord& each : kWords)
    if (each.sequence == sequence) return each.word;
  return "up";
}

std::optional<DrillPerClick> ParseDrillPerClick(std::string_view word) {
  if (word == "note") return DrillPerClick::kNote;
  if (word == "string") return DrillPerClick::kString;
  return std::nullopt;
}

bool GoesStringByString(DrillSequence sequence) {
  return sequence == DrillSequence::kUp || sequence == DrillSequence::kDown ||
         sequence == DrillSequence::kUpAndDown;
}

std::vector<DrillNote> StringByString(const std::vector<DrillNote>& rising, DrillSequence sequence) {
  std::vector<DrillNote> up = rising;
  // Stability matters: only the string is compared, so the rising order within each string
  // survives from the input.
  std::stable_sort(up.begin(), up.end(),
                   [](const DrillNote& a, const DrillNote& b) { return a.string < b.string; });
  if (sequence == DrillSequence::kDown) return {up.rbegin(), up.rend()};
  // The empty check also guards up.back() below.
  if (sequence != DrillSequence::kUpAndDown || up.empty()) return up;
  std::vector<DrillNote> out = up;
  const int top = up.back().string;
  // The way down leaves out every note of the top string, not just the last: strings 1 1 2 2 3 3
  // become 1 1 2 2 3 3 2 2 1 1.
  for (auto note = up.rbegin(); note != up.rend(); ++note)
    if (note->string != top) out.push_back(*note);
  return out;
}

std::vector<DrillClick> NoteClicks(std::size_t notes) {
  std::vector<DrillClick> clicks;
  for (std::size_t i = 0; i < notes; ++i) clicks.push_back({static_cast<int>(i), 1});
  return clicks;
}

std::vector<DrillClick> StringClicks(const std::vector<DrillNote>& ordered) {
  std::vector<DrillClick> clicks;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // Only neighbours are compared, so a string returned to later starts a new click: strings 1 1
    // 2 1 give {0, 2}, {2, 1}, {3, 1}.
    if (i > 0 && ordered[i].string == ordered[i - 1].string)
      ++clicks.back().count;
    else
      clicks.push_back({static_cast<int>(i), 1});
  }
  return clicks;
}

std::vector<DrillNote> RisingNotes(const FretPosition& position, const OpenStrings& strings) {
  std::vector<DrillNote> notes;
  for (const PositionPlace& place : position.places) {
    // Strings count from 1 but the pitches are indexed from 0, so a place's string must be at
    // least 1.
    const int pitch = strings.pitches[static_cast<std::size_t>(place.string - 1)] + place.fret;
    notes.push_back({place.string, place.fret, pitch, place.semitones});
  }
  std::stable_sort(notes.begin(), notes.end(), [](const DrillNote& a, const DrillNote& b) {
    // Equal pitches are ordered by string because std::unique keeps the first of each run, which
    // is then the one on the lower string.
    return a.pitch != b.pitch ? a.pitch < b.pitch : a.string < b.string;
  });
  notes.erase(std::unique(notes.begin(), notes.end(),
                          [](const DrillNote& a, const DrillNote& b) { return a.pitch == b.pitch; }),
              notes.end());
  return notes;
}

std::vector<DrillNote> InSequence(const std::vector<DrillNote>& rising, DrillSequence sequence) {
  std::vector<DrillNote> out;
  switch (sequence) {
    case DrillSequence::kUp: return rising;
    case DrillSequence::kDown: return {rising.rbegin(), rising.rend()};
    case DrillSequence::kUpAndDown:
      out = rising;
      // Skipping one from the back keeps the top note from sounding twice; on an empty list that
      // step would leave the range, hence the size check.
      if (rising.size() > 1) out.insert(out.end(), rising.rbegin() + 1, rising.rend());
      return out;
    case DrillSequence::kThirds:
      // The last pair ends on the top note, and fewer than three notes give an empty drill.
      for (std::size_t i = 0; i + 2 < rising.size(); ++i) {
        out.push_back(rising[i]);
        out.push_back(rising[i + 2]);
      }
      return out;
    case DrillSequence::kGroupsOfThree: return Groups(rising, 3);
    case DrillSequence::kGroupsOfFour: return Groups(rising, 4);
  }
  return rising;
}

std::vector<DrillNote> EveryPlaceOf(int pitchClass, const OpenStrings& strings, int lastFret) {
  std::vector<DrillNote> out;
  for (int string = 1; string <= strings.count; ++string) {
    const int open = strings.pitches[static_cast<std::size_t>(string - 1)];
    // Frets start at the string's own nut, so a string whose nut lies above `lastFret` adds
    // nothing.
    for (int fret = strings.nuts[static_cast<std::size_t>(string - 1)]; fret <= lastFret; ++fret)
      if (PitchClassOf(open + fret) == PitchClassOf(pitchClass))
        out.push_back({string, fret, open + fret, 0});
  }
  return out;
}

// Twelve semitones double the frequency: pitch 69 gives 440, 57 gives 220. Dividing by 12.0 keeps
// the fraction that an integer division would drop.
double HertzOf(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }
