#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// CLI11 is named here, not included: most of a command's files only throw
// CommandFailure, and its header is seconds of compiling for each of them.
namespace CLI {
class App;
class ParseError;
}  // namespace CLI

// The frame every companion command runs in: one failure type, one way to
// read the command line (--help and --version on stdout, a bad command line
// as one line on stderr), and checked writes to stdout. A command is its
// options and its work; RunCommand does the rest.

inline constexpr int COMMAND_FILE_STATUS = 1;   // a file or stdout that cannot be read or written
inline constexpr int COMMAND_USAGE_STATUS = 2;  // a bad command line or bad input on it

// Every fault of a command is thrown as one of these and said once, on one
// line, as "NAME: MESSAGE".
struct CommandFailure {
  int status = COMMAND_USAGE_STATUS;
  std::string message;
};

inline CommandFailure UsageFailure(std::string message) { return {COMMAND_USAGE_STATUS, std::move(message)}; }
inline CommandFailure FileFailure(std::string message) { return {COMMAND_FILE_STATUS, std::move(message)}; }

// Writes TEXT to OUT and flushes it; output that never arrives (a full disk,
// a closed pipe) throws the file failure "standard output: REASON".
void WriteOut(std::ostream& out, std::string_view text);

struct CommandFrame {
  CommandFrame(const char* name_, std::string about_, std::string footer_)
      : name(name_), about(std::move(about_)), footer(std::move(footer_)) {}

  const char* name;    // the program's name, the first word of its messages
  std::string about;   // the first line of --help
  std::string footer;  // the last lines of --help
  // The words of a bad command line from CLI11's; by default CLI11's own.
  // Either is said as ParseErrorWords says it, with " (see NAME --help)".
  std::function<std::string(const CLI::ParseError&)> usageProblem;
  // How a message is shown on stderr (fretolux-print: ASCII stand-ins
  // outside a UTF-8 locale); as it is by default.
  std::function<std::string(const std::string&)> shownAs;
};

// Declares the command's options with DECLARE, reads ARGV, then runs WORK,
// which returns the status (0 done). --help and --version are answered on
// OUT; a CommandFailure from reading or from WORK is said once on ERR and
// its status returned.
int RunCommand(const CommandFrame& frame, int argc, const char* const* argv, std::ostream& out,
               std::ostream& err, const std::function<void(CLI::App&)>& declare,
               const std::function<int()>& work);
