/*
 * Sets up the command's frame and gives RunCommand two steps: declaring the options, and running
 * the request made from them. Both work on the same PrintOptions object, which the first binds to
 * the parser and the second reads.
 */
#include "commands/print/print_command.h"

#include "base/command_frame.h"
#include "commands/print/print_options.h"
#include "commands/print/print_output.h"
#include "commands/print/print_request.h"
#include "commands/print/print_run.h"
#include "commands/print/printed_text.h"

namespace {

// Help text only: the search order it tells is carried out elsewhere, so a change there needs one
// here.
constexpr char kFooter[] =
    "The library is the folder given by --library, else the per-user one with\n"
    "--user, else the folder FRETOLUX_LIBRARY names, else the current directory;\n"
    "where that holds none, the per-user library, then the installed shipped\n"
    "one is read (--verbose says which). Tunings are written lowest string\n"
    "first. Nothing is ever written to a library.\n"
    "Positions: position 1 starts on the root at its lowest place (nps and\n"
    "window: on the lowest string; caged: the lowest shape), the others follow\n"
    "up the neck, position n starting on the item's n-th note. See\n"
    "fretolux-print(1), POSITIONS.";

}  // namespace

int RunPrint(int argc, const char* const* argv, const CommandEnvironment& environment, std::ostream& out,
             std::ostream& err) {
  CommandFrame frame{PRINT_PROGRAM,
                     "Prints the fretboard diagram of a scale or an arpeggio of the Fretolux library.",
                     kFooter};
  if (!environment.utf8) frame.shownAs = AsciiStandIns;
  PrintOptions options;
  return RunCommand(
      frame, argc, argv, out, err, [&](CLI::App& app) { DeclarePrintOptions(app, options); },
      [&] {
        // The options are checked while the argument is being built, so a fault in them throws
        // before RunPrintRequest starts.
        RunPrintRequest(CheckPrintOptions(options, environment), environment, out, err);
        return 0;
      });
}
