/*
 * Turns the typed options into a checked request, then picks the strings the chords are worked out
 * on. CheckedRequest needs only the options and the environment, so a bad command line is refused
 * before the library's lists are needed; it stops at the first fault by throwing. ChooseTuning
 * comes second, with that request and the library's lists, because a tuning's name can only be
 * settled against them. It relies on the instrument's name having been checked in the first step.
 */
#include "commands/chords/chords_request.h"

#include "base/command_environment.h"
#include "commands/chords/chords_command.h"
#include "commands/chords/chords_failure.h"
#include "library/records/record_list.h"
#include "music/model/instruments.h"
#include "music/model/tuning_lookup.h"
#include "screen/console/cp437_glyphs.h"

namespace {

constexpr int kHighestCapo = 12;

// The lookup and the shown name both go through here, so the text matched is the text printed.
std::string TuningName(const TuningRecord& record) { return Cp437ToUtf8(NameText(record.name)); }

// Counts the switches first, so at most one of the branches below runs; with none given the
// request keeps kAll.
void CheckFamilies(const ChordsOptions& options, ChordsRequest& request) {
  int families = (options.drop ? 1 : 0) + (options.triads ? 1 : 0) + (options.caged ? 1 : 0);
  if (families > 1) throw BadChordsInput("--drop, --triads and --caged do not go together: give one of them");
  if (options.drop) {
    request.family = ChordFamily::kDrop;
    // The whole text must match: "2,4", "24" and "2+4" all give kDrop24, while "4" is refused.
    if (*options.drop == "2")
      request.drop = DropKind::kDrop2;
    else if (*options.drop == "3")
      request.drop = DropKind::kDrop3;
    else if (*options.drop == "2,4" || *options.drop == "24" || *options.drop == "2+4")
      request.drop = DropKind::kDrop24;
    else
      throw BadChordsInput("bad --drop " + Quoted(*options.drop) + ": use 2, 3 or 2,4");
  }
  if (options.triads) request.family = ChordFamily::kTriads;
  if (options.caged) request.family = ChordFamily::kCaged;
}

}  // namespace

ChordsRequest CheckedRequest(const ChordsOptions& options, const CommandEnvironment& environment) {
  ChordsRequest request;
  if (options.format == "text")
    request.format = ChordsFormat::kText;
  else if (options.format == "json")
    request.format = ChordsFormat::kJson;
  else if (options.format == "svg")
    request.format = ChordsFormat::kSvg;
  else if (options.format == "pdf")
    request.format = ChordsFormat::kPdf;
  else if (options.format == "html")
    request.format = ChordsFormat::kHtml;
  else
    throw BadChordsInput("bad --format " + Quoted(options.format) + ": use text, json, svg, pdf or html");
  request.output = options.output;
  // A PDF's bytes would garble the terminal.
  if (request.format == ChordsFormat::kPdf && !request.output && environment.outputIsTerminal)
    throw BadChordsInput("-f pdf writes a binary file: give -o FILE, or send standard output to a file");
  if (options.color != "auto" && options.color != "always" && options.color != "never")
    throw BadChordsInput("bad --color " + Quoted(options.color) + ": use auto, always or never");
  // Colour goes into text only: --color always with JSON still gives false. For text, always
  // overrides the environment, while auto needs a terminal that is not dumb and no wish for plain
  // output.
  request.colour = request.format == ChordsFormat::kText &&
                   (options.color == "always" || (options.color == "auto" && environment.outputIsTerminal &&
                                                  !environment.noColor && !environment.dumbTerminal));

  if (options.capo < 0 || options.capo > kHighestCapo)
    throw BadChordsInput("bad --capo " + std::to_string(options.capo) + ": use a fret from 0 to " +
                         std::to_string(kHighestCapo));
  request.limits.capo = options.capo;
  // The upper bound shrinks with the capo: capo 3 allows 0 to HIGHEST_FRET - 3. nearAsked records
  // that a fret was typed, so --near 0 can be told from no --near.
  if (options.near) {
    if (*options.near < 0 || *options.near > HIGHEST_FRET - options.capo)
      throw BadChordsInput("bad --near " + std::to_string(*options.near) + ": use a fret from 0 to " +
                           std::to_string(HIGHEST_FRET - options.capo));
    request.limits.near = *options.near;
    request.limits.nearAsked = true;
  }
  // --span 4 sets span to 4 and highSpan to 5; without the option both keep the defaults of
  // VoicingLimits.
  if (options.span) {
    if (*options.span < 1 || *options.span > 6)
      throw BadChordsInput("bad --span " + std::to_string(*options.span) + ": use 1 to 6 frets");
    request.limits.span = *options.span;
    request.limits.highSpan = *options.span + 1;
  }
  if (options.limit < 0)
    throw BadChordsInput("bad --limit " + std::to_string(options.limit) + ": use 0 or more");
  request.limit = options.limit;
  request.limits.rootless = options.rootless;
  request.leftHanded = options.leftHanded;
  if (options.tuning && options.instrument)
    throw BadChordsInput("--tuning and --instrument do not go together: give one of them");
  request.tuning = options.tuning;
  request.instrument = options.instrument;
  if (options.instrument && !FindInstrument(*options.instrument))
    throw BadChordsInput("no instrument " + Quoted(*options.instrument) + ": use " + InstrumentChoices());
  // Has to run before the key checks below, which read request.family.
  CheckFamilies(options, request);

  if (options.key) {
    if (!options.symbol.empty())
      throw BadChordsInput("a CHORD and --key do not go together: give one of them");
    if (request.family != ChordFamily::kAll)
      throw BadChordsInput("--key shows the chords of a key: --drop, --triads and --caged are for one chord");
    request.key = ParseKeyName(*options.key);
    if (!request.key)
      throw BadChordsInput("bad --key " + Quoted(*options.key) + ": use one of " + KEY_NAMES_ACCEPTED);
    if (options.scale) request.scale = *options.scale;
    request.sevenths = options.sevenths;
  } else {
    // Refused rather than ignored, since both only shape the chords of a key.
    if (options.scale || options.sevenths) throw BadChordsInput("--scale and --sevenths need --key");
    if (options.symbol.empty())
      throw BadChordsInput(
          "no chord given: name one, such as Cmaj7, or give --key (see fretolux-chords --help)");
    request.symbol = options.symbol;
  }
  return request;
}

ChosenTuning ChooseTuning(const ChordsRequest& request, const LibraryLists& library) {
  std::string problem;
  if (request.instrument) {
    // Not null for a request made by CheckedRequest, which refuses unknown names. The instrument's
    // own notes must parse, since the result is used without a test.
    const Instrument* instrument = FindInstrument(*request.instrument);
    return {*ParseTuningNotes(instrument->tuning, problem), std::string(instrument->name)};
  }
  if (!request.tuning) {
    // Slots count from 1, so tunings[1] is the first; a library with none falls back to the
    // standard tuning record.
    if (library.tuningCount == 0) return {TuningOfRecord(StandardTuningRecord()), "Standard"};
    return {TuningOfRecord(library.tunings[1]), TuningName(library.tunings[1])};
  }
  std::vector<std::string> names;
  for (int slot = 1; slot <= library.tuningCount; ++slot) names.push_back(TuningName(library.tunings[slot]));
  const TuningLookup lookup = LookUpTuning(names, *request.tuning);
  if (lookup.index >= 0) {
    // The names were gathered from slot 1 into a vector counted from 0, so index 0 means slot 1.
    const TuningRecord& record = library.tunings[lookup.index + 1];
    return {TuningOfRecord(record), TuningName(record)};
  }
  // Neither a known name nor readable notes: the lookup's own words become the message, with
  // status 2.
  if (!lookup.notes) throw BadChordsInput(lookup.failure);
  return {*lookup.notes, TuningNotesText(*lookup.notes)};
}
