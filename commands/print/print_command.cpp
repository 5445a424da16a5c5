#include "commands/print/print_command.h"

#include <CLI/CLI.hpp>

#include "base/command_line_words.h"
#include "commands/print/print_failure.h"
#include "commands/print/print_options.h"
#include "commands/print/print_output.h"
#include "commands/print/print_request.h"
#include "commands/print/print_run.h"
#include "commands/print/printed_text.h"

namespace {

constexpr char kFooter[] =
    "The library is the folder given by --library, else the per-user one with\n"
    "--user, else the folder FRETOLUX_LIBRARY names, else the current directory;\n"
    "where that holds none, the per-user library, then the installed shipped\n"
    "one is read, and a line on stderr says which. Tunings are written lowest\n"
    "string first. Nothing is ever written to a library.\n"
    "Positions: position 1 starts on the root at its lowest place (nps and\n"
    "window: on the lowest string; caged: the lowest shape), the others follow\n"
    "up the neck, position n starting on the item's n-th note. See\n"
    "fretolux-print(1), POSITIONS.";

}  // namespace

int RunPrint(int argc, const char* const* argv, const PrintEnvironment& environment, std::ostream& out,
             std::ostream& err) {
  CLI::App app{"Prints the fretboard diagram of a scale or an arpeggio of the Fretolux library.",
               PRINT_PROGRAM};
  app.footer(kFooter);
  app.set_version_flag("--version", std::string(PRINT_PROGRAM) + " " FRETOLUX_VERSION,
                       "Print the version and exit");
  PrintOptions options;
  DeclarePrintOptions(app, options);
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      out << app.help() << std::flush;
      CheckStandardOutput(out);
      return 0;
    } catch (const CLI::CallForVersion& e) {
      out << e.what() << "\n" << std::flush;
      CheckStandardOutput(out);
      return 0;
    } catch (const CLI::ParseError& e) {
      throw UsageFailure(ParseErrorWords(e.what()) + " (see fretolux-print --help)");
    }
    RunPrintRequest(CheckPrintOptions(options, environment), environment, out, err);
    return 0;
  } catch (const PrintFailure& failure) {
    err << PRINT_PROGRAM << ": " << (environment.utf8 ? failure.message : AsciiStandIns(failure.message))
        << "\n";
    return failure.status;
  }
}
