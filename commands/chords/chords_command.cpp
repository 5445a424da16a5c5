/*
 * Runs the chord command from its arguments to its written output. RunChords gives RunCommand two
 * callbacks, one declaring the options and one doing the work, which share a single ChordsOptions.
 * The work is done by Chords: it checks the request, finds and reads the library, chooses the
 * tuning, builds the sheet, strums it if asked, and returns the finished document as one string.
 * Writing starts only once that string is complete, so a failure on the way leaves no half-written
 * document. Notes and warnings go to `err`, apart from the document.
 */
#include "commands/chords/chords_command.h"

#include <CLI/CLI.hpp>

#include "base/library_options.h"
#include "commands/chords/chord_sheet.h"
#include "commands/chords/chords_failure.h"
#include "commands/chords/chords_renderers.h"
#include "commands/chords/chords_request.h"
#include "commands/print/handout.h"
#include "commands/print/handout_renderers.h"
#include "commands/print/print_output.h"
#include "library/location/companion_library.h"
#include "music/model/instruments.h"

namespace {

// These rules are prose only: nothing ties them to the voicing search, so a change to its limits
// or costs has to be repeated here.
constexpr char kFooter[] =
    "A voicing is kept where a hand can play it: at most four fingers (a barre\n"
    "counts one), four frets (five above the 12th, or --span), every note the\n"
    "chord needs (its fifth may go where a third and a seventh stay; --rootless\n"
    "its root too), a slash chord's bass lowest. They are ranked by a cost\n"
    "shown over each box: fingers, barre, stretch, root not in the bass, muted\n"
    "strings, a reach, distance from --near. See fretolux-chords(1).";

// CLI11 keeps references to the fields of `options` and fills them while parsing, so the object
// must outlive the app's use of it. What a value may be is left to CheckedRequest, apart from what
// CLI11 rejects when converting to the field's type.
void DeclareOptions(CLI::App& app, ChordsOptions& options) {
  app.add_option("CHORD", options.symbol,
                 "A chord symbol as players write it: C, Am7, F#m7b5, Bb13, C/E, G6/9, A5");
  app.add_option("-t,--tuning", options.tuning,
                 "A library tuning, or 4 to 8 notes lowest string first (DADGAD, \"G4 C4 E4 A4\")")
      ->type_name("NAME|NOTES");
  app.add_option("--instrument", options.instrument,
                 "An instrument's standard tuning: " + InstrumentChoices())
      ->type_name("NAME");
  // default_str sets only what the help shows; the default in force is the initial value of the
  // field, and the two must be kept equal by hand.
  app.add_option("--capo", options.capo, "A capo at fret N (0 to 12); frets are counted from it")
      ->type_name("N")
      ->default_str("0");
  app.add_option("--near", options.near, "Rank voicings near fret N first")->type_name("N");
  app.add_option("--limit", options.limit, "At most N voicings; 0 shows all")
      ->type_name("N")
      ->default_str("8");
  app.add_option("--span", options.span, "Frets a hand covers: 1 to 6 (four, five above the 12th fret)")
      ->type_name("N");
  app.add_flag("--rootless", options.rootless, "The root may be left out, as a band's bass plays it");
  app.add_option("--drop", options.drop, "Drop voicings of a four-note chord on each string set: 2, 3 or 2,4")
      ->type_name("2|3|2,4");
  app.add_flag("--triads", options.triads,
               "A triad on each set of three adjacent strings, in every inversion");
  app.add_flag("--caged", options.caged, "The five CAGED shapes of a major or minor triad (standard tuning)");
  app.add_option("--key", options.key, "The chords of a key, with Roman numerals and the scales over each")
      ->type_name("KEY");
  app.add_option("--scale", options.scale, "The scale of --key: a seven-note library scale (Major)")
      ->type_name("NAME");
  app.add_flag("--sevenths", options.sevenths, "With --key, the seventh chords instead of the triads");
  app.add_flag("--left-handed", options.leftHanded,
               "Boxes drawn for a left-handed player, the lowest string on the right");
  app.add_option("--color", options.color,
                 "Text in colour: auto (on a terminal, unless NO_COLOR is set), always or never")
      ->type_name("WHEN")
      ->default_str("auto");
  app.add_option(
         "-f,--format", options.format,
         "text, json, svg, or a chord sheet: pdf (A4 pages) or html, as fretolux-print lays out handouts")
      ->type_name("FORMAT")
      ->default_str("text");
  app.add_option("-o,--output", options.output, "Write to FILE instead of standard output")
      ->type_name("FILE");
  AddLibraryOptions(app, options.library, options.user);
  AddVerboseOption(app, options.verbose);
  app.add_flag("--play", options.play, "Strum the first voicing, low string to high (silent without sound)");
}

// `examined` is an output: it is filled from the library search and goes back to RunChords, which
// passes it to WritePrintOutput.
std::string Chords(const ChordsOptions& options, const CommandEnvironment& environment, std::ostream& err,
                   std::vector<std::string>& examined, const SoundOut& sound) {
  // Checked first, so that a bad option is reported before the library is looked for.
  const ChordsRequest request = CheckedRequest(options, environment);
  const CompanionLibrary found =
      FindCompanionLibrary(options.library, options.user, environment.libraryVariable,
                           environment.userLibrary, environment.shippedLibrary);
  examined = found.examined;
  // An empty directory is how the search says it found nothing; `failure` then holds the reason.
  if (found.directory.empty()) throw ChordsFault(found.failure);
  // The note is shown unasked when the library found is not the expected one; otherwise it takes
  // --verbose.
  if (!found.note.empty() && (options.verbose || !found.expected))
    err << CHORDS_PROGRAM << ": " << found.note << "\n";
  LibraryLists library;
  std::string problem;
  std::vector<std::string> warnings;
  // A `problem` ends the command, while warnings are printed and the work goes on with what was
  // read.
  if (!ReadLibraryFolder(found.directory, library, problem, warnings)) throw ChordsFault(problem);
  for (const std::string& warning : warnings) err << CHORDS_PROGRAM << ": warning: " << warning << "\n";

  const ChosenTuning tuning = ChooseTuning(request, library);
  const ChordSheet sheet = BuildChordSheet(request, tuning, library);
  // An empty std::function would throw when called, and front() needs a box. The sheet of a key
  // fills `key` and leaves `boxes` empty, so nothing is strummed for it.
  if (options.play && sound && !sheet.boxes.empty()) {
    constexpr int kRate = 48000;
    sound(StrumSamples(sheet.boxes.front().voicing, kRate), kRate);
  }
  switch (request.format) {
    case ChordsFormat::kJson: return RenderChordsJson(sheet);
    case ChordsFormat::kSvg: return RenderChordsSvg(sheet);
    case ChordsFormat::kPdf:
    case ChordsFormat::kHtml: {
      // The chord sheet is a handout of fretolux-print: one layout for both.
      Handout handout;
      handout.heading = sheet.title;
      // Each caption joins the name, the label if there is one, and the frets: a C labelled "A
      // shape" starts "C, A shape", followed by two spaces and the frets.
      for (const ChordBox& box : SheetBoxes(sheet))
        handout.diagrams.push_back(
            {box.name + (box.label.empty() ? "" : ", " + box.label) + "  " + FretsText(box.voicing.frets),
             RenderChordBoxSvg(box, sheet.leftHanded), 0});
      if (request.format == ChordsFormat::kHtml) return RenderHtml(handout);
      const RenderedFile pdf = RenderPdf(handout);
      // RenderPdf reports failure in its result, so `problem` is tested before the bytes are used.
      if (!pdf.problem.empty()) throw ChordsFault("cannot make the PDF: " + pdf.problem);
      return pdf.bytes;
    }
    case ChordsFormat::kText: break;
  }
  constexpr std::size_t kOffTerminal = 80;
  // Output to a file or pipe gets 80 columns whatever the window's size, and so does a terminal
  // whose width is reported as 0.
  const std::size_t width = environment.outputIsTerminal && environment.terminalColumns > 0
                                ? environment.terminalColumns
                                : kOffTerminal;
  return RenderChordsText(sheet, width, request.colour);
}

}  // namespace

int RunChords(int argc, const char* const* argv, const CommandEnvironment& environment, std::ostream& out,
              std::ostream& err, const SoundOut& sound) {
  const CommandFrame frame{CHORDS_PROGRAM,
                           "Shows how to play a chord in any tuning: its playable voicings as chord boxes, "
                           "fingered and ranked; or the chords of a key with the scales over each.",
                           kFooter};
  // Declared outside both callbacks because they capture it by reference: the first binds it to
  // the parser, the second reads the parsed values.
  ChordsOptions options;
  return RunCommand(
      frame, argc, argv, out, err, [&](CLI::App& app) { DeclareOptions(app, options); },
      [&] {
        std::vector<std::string> examined;
        const std::string text = Chords(options, environment, err, examined, sound);
        WritePrintOutput(text, options.output, examined, out);
        return 0;
      });
}
