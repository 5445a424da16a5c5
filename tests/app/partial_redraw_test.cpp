#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_keys.h"
#include "app/main_program.h"
#include "screen/console/console.h"
#include "screen/console/headless_device.h"
#include "screen/console/screen_helpers.h"
#include "tests/support/keys.h"
#include "tests/support/library_directory.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"

// A partial redraw must leave the screen exactly as a full redraw of the same
// state draws it: every key of the main screen, from states where names,
// notes lines and messages change their length, with each option on, all of
// them on, and none.
namespace {

RunOptions Options(std::vector<const char*> args) {
  args.insert(args.begin(), "fretolux");
  const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data(), nullptr, "");
  EXPECT_TRUE(line.run) << line.error;
  return line.options;
}

// What ends the dialogue a command opens, so that the script ends on the
// main screen again.
std::string DialogueEnd(MainCommand command) {
  switch (command) {
    case MainCommand::kChooseScale:
    case MainCommand::kChooseArpeggio:
    case MainCommand::kChooseTuning: return Down() + kEnter;
    case MainCommand::kSelectKey: return Right() + kEnter;
    case MainCommand::kSelectStartFret: return Right(3) + kEnter;
    case MainCommand::kSelectMarker: return "n";
    case MainCommand::kModify: return "q";
    case MainCommand::kPlay:
    case MainCommand::kSwapNoteNames:
    case MainCommand::kNormalColours:
    case MainCommand::kInverseColours:
    case MainCommand::kToggleHelp:
    case MainCommand::kQuit:
    case MainCommand::kCycleMarkers:
    case MainCommand::kNextPosition:
    case MainCommand::kPreviousPosition: return "";
  }
  return "";
}

struct KeyCase {
  std::string keys;  // the key and what ends its dialogue
};

// The panels a key shows and its partial redraw leaves standing above the
// diagram, while help is on: the one difference from a full redraw, kept
// until something clears the screen.
std::vector<ScreenArea> PanelsLeftStanding() {
  std::vector<ScreenArea> frames;
  auto add = [&frames](const auto& table) {
    for (const auto& row : table)
      if (row.after == AfterKey::kRedrawPart && row.help != nullptr) frames.push_back(row.help->frame);
  };
  add(kMainKeys);
  add(kPositionKeys);
  add(kIntervalLabelKeys);
  return frames;
}

// Every key a table names, with the row it runs under the options: an
// option's own table first while the option is on, as the main loop looks
// them up.
std::vector<KeyCase> EveryKey(const RunOptions& options) {
  std::string bytes;
  for (const auto& row : kMainKeys) bytes += row.keys;
  for (const auto& row : kPositionKeys) bytes += row.keys;
  for (const auto& row : kIntervalLabelKeys) bytes += row.keys;
  std::vector<KeyCase> cases;
  for (const char byte : bytes) {
    const auto key = static_cast<KeyCode>(byte);
    const KeyBinding<MainCommand>* row = nullptr;
    if (options.positions) row = FindBinding(kPositionKeys, key);
    if (row == nullptr && options.intervalLabels) row = FindBinding(kIntervalLabelKeys, key);
    if (row == nullptr) row = FindBinding(kMainKeys, key);
    if (row == nullptr || row->after == AfterKey::kLeave) continue;
    cases.push_back({std::string(1, byte) + DialogueEnd(row->command)});
  }
  return cases;
}

// States before the key: keys whose names differ in length between the
// tables and in their own spelling (C# and Db, B and Cb), the flat table,
// a position, a tuning caged refuses, the normal colours, names as markers
// and another start fret.
const std::vector<std::string> kStates = {
    "",
    "k" + Right() + kEnter,
    "k" + Right(11) + kEnter,
    "k" + Right(11) + kEnter + "c",
    "c",
    "r",
    "t" + Down() + kEnter + "r",
    "i",
    "dn" + std::string("k") + Right(6) + kEnter,
    "f" + Right(5) + kEnter + "r",
    "s" + Down() + kEnter + "r",
};

struct Setting {
  const char* name;
  RunOptions options;
};

std::vector<Setting> Settings() {
  return {
      {"none", {}},
      {"spelling key", Options({"--spelling", "key"})},
      {"root", Options({"--root"})},
      {"labels intervals", Options({"--labels", "intervals"})},
      {"left-handed", Options({"--left-handed"})},
      {"positions nps", Options({"--positions", "nps"})},
      {"positions caged", Options({"--positions", "caged"})},
      {"positions window", Options({"--positions", "window"})},
      {"all", Options({"--spelling", "key", "--root", "--labels", "intervals", "--left-handed", "--positions",
                       "caged"})},
  };
}

TEST(PartialRedraw, LeavesWhatAFullRedrawOfTheSameStateDraws) {
  LibraryDirectory library;
  // A second tuning caged refuses, and a scale without the triad it needs.
  library.WriteTunings({StandardTuning(), MakeTuning("Drop D", {5, 12, 8, 3, 10, 3})});
  library.WriteScales(
      {MajorScale(), MakeItem("Quartal", {1, 6, 11}), MakeItem("Minor pentatonic", {1, 4, 6, 8, 11})});
  for (const Setting& setting : Settings())
    for (const bool helpOn : {true, false})
      for (const std::string& state : kStates)
        for (const KeyCase& key : EveryKey(setting.options)) {
          const std::string script = (helpOn ? "" : ";") + state + key.keys;
          SCOPED_TRACE(std::string("options ") + setting.name + ", keys " + CaseName(0, script));
          HeadlessDevice device;
          device.AddKeys(script);
          ProgramRun run;
          run.state->options = setting.options;
          ASSERT_EQ(RunFretolux(*run.state, device), SCRIPT_ENDED_STATUS);
          if (helpOn)
            for (const ScreenArea& frame : PanelsLeftStanding()) ClearArea(frame);
          const ScreenShot partial = TakeScreenShot();
          RedrawMainScreen(*run.state, AfterKey::kRedrawAll);
          ASSERT_EQ(partial, TakeScreenShot());
        }
}

}  // namespace
