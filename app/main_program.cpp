/*
 * Runs the interactive session from the first screen to the exit status. The console is started
 * first, then the state is filled from the library, and a loop redraws, reads a key, carries out
 * its command and lets the key's table row decide how much to redraw next. All steps work on the
 * one AppState that the caller owns, whose options and library fields must be set before the run.
 * Exceptions end the session early from any depth and are turned into a status at the outermost
 * call.
 */
#include "app/main_program.h"

#include <array>
#include <stdexcept>
#include <string>

#include "app/main_keys.h"
#include "app/main_screen_commands.h"
#include "app/screen_options.h"
#include "editor/modify_menu.h"
#include "help/help_indicator.h"
#include "help/help_panels.h"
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

// Gives the session its starting values. The options are left as the caller set them, and the
// library folder and the shipped flag are read here.
void StartUp(AppState& state) {
  state.startFret = 0;
  SetInverseColours();
  state.marker = 'd';
  state.helpFlag = 1;
  LoadLibrary(state.scaleFile, state.tuningFile, state.arpeggioFile, state.scales, state.tunings,
              state.scaleCount, state.tuningCount, state.arpeggioCount, state.arpeggios, state.libraryFolder);
  // Each file carries its own copy of the flag, so code that is handed only a file can still tell
  // that it belongs to the shipped library.
  for (RecordFile* file : {&state.scaleFile, &state.tuningFile, &state.arpeggioFile})
    file->shipped = state.libraryIsShipped;
  state.currentNames = SharpNames;
  state.alternateNames = FlatNames;
  // The first item and tuning are entry 1 of their lists, so the library has to be loaded before
  // these lines.
  state.currentItem = state.scales[1];
  BuildKeySequence(1, state.keySequence);
  state.currentTuning = state.tunings[1];
  state.lastKey = 0;
  state.currentIsArpeggio = false;
  state.position = 0;
  state.userStartFret = 0;
}

// The flag follows the list only when the item really changed. Coming back from the arpeggio list
// with the same scale leaves it marked as a scale.
void ChooseFromList(AppState& state, const ItemList& list, std::int16_t count, bool arpeggios) {
  const ItemRecord before = state.currentItem;
  ChooseItem(state.currentItem, list, count);
  if (!SameItem(before, state.currentItem)) state.currentIsArpeggio = arpeggios;
}

void CarryOutCommand(MainCommand command, AppState& state) {
  switch (command) {
    case MainCommand::kChooseScale: ChooseFromList(state, state.scales, state.scaleCount, false); break;
    case MainCommand::kChooseArpeggio:
      ChooseFromList(state, state.arpeggios, state.arpeggioCount, true);
      break;
    case MainCommand::kChooseTuning:
      ChooseTuning(state.tunings, state.tuningCount, state.currentTuning);
      break;
    case MainCommand::kSelectKey: SelectKey(KeySelectorNames(state), state.keySequence); break;
    case MainCommand::kSelectStartFret:
      SelectStartFret(state.startFret);
      // Kept apart from startFret, so that the whole neck can return to this choice after the
      // positions have been stepped through.
      state.userStartFret = state.startFret;
      break;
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
    // Nothing to do here: the kLeave in the key's table row ends the main loop.
    case MainCommand::kQuit: break;
    case MainCommand::kCycleMarkers: state.marker = NextMarker(state.marker); break;
    case MainCommand::kNextPosition: StepPosition(state, 1); break;
    case MainCommand::kPreviousPosition: StepPosition(state, -1); break;
  }
}

// The row of a key: the options' own keys first, while their option is on.
const KeyBinding<MainCommand>* BindingOf(const AppState& state, KeyCode key) {
  if (state.options.positions)
    if (const auto* row = FindBinding(kPositionKeys, key)) return row;
  // With interval labels on, d is found here and cycles the markers; otherwise it falls through to
  // the main table and opens the selector. A key in no table gives null.
  if (state.options.intervalLabels)
    if (const auto* row = FindBinding(kIntervalLabelKeys, key)) return row;
  return FindBinding(kMainKeys, key);
}

}  // namespace

// The key that ended the last pass decides the redraw; the first pass, with
// no key yet, draws everything.
void RedrawMainScreen(const AppState& state, AfterKey after) {
  // A partial redraw clears just the diagram and its message, so the menu and an open help panel
  // outside those areas stay. Anything else clears the window, which is why the menu must then be
  // written again.
  if (after == AfterKey::kRedrawPart) {
    ClearArea(kDiagramArea);
    ClearArea(kDiagramMessage);
  } else {
    ClearWindow();
    ShowMainMenu();
  }
  const ShownDiagram shown = DiagramFor(state);
  DiagramOptions options = shown.options;
  options.positionText = shown.positionText;  // the string outlives the call
  ShowItemNotes(state.currentNames, state.keySequence, state.currentItem, state.marker, state.currentTuning,
                state.startFret, options);
  WriteHelpIndicator(state.helpFlag);
}

namespace {

// A new item, key or tuning starts again from the whole neck.
bool SameShape(const AppState& a, const ItemRecord& item, NoteIndex key, const TuningRecord& tuning) {
  // Entry 1 of the key sequence stands for the key. Marker, colours, note names and start fret are
  // not compared, so changing them keeps the position.
  return SameItem(a.currentItem, item) && a.keySequence[1] == key && SameTuning(a.currentTuning, tuning);
}

// Each outer pass is one redraw; the inner loop reads keys until one needs a redraw or leaves. For
// example, p plays and reads on, f ends the inner loop with a redraw of the diagram alone, and q
// returns without drawing.
void MainLoop(AppState& state) {
  AfterKey after = AfterKey::kRedrawAll;
  for (;;) {
    RedrawMainScreen(state, after);
    do {
      state.lastKey = ReadKeyCode();
      // Set again for each key, so that an unknown key just waits for the next one instead of
      // repeating the last redraw.
      after = AfterKey::kReadNextKey;
      if (const auto* binding = BindingOf(state, state.lastKey)) {
        if (HelpIsOn(state.helpFlag) && binding->help != nullptr) ShowHelpPanel(*binding->help);
        // Copies, because the command changes the state in place. They must be taken before it
        // runs for the comparison to see a difference.
        const ItemRecord item = state.currentItem;
        const NoteIndex key = state.keySequence[1];
        const TuningRecord tuning = state.currentTuning;
        CarryOutCommand(binding->command, state);
        if (!SameShape(state, item, key, tuning)) state.position = 0;
        after = binding->after;
      }
      // The help toggle asks for no redraw, so the indicator is brought up to date after every key
      // that does not leave.
      WriteHelpIndicator(state.helpFlag);
    } while (after == AfterKey::kReadNextKey);
    if (after == AfterKey::kLeave) return;
  }
}

// Used for the last screen and again for the farewell text, so the two agree.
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

// Returns 0 after a normal quit, else the status of what ended the run. Both string pointers may
// be null; advice is written only when a ProgramExit ends the run.
int RunFretolux(AppState& state, ConsoleDevice& device, std::string* farewell, std::string* advice) {
  StartConsole(device);
  try {
    // Handlers do not catch what a handler beside them throws. With the range error handled in an
    // inner try, a ProgramExit raised while reporting it still reaches the outer handlers.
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
    // The farewell and the advice stay as the caller passed them.
    return SCRIPT_ENDED_STATUS;
  }
  if (farewell != nullptr)
    *farewell = std::string(kBannerTitle) + "\n" + std::string(kBannerVersion) + "\n\n";
  return 0;
}
