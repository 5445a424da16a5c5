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
              state.scaleCount, state.tuningCount, state.arpeggioCount, state.arpeggios);
  state.currentNames = SharpNames;
  state.alternateNames = FlatNames;
  state.currentItem = state.scales[1];
  BuildKeySequence(1, state.keySequence);
  state.currentTuning = state.tunings[1];
  state.lastKey = 0;
}

// The commands of the main loop. A command that changes what the diagram shows
// ends the key reading with a full redraw; the note names and the start fret
// only touch the diagram area; playing and the help toggle leave the screen but
// for the indicator. With help on, the commands that open a dialogue show their
// panel first. The loop's three key sets are columns here: PartialRedrawKeys
// are the kRedrawPart rows, MainHelpKeys the rows with a panel, RedrawKeys
// every row that does not go on reading.
constexpr auto kMainKeys = std::to_array<KeyBinding<AppState>>({
    {"sS", [](AppState& s) { ChooseItem(s.currentItem, s.scales, s.scaleCount); }, AfterKey::kRedrawAll,
     ShowMainHelp},
    {"aA", [](AppState& s) { ChooseItem(s.currentItem, s.arpeggios, s.arpeggioCount); }, AfterKey::kRedrawAll,
     ShowMainHelp},
    {"tT", [](AppState& s) { ChooseTuning(s.tunings, s.tuningCount, s.currentTuning); }, AfterKey::kRedrawAll,
     ShowMainHelp},
    {"kK", [](AppState& s) { SelectKey(s.currentNames, s.keySequence); }, AfterKey::kRedrawAll, ShowMainHelp},
    {"fF", [](AppState& s) { SelectStartFret(s.startFret); }, AfterKey::kRedrawPart, ShowMainHelp},
    {"dD", [](AppState& s) { SelectMarker(s.marker); }, AfterKey::kRedrawAll, ShowMainHelp},
    {"pP", [](AppState& s) { PlayItem(s.keySequence, s.currentItem, FrequencyTable); },
     AfterKey::kReadNextKey, nullptr},
    {"cC", [](AppState& s) { SwapNoteNames(s.currentNames, s.alternateNames); }, AfterKey::kRedrawPart,
     nullptr},
    {"i", [](AppState&) { SetNormalColours(); }, AfterKey::kRedrawAll, nullptr},
    {"I", [](AppState&) { SetInverseColours(); }, AfterKey::kRedrawAll, nullptr},
    {";", [](AppState& s) { ToggleHelp(s.helpFlag); }, AfterKey::kReadNextKey, nullptr},
    {"mM",
     [](AppState& s) {
       RunModifyMenu(s.scaleFile, s.tuningFile, s.arpeggioFile, s.scales, s.scaleCount, s.arpeggios,
                     s.arpeggioCount, s.tunings, s.tuningCount, s.currentNames, s.helpFlag);
     },
     AfterKey::kRedrawAll, ShowMainHelp},
    {"qQ", nullptr, AfterKey::kLeave, nullptr},
});

static_assert(EachKeyInOneRow(kMainKeys));

// The key that ended the last pass decides the redraw; the first pass, with
// no key yet, draws everything.
void Redraw(const AppState& state) {
  const auto* last = FindBinding(kMainKeys, state.lastKey);
  if (last != nullptr && last->after == AfterKey::kRedrawPart) {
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
    const KeyBinding<AppState>* binding = nullptr;
    do {
      state.lastKey = ReadKeyCode();
      binding = FindBinding(kMainKeys, state.lastKey);
      if (binding != nullptr) {
        if (HelpIsOn(state.helpFlag) && binding->help != nullptr) binding->help(state.lastKey);
        if (binding->command != nullptr) binding->command(state);
      }
      WriteHelpIndicator(state.helpFlag);
    } while (binding == nullptr || binding->after == AfterKey::kReadNextKey);
    if (binding->after == AfterKey::kLeave) return;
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

int RunFretolux(AppState& state, ConsoleDevice& device, std::string* farewell) {
  StartConsole(device);
  try {
    try {
      StartUp(state);
      MainLoop(state);
      ExitSequence();
    } catch (const std::out_of_range&) {
      RuntimeError(ERROR_RANGE_CHECK, "index");
    }
  } catch (const ProgramExit& exit) {
    if (farewell != nullptr) *farewell = exit.farewell;
    return exit.status;
  } catch (const ScriptEnded&) {
    return SCRIPT_ENDED_STATUS;
  }
  if (farewell != nullptr)
    *farewell = std::string(kBannerTitle) + "\n" + std::string(kBannerVersion) + "\n\n";
  return 0;
}
