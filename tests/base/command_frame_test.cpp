/*
 * Runs a tiny command through RunCommand and checks what comes back: text on the output stream,
 * failures on the error stream, and the status. RunSample builds the arguments and the frame,
 * captures both streams and returns a SampleRun for the tests to compare. A test may pass its own
 * output stream instead, which is how FullBuffer plays an output that refuses writes.
 */
#include "base/command_frame.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SampleRun {
  int status = -1;
  std::string out;
  std::string err;
  bool worked = false;
};

// A command of the tests' own: one option, and work that fails on request.
SampleRun RunSample(std::vector<std::string> arguments, std::ostream* out = nullptr) {
  // Holds pointers into the strings of arguments, so those must stay unchanged until RunCommand
  // returns.
  std::vector<const char*> argv = {"sample"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  CommandFrame frame("sample", "Does a sample thing.", "See sample(1).");
  frame.shownAs = [](const std::string& message) { return "[" + message + "]"; };
  std::ostringstream text;
  std::ostringstream err;
  SampleRun run;
  std::string fail;
  run.status = RunCommand(
      frame, static_cast<int>(argv.size()), argv.data(), out ? *out : text, err,
      [&](CLI::App& app) { app.add_option("--fail", fail, "Fail with this"); },
      [&] {
        // Set before either failure is thrown, so it tells whether the work was reached, not
        // whether it succeeded.
        run.worked = true;
        if (fail == "usage") throw UsageFailure("bad thing");
        if (fail == "file") throw FileFailure("somewhere: gone");
        WriteOut(out ? *out : text, "done\n");
        return 0;
      });
  run.out = text.str();
  run.err = err.str();
  return run;
}

// Both ways of writing refuse: overflow reports end of file and xsputn takes 0 characters, so
// writing text puts the stream over it in a failed state.
class FullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandFrame, HelpVersionAndWorkAnswerOnStandardOutput) {
  const SampleRun help = RunSample({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Does a sample thing."), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("See sample(1)."), std::string::npos) << help.out;
  EXPECT_FALSE(help.worked);
  const SampleRun version = RunSample({"--version"});
  EXPECT_EQ(version.out, "sample " FRETOLUX_VERSION "\n");
  EXPECT_EQ(version.status, 0);
  const SampleRun done = RunSample({});
  EXPECT_EQ(done.out, "done\n");
  EXPECT_EQ(done.err, "");
}

TEST(CommandFrame, EveryFailureIsOneLineWithItsStatus) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } kCases[] = {
      {{"--nonsense"}, COMMAND_USAGE_STATUS, "sample: [unknown option --nonsense (see sample --help)]\n"},
      {{"--fail", "usage"}, COMMAND_USAGE_STATUS, "sample: [bad thing]\n"},
      {{"--fail", "file"}, COMMAND_FILE_STATUS, "sample: [somewhere: gone]\n"},
  };
  for (const auto& c : kCases) {
    const SampleRun run = RunSample(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[0];
    // The brackets come from shownAs, so the match also shows that the message went through it and
    // the name before the colon did not.
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// The three argument lists reach the help, the version and the work's own WriteOut, which must all
// end alike.
TEST(CommandFrame, AStandardOutputThatTakesNothingIsAFileFailure) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
        std::vector<std::string>{}}) {
    FullBuffer full;
    std::ostream out(&full);
    const SampleRun run = RunSample(arguments, &out);
    EXPECT_EQ(run.status, COMMAND_FILE_STATUS);
    EXPECT_EQ(run.err, "sample: [standard output: cannot write]\n");
  }
}

}  // namespace
