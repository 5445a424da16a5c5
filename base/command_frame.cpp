/*
 * Turns a command line into an exit status. Options are declared on a CLI11 parser, argv is
 * parsed, and the work runs only after a parse that succeeds. Help and version requests arrive as
 * exceptions and return 0; other parse errors are rethrown as a CommandFailure, which the outer
 * handler prints and turns into its status.
 */
#include "base/command_frame.h"

#include <cerrno>
#include <cstring>

#include "base/command_line_words.h"
#include "base/help_format.h"

void WriteOut(std::ostream& out, std::string_view text) {
  // Cleared first, so that a nonzero value below comes from this write and not from an earlier
  // call.
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out)
    throw FileFailure(std::string("standard output: ") +
                      (errno != 0 ? std::strerror(errno) : "cannot write"));
}

int RunCommand(const CommandFrame& frame, int argc, const char* const* argv, std::ostream& out,
               std::ostream& err, const std::function<void(CLI::App&)>& declare,
               const std::function<int()>& work) {
  CLI::App app{frame.about, frame.name};
  app.formatter(std::make_shared<FittedHelp>());
  if (!frame.footer.empty()) app.footer(frame.footer);
  app.set_version_flag("--version", std::string(frame.name) + " " FRETOLUX_VERSION,
                       "Print the version and exit");
  try {
    declare(app);
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      // A failed write throws past this handler to the outer catch, so --help on a full disk
      // returns 1, not 0.
      WriteOut(out, app.help());
      return 0;
    } catch (const CLI::CallForAllHelp&) {
      WriteOut(out, app.help("", CLI::AppFormatMode::All));
      return 0;
    } catch (const CLI::CallForVersion& e) {
      WriteOut(out, std::string(e.what()) + "\n");
      return 0;
    } catch (const CLI::ParseError& e) {
      const std::string problem = ParseErrorWords(frame.usageProblem ? frame.usageProblem(e) : e.what());
      throw UsageFailure(problem + " (see " + frame.name + " --help)");
    }
    return work();
  } catch (const CommandFailure& failure) {
    err << frame.name << ": " << (frame.shownAs ? frame.shownAs(failure.message) : failure.message) << "\n";
    return failure.status;
  }
}
