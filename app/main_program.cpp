#include "app/main_program.h"

#include <stdexcept>
#include <string>

#include "app/help/help_panels.h"
#include "app/shell_routines.h"
#include "editor/modify_menu.h"
#include "library/library_files.h"
#include "music/console/diagram.h"
#include "music/console/play_item.h"
#include "screen/console/console.h"
#include "screen/console/key_codes.h"
#include "screen/console/program_exit.h"
#include "screen/console/runtime_error.h"
#include "screen/console/screen_helpers.h"
#include "select/browsers.h"
#include "select/selectors.h"

namespace {

constexpr std::string_view kPartialRedrawKeys = "CFcf";
constexpr std::string_view kMainHelpKeys = "ADFKMSTadfkmst";
constexpr std::string_view kRedrawKeys = "ACDFIKMQSTacdfikmqst";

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

void Redraw(const AppState& state) {
  if (IsOneOf(state.lastKey, kPartialRedrawKeys)) {
    ClearArea(1, 10, 55, 9);
  } else {
    ClearWindow();
    ShowMainMenu();
  }
  ShowItemNotes(state.currentNames, state.keySequence, state.currentItem, state.marker, state.currentTuning,
                state.startFret);
  WriteHelpIndicator(state.helpFlag);
}

void CarryOutCommand(AppState& state) {
  switch (state.lastKey) {
    case 's':
    case 'S': ChooseItem(state.currentItem, state.scales, state.scaleCount); break;
    case 'a':
    case 'A': ChooseItem(state.currentItem, state.arpeggios, state.arpeggioCount); break;
    case 't':
    case 'T': ChooseTuning(state.tunings, state.tuningCount, state.currentTuning); break;
    case 'k':
    case 'K': SelectKey(state.currentNames, state.keySequence); break;
    case 'f':
    case 'F': SelectStartFret(state.startFret); break;
    case 'd':
    case 'D': SelectMarker(state.marker); break;
    case 'p':
    case 'P': PlayItem(state.keySequence, state.currentItem, FrequencyTable); break;
    case 'c':
    case 'C': SwapNoteNames(state.currentNames, state.alternateNames); break;
    case 'i': SetNormalColours(); break;
    case 'I': SetInverseColours(); break;
    case ';': state.helpFlag = state.helpFlag ? 0 : 1; break;
    case 'm':
    case 'M':
      RunModifyMenu(state.scaleFile, state.tuningFile, state.arpeggioFile, state.scales, state.scaleCount,
                    state.arpeggios, state.arpeggioCount, state.tunings, state.tuningCount,
                    state.currentNames, state.helpFlag);
      break;
    default: break;
  }
}

void MainLoop(AppState& state) {
  for (;;) {
    Redraw(state);
    do {
      state.lastKey = ReadKeyCode();
      if (state.helpFlag && IsOneOf(state.lastKey, kMainHelpKeys)) ShowMainHelp(state.lastKey);
      CarryOutCommand(state);
      WriteHelpIndicator(state.helpFlag);
    } while (!IsOneOf(state.lastKey, kRedrawKeys));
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
