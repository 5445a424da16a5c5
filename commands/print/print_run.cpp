/*
 * Runs a checked request from start to finish. It chooses the library folder, reads the library,
 * builds the whole output as one string, either a list of names or rendered boards, and hands that
 * to WritePrintOutput. Notes and warnings go to the error stream along the way, and failures leave
 * as exceptions.
 */
#include "commands/print/print_run.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/command_frame.h"
#include "commands/print/find_entries.h"
#include "commands/print/library_choice.h"
#include "commands/print/library_spellings.h"
#include "commands/print/print_boards.h"
#include "commands/print/print_library.h"
#include "commands/print/print_output.h"
#include "commands/print/printed_text.h"

namespace {

void Say(std::ostream& err, const std::string& line, bool utf8) {
  err << PRINT_PROGRAM << ": " << (utf8 ? line : AsciiStandIns(line)) << "\n";
}

// A library that can't be read ends the run with a FileFailure, while warnings are printed and the
// library is still used.
PrintLibrary ReadLibrary(const std::string& directory, std::ostream& err, bool utf8) {
  PrintLibrary library;
  std::string problem;
  std::vector<std::string> warnings;
  if (!ReadPrintLibrary(directory, library, problem, warnings)) throw FileFailure(problem);
  for (const std::string& warning : warnings) Say(err, "warning: " + warning, utf8);
  return library;
}

std::string ListText(ListKind list, const PrintLibrary& library, const PrintRequest& request) {
  const std::vector<std::string> names =
      list == ListKind::kScales      ? ItemNames(library.scales, library.scaleCount)
      : list == ListKind::kArpeggios ? ItemNames(library.arpeggios, library.arpeggioCount)
                                     : TuningNames(library);
  if (request.format->name == "json")
    return nlohmann::json(names).dump(-1, ' ', !request.render.utf8,
                                      nlohmann::json::error_handler_t::replace) +
           "\n";
  std::string text;
  for (const std::string& entry : names) text += (request.render.utf8 ? entry : AsciiStandIns(entry)) + "\n";
  return text;
}

}  // namespace

void RunPrintRequest(const PrintRequest& request, const CommandEnvironment& environment, std::ostream& out,
                     std::ostream& err) {
  const ChosenLibrary chosen = ChoosePrintLibrary(request, environment);
  if (!chosen.note.empty()) Say(err, chosen.note, environment.utf8);
  const PrintLibrary library = ReadLibrary(chosen.folder, err, environment.utf8);
  std::string text;
  if (request.list) {
    text = ListText(*request.list, library, request);
  } else {
    std::vector<std::string> warnings;
    const LibrarySpellings spellings =
        ReadLibrarySpellings(chosen.folder, environment.shippedLibrary, warnings);
    const std::vector<Fretboard> boards = DrawBoards(request, library, spellings, warnings);
    // Reading the spellings and drawing share one list of warnings, so it is printed after both.
    for (const std::string& warning : warnings) Say(err, warning, environment.utf8);
    // With no boards the text stays empty unless the format has output of its own for that case.
    if (!boards.empty() || request.format->drawsNoBoards)
      text = request.format->render(boards, request.render);
  }
  // Writing comes last, so a failure while reading or drawing leaves an existing output file
  // untouched.
  WritePrintOutput(text, request.output, chosen.examined, out);
}
