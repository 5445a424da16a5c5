/*
 * Turns a command line of notes or a fret shape into a report on the chords they make and the
 * library items that hold them. RunIdentify declares the options on the CLI11 app and then has
 * Identify do the work. Identify settles whether notes or a shape were typed, reads the library,
 * resolves a shape to notes through a tuning, and passes the notes to BuildReport. The finished
 * report, with voicings added on request, goes to one of the two renderers. Faults are thrown as
 * UsageFailure or FileFailure, while warnings go straight to the error stream.
 */
#include "commands/identify/identify_command.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "base/command_frame.h"
#include "base/library_options.h"
#include "base/text_words.h"
#include "commands/identify/identify_input.h"
#include "commands/identify/identify_renderers.h"
#include "commands/identify/identify_report.h"
#include "library/location/companion_library.h"
#include "music/model/chord_symbol_tones.h"
#include "music/model/fret_shape.h"
#include "music/model/voicing_search.h"

namespace {

constexpr char kFooter[] =
    "Chord names, most likely first: a complete common chord over any bass\n"
    "before one with added, altered or missing notes, then the root in the\n"
    "bass, then the simpler quality. The library is the folder\n"
    "given by --library, else the per-user one with --user, else the folder\n"
    "FRETOLUX_LIBRARY names, else the current directory; where that holds\n"
    "none, the per-user library, then the installed shipped one is read\n"
    "(--verbose says which).\n"
    "Nothing is ever written to a library. See fretolux-identify(1).";

// The initial values here are the real defaults, since an option not typed leaves its field alone.
// The optional fields tell an option that was not given from one given with an empty value.
struct IdentifyOptions {
  std::vector<std::string> notes;
  std::optional<std::string> frets;
  std::optional<std::string> tuning;
  bool noBass = false;
  bool rootless = false;
  int limit = 10;
  std::string format = "text";
  std::optional<std::string> library;
  bool user = false;
  bool verbose = false;
  bool voicings = false;
};

// CLI11 keeps references to these fields and fills them when it parses, so the options object must
// outlive the app.
void DeclareOptions(CLI::App& app, IdentifyOptions& options) {
  app.add_option("NOTES", options.notes,
                 "The notes, bass first: C, c#, Db, F##, the sharp and flat signs; blanks or commas between");
  app.add_option(
         "--frets", options.frets,
         "A chord shape from the lowest string up, x for a string not played: x32010, x-10-12-12-12-10")
      ->type_name("SHAPE");
  app.add_option(
         "-t,--tuning", options.tuning,
         "The tuning of --frets and --voicings: a library tuning, or notes lowest string first (EADGBE)")
      ->type_name("NAME|NOTES");
  app.add_flag("--no-bass", options.noBass, "No note is the bass: no slash chords, no inversions");
  app.add_flag("--rootless", options.rootless,
               "Also read the notes as a voicing without its root (Bb E A D: C13), after the played roots");
  // The range check refuses a negative limit, so later code need only treat 0 apart. The
  // default_str text is what the help prints and sets nothing: it must be kept in step with the
  // field's initial value, 10.
  app.add_option("--limit", options.limit, "At most N chord names, N arpeggios and N scales; 0 shows all")
      ->type_name("N")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()))
      ->default_str("10");
  app.add_option("-f,--format", options.format, "text or json")->type_name("FORMAT")->default_str("text");
  AddLibraryOptions(app, options.library, options.user);
  AddVerboseOption(app, options.verbose);
  app.add_flag(
      "--voicings", options.voicings,
      "The chord first named, played elsewhere on the neck (in -t's tuning), as fretolux-chords finds them");
}

// The first chord named, voiced in the tuning by the engine fretolux-chords
// uses, the shape that was played left out.
void AddVoicings(IdentifyReport& report, const ChosenTuning& tuning, const std::string& played, int limit) {
  // Set before the early returns, so the renderers write a voicings section even when it has
  // nothing to list. An empty voicedChord then tells them that no chord was named.
  report.voiced = true;
  report.voicedTuning = tuning.name;
  if (report.chords.empty()) return;
  report.voicedChord = report.chords.front().name;
  std::string problem;
  const std::optional<VoicedChord> chord = VoicedChordOf(report.voicedChord, problem);
  if (!chord) return;
  // A limit of 0 becomes the largest size, a count the list never reaches, so one comparison
  // serves both the limited and the unlimited case.
  const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : SIZE_MAX;
  for (const Voicing& voicing : FindVoicings(*chord, tuning.strings, VoicingLimits{})) {
    // The test counts shapes kept, not shapes looked at. With a limit of 3 and the played shape
    // second in the search, the first, third and fourth are kept.
    if (report.voicings.size() >= most) break;
    const std::string frets = FretsText(voicing.frets);
    if (frets == played) continue;
    report.voicings.push_back({frets, voicing.cost.total});
  }
}

// A chord shape typed where the notes go (fretolux-identify x32010): no note
// name starts with x or a digit, so one such word is the shape meant, read
// as --frets reads it.
IdentifyOptions WithShapeTypedAsNotes(const IdentifyOptions& typed) {
  IdentifyOptions options = typed;
  // With --frets also given, the word stays among the notes, so that Identify can refuse the two
  // together.
  if (options.frets || options.notes.size() != 1) return options;
  const std::string& word = options.notes.front();
  // At least one digit is required besides the allowed characters. So "x32010" is a shape, while a
  // lone "x" stays a note word and is refused by ParseGivenNotes.
  const bool shapeLike = !word.empty() && word.find_first_not_of("0123456789xX-, ") == std::string::npos &&
                         word.find_first_of("0123456789") != std::string::npos;
  if (!shapeLike) return options;
  options.frets = word;
  options.notes.clear();
  return options;
}

// Returns the whole output as one string, so a fault thrown on the way leaves nothing half
// written. The order of steps matters: a tuning may be a library name, so the library is read
// before ChooseTuning, and a shape gives notes only once its tuning is known.
std::string Identify(const IdentifyOptions& typedOptions, const CommandEnvironment& environment,
                     std::ostream& err) {
  const IdentifyOptions options = WithShapeTypedAsNotes(typedOptions);
  // Everything typed is checked before any file is read.
  if (options.format != "text" && options.format != "json")
    throw UsageFailure("bad --format " + Quoted(options.format) + ": use text or json");
  // A shape typed in place of the notes passes this test, because its word was moved to frets and
  // the notes were cleared.
  if (options.frets && !options.notes.empty())
    throw UsageFailure("NOTES and --frets do not go together: give one of them");
  std::vector<GivenNote> notes;
  if (!options.frets) {
    notes = ParseGivenNotes(options.notes);
    // Reached with no NOTES at all, and also with words made only of blanks and commas, from which
    // ParseGivenNotes returns an empty list without a fault.
    if (notes.empty())
      throw UsageFailure("no notes: give NOTES or --frets SHAPE (see fretolux-identify --help)");
  }

  const CompanionLibrary found =
      FindCompanionLibrary(options.library, options.user, environment.libraryVariable,
                           environment.userLibrary, environment.shippedLibrary);
  // Naming a chord needs no library: where none is found (and none was
  // named), the chords alone, and one line that says why no item is listed.
  const bool withLibrary = !found.directory.empty();
  if (!withLibrary && options.library) throw FileFailure(found.failure);
  if (!withLibrary) err << IDENTIFY_PROGRAM << ": no scales or arpeggios listed: " << found.failure << "\n";
  if (!found.note.empty() && (options.verbose || !found.expected))
    err << IDENTIFY_PROGRAM << ": " << found.note << "\n";
  LibraryLists library;
  std::string problem;
  std::vector<std::string> warnings;
  if (withLibrary && !ReadLibraryFolder(found.directory, library, problem, warnings))
    throw FileFailure(problem);
  for (const std::string& warning : warnings) err << IDENTIFY_PROGRAM << ": warning: " << warning << "\n";

  std::string tuningName;
  if (options.frets) {
    const ChosenTuning tuning = ChooseTuning(library, options.tuning);
    notes = NotesOfShape(*options.frets, tuning);
    tuningName = tuning.name;
  }
  IdentifyReport report = BuildReport(notes, !options.noBass, library, options.limit, options.rootless);
  // The field starts as true, so it has to be set here for the text renderer to leave out the
  // arpeggio and scale sections when no library was found.
  report.libraryRead = withLibrary;
  // Stays empty when notes were typed. For a shape it goes through FretsText, as AddVoicings does
  // with each voicing, so the two can be compared as strings even if the user typed the shape in
  // another accepted form.
  std::string played;  // the shape given, written as the engine writes one
  if (options.frets) {
    report.shape = *options.frets;
    report.tuning = tuningName;
    std::string unread;  // the shape was read once already
    if (const std::optional<FretShape> shape = ParseFretShape(*options.frets, unread))
      played = FretsText(*shape);
  }
  // The tuning is chosen here again because typed notes skip the block above, yet voicings need
  // strings to be played on.
  if (options.voicings) AddVoicings(report, ChooseTuning(library, options.tuning), played, options.limit);
  return options.format == "json" ? RenderIdentifyJson(report) : RenderIdentifyText(report);
}

}  // namespace

int RunIdentify(int argc, const char* const* argv, const CommandEnvironment& environment, std::ostream& out,
                std::ostream& err) {
  const CommandFrame frame{
      IDENTIFY_PROGRAM,
      "Names the chord a set of notes or a fret shape makes, and the scales and arpeggios of "
      "the Fretolux library that hold it.",
      kFooter};
  IdentifyOptions options;
  return RunCommand(
      frame, argc, argv, out, err, [&](CLI::App& app) { DeclareOptions(app, options); },
      [&] {
        // Identify has returned before WriteOut starts, so a failure inside it leaves the output
        // stream untouched.
        WriteOut(out, Identify(options, environment, err));
        return 0;
      });
}
