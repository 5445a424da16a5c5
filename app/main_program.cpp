#include "app/main_program.h"

#include <array>
#include <stdexcept>
#include <string>

#include "app/help/help_indicator.h"
#include "app/help/help_panels.h"
#include "app/shell_routines.h"
#include "editor/modify_menu.h"
#include "library/library_files.h"
#include "music/console/diagram.h"
#include "music/console/play_item.h"
#include "screen/console/console.h"
#include "screen/console/key_table.h"
#include "screen/console/program_exit.h"
#include "screen/console/runtime_error.h"
#include "screen/console/screen_helpers.h"
#include "select/browsers.h"
#include "select/selectors.h"

namespace {

void StartUp(AppState& state) {
  state.startFret = 0;
  SetInverseColours();
  state.marker = 'd';
  state.helpFlag = 1;
  LoadLibrary(state.scaleFile, state.tuningFile, state.arpeggioFile, state.scales, state.tunings,
              state.scaleCount, state.tuningCount, state.arpeggioCount, state.arpeggios, state.libraryFolder);
  state.currentNames = SharpNames;
  state.alternateNames = FlatNames;
  state.currentItem = state.scales[1];
  BuildKeySequence(1, state.keySequence);
  state.currentTuning = state.tunings[1];
  state.lastKey = 0;
}

enum class MainCommand : std::uint8_t {
  kChooseScale,
  kChooseArpeggio,
  kChooseTuning,
  kSelectKey,
  kSelectStartFret,
  kSelectMarker,
  kPlay,
  kSwapNoteNames,
  kNormalColours,
  kInverseColours,
  kToggleHelp,
  kModify,
  kQuit,
};

// The main loop's key table. A command that changes what the diagram shows
// ends the key reading with a full redraw; the note names and the start fret
// only touch the diagram area; playing and the help toggle leave the screen but
// for the indicator. With help on, the commands that open a dialogue show their
// panel first.
constexpr auto kMainKeys = std::to_array<KeyBinding<MainCommand>>({
    {"sS", MainCommand::kChooseScale, AfterKey::kRedrawAll, true},
    {"aA", MainCommand::kChooseArpeggio, AfterKey::kRedrawAll, true},
    {"tT", MainCommand::kChooseTuning, AfterKey::kRedrawAll, true},
    {"kK", MainCommand::kSelectKey, AfterKey::kRedrawAll, true},
    {"fF", MainCommand::kSelectStartFret, AfterKey::kRedrawPart, true},
    {"dD", MainCommand::kSelectMarker, AfterKey::kRedrawAll, true},
    {"pP", MainCommand::kPlay, AfterKey::kReadNextKey, false},
    {"cC", MainCommand::kSwapNoteNames, AfterKey::kRedrawPart, false},
    {"i", MainCommand::kNormalColours, AfterKey::kRedrawAll, false},
    {"I", MainCommand::kInverseColours, AfterKey::kRedrawAll, false},
    {";", MainCommand::kToggleHelp, AfterKey::kReadNextKey, false},
    {"mM", MainCommand::kModify, AfterKey::kRedrawAll, true},
    {"qQ", MainCommand::kQuit, AfterKey::kLeave, false},
});

static_assert(EachKeyInOneRow(kMainKeys));

// The loop's three key sets, read off the table's columns.
constexpr KeySet PartialRedrawKeys =
    KeysOfRows(kMainKeys, [](const auto& row) { return row.after == AfterKey::kRedrawPart; });
constexpr KeySet MainHelpKeys = KeysOfRows(kMainKeys, [](const auto& row) { return row.showsHelp; });
constexpr KeySet RedrawKeys =
    KeysOfRows(kMainKeys, [](const auto& row) { return row.after != AfterKey::kReadNextKey; });

void CarryOutCommand(MainCommand command, AppState& state) {
  switch (command) {
    case MainCommand::kChooseScale: ChooseItem(state.currentItem, state.scales, state.scaleCount); break;
    case MainCommand::kChooseArpeggio:
      ChooseItem(state.currentItem, state.arpeggios, state.arpeggioCount);
      break;
    case MainCommand::kChooseTuning:
      ChooseTuning(state.tunings, state.tuningCount, state.currentTuning);
      break;
    case MainCommand::kSelectKey: SelectKey(state.currentNames, state.keySequence); break;
    case MainCommand::kSelectStartFret: SelectStartFret(state.startFret); break;
    case MainCommand::kSelectMarker: SelectMarker(state.marker); break;
    case MainCommand::kPlay: PlayItem(state.keySequence, state.currentItem, FrequencyTable); break;
    case MainCommand::kSwapNoteNames: SwapNoteNames(state.currentNames, state.alternateNames); break;
    case MainCommand::kNormalColours: SetNormalColours(); break;
    case MainCommand::kInverseColours: SetInverseColours(); break;
    case MainCommand::kToggleHelp: ToggleHelp(state.helpFlag); break;
    case MainCommand::kModify:
      RunModifyMenu(state.scaleFile, state.tuningFile, state.arpeggioFile, state.scales, state.scaleCount,
                    state.arpeggios, state.arpeggioCount, state.tunings, state.tuningCount,
                    state.currentNames, state.helpFlag);
      break;
    case MainCommand::kQuit: break;
  }
}

// The key that ended the last pass decides the redraw; the first pass, with
// no key yet, draws everything.
void Redraw(const AppState& state) {
  if (PartialRedrawKeys.Contains(state.lastKey)) {
    ClearArea(1, 10, 55, 9);
  } else {
    ClearWindow();
    ShowMainMenu();
  }
  ShowItemNotes(state.currentNames, state.keySequence, state.currentItem, state.marker, state.currentTuning,
                state.startFret);
  WriteHelpIndicator(state.helpFlag);
}

void MainLoop(AppState& state) {
  for (;;) {
    Redraw(state);
    do {
      state.lastKey = ReadKeyCode();
      if (HelpIsOn(state.helpFlag) && MainHelpKeys.Contains(state.lastKey)) ShowMainHelp(state.lastKey);
      if (const auto* binding = FindBinding(kMainKeys, state.lastKey))
        CarryOutCommand(binding->command, state);
      WriteHelpIndicator(state.helpFlag);
    } while (!RedrawKeys.Contains(state.lastKey));
    if (state.lastKey == 'q' || state.lastKey == 'Q') return;
  }
}

constexpr std::string_view kBannerTitle = "                       Fretolux";
constexpr std::string_view kBannerVersion = "                             Version 2.1     ";

void ExitSequence() {
  ClearWindow();
  WriteText(kBannerTitle);
  WriteLineEnd();
  WriteText(kBannerVersion);
  WriteLineEnd();
  WriteLineEnd();
}

}  // namespace

int RunFretolux(AppState& state, ConsoleDevice& device, std::string* farewell, std::string* advice) {
  StartConsole(device);
  try {
    try {
      StartUp(state);
      MainLoop(state);
      ExitSequence();
    } catch (const std::out_of_range&) {
      RuntimeError(ERROR_RANGE_CHECK, "index",
                   "fretolux: an index went out of range inside the program:\n"
                   "fretolux: a fault of fretolux itself, not of your files\n");
    }
  } catch (const ProgramExit& exit) {
    if (farewell != nullptr) *farewell = exit.farewell;
    if (advice != nullptr) *advice = exit.advice;
    return exit.status;
  } catch (const ScriptEnded&) {
    return SCRIPT_ENDED_STATUS;
  }
  if (farewell != nullptr)
    *farewell = std::string(kBannerTitle) + "\n" + std::string(kBannerVersion) + "\n\n";
  return 0;
}
