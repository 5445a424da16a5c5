/*
 * Turns the words of the command line into GivenNote values, either from note names or from a fret
 * shape laid over a tuning. ChooseTuning finds that tuning in the library, from typed notes or
 * from a built-in standard, and NotesOfShape then reads the shape against its strings. Typed notes
 * carry their spelling along; notes from a shape carry only a pitch.
 */
#include "commands/identify/identify_input.h"

#include "base/ascii_case.h"
#include "base/command_frame.h"
#include "base/text_words.h"
#include "library/records/record_list.h"
#include "music/model/fret_shape.h"
#include "music/model/tuning_lookup.h"
#include "screen/console/cp437_glyphs.h"

namespace {

std::string TuningName(const TuningRecord& record) { return Cp437ToUtf8(NameText(record.name)); }

}  // namespace

std::vector<GivenNote> ParseGivenNotes(const std::vector<std::string>& words) {
  std::vector<GivenNote> notes;
  for (const std::string& word : words) {
    std::string part;
    // The index runs one past the last character so that the end of the word closes a note just as
    // a separator does. In "C,E,G" the commas at 1 and 3 close C and E, and index 5, the size,
    // closes G.
    for (std::size_t at = 0; at <= word.size(); ++at) {
      const bool end = at == word.size() || word[at] == ',' || word[at] == ' ' || word[at] == '\t';
      if (!end) {
        part += word[at];
        continue;
      }
      // Separators in a row, or at either end of a word, leave an empty part and are skipped.
      if (part.empty()) continue;
      const std::optional<SpelledNote> note = ParseNoteName(part);
      // Frets typed as notes, spread over words ("x 3 2 0 1 0"): the way to a shape.
      if (!note && part.find_first_not_of("0123456789xX-") == std::string::npos)
        throw UsageFailure("bad note " + Quoted(part) +
                           ": a fret shape is one word, such as x32010 or --frets x32010");
      if (!note)
        throw UsageFailure(
            "bad note " + Quoted(part) +
            ": use a letter A to G, then up to two # or b (or the sharp and flat signs), such as "
            "C, F#, Bb");
      notes.push_back({PitchOf(*note), note});
      part.clear();
    }
  }
  return notes;
}

ChosenTuning ChooseTuning(const LibraryLists& library, const std::optional<std::string>& typed) {
  if (!typed) {
    // A library without tunings, or none read, still gives a shape something to be read in.
    if (library.tuningCount == 0) return {TuningOfRecord(StandardTuningRecord()), "Standard"};
    return {TuningOfRecord(library.tunings[1]), TuningName(library.tunings[1])};
  }
  std::vector<std::string> names;
  for (int slot = 1; slot <= library.tuningCount; ++slot) names.push_back(TuningName(library.tunings[slot]));
  const TuningLookup lookup = LookUpTuning(names, *typed);
  if (lookup.index >= 0) {
    // Library slots count from 1 and the names from 0, so index 2 in the lookup is slot 3.
    const TuningRecord& record = library.tunings[lookup.index + 1];
    return {TuningOfRecord(record), TuningName(record)};
  }
  if (!lookup.notes) throw UsageFailure(lookup.failure);
  return {*lookup.notes, TuningNotesText(*lookup.notes)};
}

std::vector<GivenNote> NotesOfShape(const std::string& shapeText, const ChosenTuning& tuning) {
  std::string problem;
  const std::optional<FretShape> shape = ParseFretShape(shapeText, problem);
  if (!shape) throw UsageFailure("bad --frets " + Quoted(shapeText) + ": " + problem);
  // A six-string shape such as x32010 is refused for a four-string tuning, since its frets could
  // not be matched to strings.
  if (shape->count != tuning.strings.count)
    throw UsageFailure("bad --frets " + Quoted(shapeText) + ": " + std::to_string(shape->count) +
                       (shape->count == 1 ? " string" : " strings") + ", but the tuning " + tuning.name +
                       " has " + std::to_string(tuning.strings.count));
  std::vector<GivenNote> notes;
  // No spelling is given, which leaves BuildReport free to choose one.
  for (NoteIndex note : SoundingNotes(*shape, tuning.strings)) notes.push_back({note, std::nullopt});
  if (notes.empty())
    throw UsageFailure("bad --frets " + Quoted(shapeText) + ": every string is muted, so no note sounds");
  return notes;
}
