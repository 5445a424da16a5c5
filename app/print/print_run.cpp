/*
 * Carries out one parsed print request from start to finish. It chooses the library folder, reads
 * it, builds the text as a list of names or as rendered boards, and hands that text over for
 * writing in a single step. Because writing comes last, a failure thrown earlier leaves the output
 * untouched.
 */
#include "app/print/print_run.h"

#include <string>
#include <vector>

#include "app/print/find_entries.h"
#include "app/print/library_choice.h"
#include "app/print/print_boards.h"
#include "app/print/print_failure.h"
#include "app/print/print_library.h"
#include "app/print/print_output.h"

namespace {

// Turns a false return into a FileFailure carrying the reason. Warnings do not stop the run and go
// to err, so they never mix with the printed text.
PrintLibrary ReadLibrary(const std::string& directory, std::ostream& err) {
  PrintLibrary library;
  std::string problem;
  std::vector<std::string> warnings;
  if (!ReadPrintLibrary(directory, library, problem, warnings)) throw FileFailure(problem);
  for (const std::string& warning : warnings) err << PRINT_PROGRAM << ": warning: " << warning << "\n";
  return library;
}

std::string ListText(ListKind list, const PrintLibrary& library) {
  const std::vector<std::string> names =
      list == ListKind::kScales      ? ItemNames(library.scales, library.scaleCount)
      : list == ListKind::kArpeggios ? ItemNames(library.arpeggios, library.arpeggioCount)
                                     : TuningNames(library);
  std::string text;
  for (const std::string& entry : names) text += entry + "\n";
  return text;
}

}  // namespace

void RunPrintRequest(const PrintRequest& request, const PrintEnvironment& environment, std::ostream& out,
                     std::ostream& err) {
  const std::string directory = ChoosePrintLibrary(request, environment);
  const PrintLibrary library = ReadLibrary(directory, err);
  std::string text;
  // A list request is settled first; format is used only in the other branch, where it must be
  // set.
  if (request.list) {
    text = ListText(*request.list, library);
  } else {
    const std::vector<Fretboard> boards = DrawBoards(request, library);
    // With no boards the text stays empty unless the format has something to draw even then. The
    // write below still happens, so an output file is created or emptied.
    if (!boards.empty() || request.format->drawsNoBoards)
      text = request.format->render(boards, request.render);
  }
  WritePrintOutput(text, request.output, directory, out);
}
