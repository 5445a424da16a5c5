#include "commands/identify/identify_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "base/command_line_words.h"
#include "commands/identify/identify_failure.h"
#include "commands/identify/identify_input.h"
#include "commands/identify/identify_renderers.h"
#include "commands/identify/identify_report.h"
#include "library/location/companion_library.h"

namespace {

constexpr char kFooter[] =
    "Chord names, most likely first: the root in the bass, then fewer altered\n"
    "and missing notes, then the simpler quality. The library is the folder\n"
    "given by --library, else the per-user one with --user, else the folder\n"
    "FRETOLUX_LIBRARY names, else the current directory; where that holds\n"
    "none, the per-user library, then the installed shipped one is read.\n"
    "Nothing is ever written to a library. See fretolux-identify(1).";

struct IdentifyOptions {
  std::vector<std::string> notes;
  std::optional<std::string> frets;
  std::optional<std::string> tuning;
  bool noBass = false;
  int limit = 10;
  std::string format = "text";
  std::optional<std::string> library;
  bool user = false;
};

void DeclareOptions(CLI::App& app, IdentifyOptions& options) {
  app.add_option("NOTES", options.notes,
                 "The notes, bass first: C, c#, Db, F##, the sharp and flat signs; blanks or commas between");
  app.add_option(
         "--frets", options.frets,
         "A chord shape from the lowest string up, x for a string not played: x32010, x-10-12-12-12-10")
      ->type_name("SHAPE");
  app.add_option("-t,--tuning", options.tuning,
                 "The tuning of --frets: a library tuning, or notes lowest string first (EADGBE)")
      ->type_name("NAME|NOTES");
  app.add_flag("--no-bass", options.noBass, "No note is the bass: no slash chords, no inversions");
  app.add_option("--limit", options.limit, "At most N chord names, N arpeggios and N scales; 0 shows all")
      ->type_name("N")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()))
      ->default_str("10");
  app.add_option("-f,--format", options.format, "text or json")->type_name("FORMAT")->default_str("text");
  app.add_option("-L,--library", options.library, "Read the library in DIR")->type_name("DIR");
  app.add_flag("-u,--user", options.user, "Read the per-user library");
}

std::string Identify(const IdentifyOptions& options, const IdentifyEnvironment& environment,
                     std::ostream& err) {
  // Everything typed is checked before any file is read.
  if (options.format != "text" && options.format != "json")
    throw BadInput("bad --format " + Quoted(options.format) + ": use text or json");
  if (options.frets && !options.notes.empty())
    throw BadInput("NOTES and --frets do not go together: give one of them");
  std::vector<GivenNote> notes;
  if (!options.frets) {
    notes = ParseGivenNotes(options.notes);
    if (notes.empty()) throw BadInput("no notes: give NOTES or --frets SHAPE (see fretolux-identify --help)");
  }

  const CompanionLibrary found =
      FindCompanionLibrary(options.library, options.user, environment.libraryVariable,
                           environment.userLibrary, environment.shippedLibrary);
  if (found.directory.empty()) throw LibraryFault(found.failure);
  if (!found.note.empty()) err << IDENTIFY_PROGRAM << ": " << found.note << "\n";
  LibraryLists library;
  std::string problem;
  std::vector<std::string> warnings;
  if (!ReadLibraryFolder(found.directory, library, problem, warnings)) throw LibraryFault(problem);
  for (const std::string& warning : warnings) err << IDENTIFY_PROGRAM << ": warning: " << warning << "\n";

  std::string tuningName;
  if (options.frets) {
    const ChosenTuning tuning = ChooseTuning(library, options.tuning);
    notes = NotesOfShape(*options.frets, tuning);
    tuningName = tuning.name;
  }
  IdentifyReport report = BuildReport(notes, !options.noBass, library, options.limit);
  if (options.frets) {
    report.shape = *options.frets;
    report.tuning = tuningName;
  }
  return options.format == "json" ? RenderIdentifyJson(report) : RenderIdentifyText(report);
}

// Writes TEXT to OUT; output that never arrives (a full disk, a closed pipe)
// is a failure too, said as the other commands say it.
int Written(const std::string& text, std::ostream& out, std::ostream& err) {
  errno = 0;
  out << text << std::flush;
  if (out) return 0;
  err << IDENTIFY_PROGRAM << ": standard output: " << (errno != 0 ? std::strerror(errno) : "cannot write")
      << "\n";
  return IDENTIFY_FILE_STATUS;
}

}  // namespace

int RunIdentify(int argc, const char* const* argv, const IdentifyEnvironment& environment, std::ostream& out,
                std::ostream& err) {
  CLI::App app{
      "Names the chord a set of notes or a fret shape makes, and the scales and arpeggios of the "
      "Fretolux library that hold it.",
      IDENTIFY_PROGRAM};
  app.footer(kFooter);
  app.set_version_flag("--version", std::string(IDENTIFY_PROGRAM) + " " FRETOLUX_VERSION,
                       "Print the version and exit");
  IdentifyOptions options;
  DeclareOptions(app, options);
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      return Written(app.help(), out, err);
    } catch (const CLI::CallForVersion& e) {
      return Written(std::string(e.what()) + "\n", out, err);
    } catch (const CLI::ParseError& e) {
      throw BadInput(ParseErrorWords(e.what()) + " (see fretolux-identify --help)");
    }
    return Written(Identify(options, environment, err), out, err);
  } catch (const IdentifyFailure& failure) {
    err << IDENTIFY_PROGRAM << ": " << failure.message << "\n";
    return failure.status;
  }
}
